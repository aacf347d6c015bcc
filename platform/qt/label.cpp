#include "label.h"

#include "platform/core/pixels.h"
#include "platform/qt/accessible.h"

#include <QColor>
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
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), qcolour(m_owner.m_backColour));
        painter.setPen(qcolour(m_owner.m_foreColour));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, m_owner.m_caption);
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
    static std::pair<float, float> twips(const QMouseEvent* e)
    {
        return {float(e->position().x() * kTwipsPerPixel), float(e->position().y() * kTwipsPerPixel)};
    }

    Label& m_owner;
    bool m_pressedInside = false;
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
