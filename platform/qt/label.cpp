#include "label.h"

#include "platform/core/pixels.h"
#include "platform/qt/accessible.h"

#include <QColor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <utility>

namespace platform {

namespace {

QColor qcolour(std::uint32_t bgr)
{
    return QColor::fromRgb(pixelFromColour(bgr));
}

} // namespace

class Label::Widget final : public QWidget {
public:
    Widget(QWidget* parent, Label& owner) : QWidget(parent), m_owner(owner)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Reached by Tab and Shift+Tab, in the order the labels are made;
        // a click leaves the focus where it was.
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), qcolour(m_owner.m_backColour));
        painter.setPen(qcolour(m_owner.m_foreColour));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, m_owner.m_caption);
        // The focus: a dotted frame in the text's colour, 2 px inside the
        // edge, as buttons of the design's platform show it.
        if (hasFocus()) {
            QPen dotted(qcolour(m_owner.m_foreColour), 1, Qt::DotLine);
            painter.setPen(dotted);
            painter.drawRect(rect().adjusted(2, 2, -3, -3));
        }
    }

    void focusInEvent(QFocusEvent* e) override
    {
        QWidget::focusInEvent(e);
        update();
    }

    void focusOutEvent(QFocusEvent* e) override
    {
        QWidget::focusOutEvent(e);
        m_keyPressed = false;
        update();
    }

    bool event(QEvent* e) override
    {
        // With the focus here, Space and Enter press this label rather than
        // doing what the window binds them to (Space pauses); every other
        // key of the window's, the motifs' among them, stays the window's.
        if (e->type() == QEvent::ShortcutOverride && pressKey(static_cast<QKeyEvent*>(e))) {
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }

    // Space presses the label and its release clicks it, as a button's
    // does; Enter clicks it at once. Each goes through mouseDown and mouseUp
    // as a click with the left button does, at the label's centre.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!pressKey(e))
            return QWidget::keyPressEvent(e);
        if (e->isAutoRepeat())
            return;
        if (e->key() == Qt::Key_Space) {
            m_keyPressed = true;
            emitCentred(&Label::mouseDown);
        } else {
            emitCentred(&Label::mouseDown);
            emitCentred(&Label::mouseUp);
            emit m_owner.click(m_owner.m_index);
        }
    }

    void keyReleaseEvent(QKeyEvent* e) override
    {
        if (e->key() != Qt::Key_Space || e->isAutoRepeat() || !m_keyPressed)
            return QWidget::keyReleaseEvent(e);
        m_keyPressed = false;
        emitCentred(&Label::mouseUp);
        emit m_owner.click(m_owner.m_index);
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        m_pressedInside = rect().contains(e->position().toPoint());
        const auto [x, y] = twips(e);
        emit m_owner.mouseDown(m_owner.m_index, int(e->button()), int(e->modifiers()), x, y);
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const auto [x, y] = twips(e);
        const bool inside = rect().contains(e->position().toPoint());
        // Only the last button up ends the press.
        const bool last = e->buttons() == Qt::NoButton;
        emit m_owner.mouseUp(m_owner.m_index, int(e->button()), int(e->modifiers()), x, y);
        if (last) {
            const bool click = m_pressedInside && inside;
            m_pressedInside = false;
            if (click)
                emit m_owner.click(m_owner.m_index);
        }
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // A second press in quick succession is a press like any other.
        mousePressEvent(e);
    }

private:
    static bool pressKey(const QKeyEvent* e)
    {
        const int key = e->key();
        const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        return plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter);
    }

    using MouseSignal = void (Label::*)(int, int, int, float, float);
    void emitCentred(MouseSignal signal)
    {
        const float x = float(width() * kTwipsPerPixel) / 2;
        const float y = float(height() * kTwipsPerPixel) / 2;
        (m_owner.*signal)(m_owner.m_index, int(Qt::LeftButton), int(Qt::NoModifier), x, y);
    }

    static std::pair<float, float> twips(const QMouseEvent* e)
    {
        return {float(e->position().x() * kTwipsPerPixel), float(e->position().y() * kTwipsPerPixel)};
    }

    Label& m_owner;
    bool m_pressedInside = false;
    bool m_keyPressed = false; // by Space, until its release
};

Label::Label(QWidget* parent, int index)
    : m_widget(std::make_unique<Widget>(parent, *this)), m_index(index)
{
    setAccessibleName({}); // a button from the start, named later
}

Label::~Label() = default;

QWidget* Label::widget() const
{
    return m_widget.get();
}

void Label::place()
{
    m_widget->setGeometry(px(m_left), px(m_top), px(m_width), px(m_height));
}

void Label::repaintLater()
{
    m_widget->update();
}

void Label::setFont(const QFont& font)
{
    m_widget->setFont(font);
}

void Label::Refresh()
{
    m_widget->repaint();
}

void Label::setAccessibleName(const QString& name)
{
    setAccessibleButton(m_widget.get(), this, name);
}

void Label::setToolTipText(const QString& text)
{
    m_widget->setToolTip(text);
}

} // namespace platform
