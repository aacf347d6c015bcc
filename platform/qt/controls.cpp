#include "controls.h"

#include "platform/qt/qt_pixels.h"

#include <QBackingStore>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

constexpr int kDefaultBorderPixels = 2;

QColor qcolour(std::uint32_t bgr)
{
    return QColor::fromRgb(pixelFromColour(bgr));
}

} // namespace

// ---------------------------------------------------------------- PictureBox

class PictureBox::Widget final : public QWidget {
public:
    Widget(QWidget* parent, PictureBox& owner) : QWidget(parent), m_owner(owner)
    {
        // The picture covers the whole widget: no background to erase first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        PixelView screen;
        if (m_owner.screenView(screen)) {
            if (painter.paintEngine()->paintDevice() == backingStore()->paintDevice()) {
                // The window system repaints: what was drawn here is gone.
                painter.fillRect(event->rect(), QColor::fromRgb(m_owner.m_backPixel));
                return;
            }
            // Rendered elsewhere (a grab): what the screen shows now.
            const QImage shown(reinterpret_cast<const uchar*>(screen.bits), screen.width, screen.height,
                               qsizetype(screen.stride) * 4, QImage::Format_RGB32);
            painter.fillRect(event->rect(), QColor::fromRgb(m_owner.m_backPixel));
            painter.drawImage(event->rect().topLeft(), shown, event->rect());
            return;
        }

        const QImage& picture = m_owner.m_picture;
        const int b = m_owner.m_border == Border::Default ? kDefaultBorderPixels : 0;
        if (b > 0) {
            painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        } else if (picture.size() != size()) {
            painter.fillRect(rect(), QColor::fromRgb(m_owner.m_backPixel));
        }
        if (!picture.isNull())
            painter.drawImage(event->rect().topLeft(), picture, event->rect().translated(-b, -b));
    }

private:
    PictureBox& m_owner;
};

PictureBox::PictureBox(QWidget* parent, Border border, AutoSize autoSize, Retention retention)
    : m_widget(std::make_unique<Widget>(parent, *this)), m_border(border), m_autoSize(autoSize),
      m_retention(retention)
{
}

PictureBox::~PictureBox() = default;

QWidget* PictureBox::widget() const
{
    return m_widget.get();
}

void PictureBox::place()
{
    m_widget->setGeometry(px(m_left), px(m_top), px(m_width), px(m_height));
}

void PictureBox::setLeft(int twips)
{
    m_left = twips;
    place();
}

void PictureBox::setTop(int twips)
{
    m_top = twips;
    place();
}

void PictureBox::setWidth(int twips)
{
    twips = std::max(0, twips);
    if (twips == m_width)
        return;
    m_width = twips;
    resizePicture();
    place();
}

void PictureBox::setHeight(int twips)
{
    twips = std::max(0, twips);
    if (twips == m_height)
        return;
    m_height = twips;
    resizePicture();
    place();
}

void PictureBox::resizePicture()
{
    // An auto-size surface draws on the picture put into it, whatever its size.
    if (m_autoSize == AutoSize::On)
        return;
    // One that draws on the window's pixels needs none of its own.
    if (windowPixels()) {
        m_picture = QImage();
        return;
    }
    const int frame = m_border == Border::Default ? 2 * kDefaultBorderPixels * kTwipsPerPixel : 0;
    const int w = std::max(0, px(m_width - frame));
    const int h = std::max(0, px(m_height - frame));
    if (w == 0 || h == 0) {
        m_picture = QImage();
        return;
    }
    m_picture = QImage(w, h, QImage::Format_RGB32);
    m_picture.fill(m_backPixel);
}

void PictureBox::setVisible(bool visible)
{
    m_visible = visible;
    m_widget->setVisible(visible);
}

void PictureBox::setBackColor(std::uint32_t colour)
{
    m_backPixel = 0xFF000000u | pixelFromColour(colour);
}

void PictureBox::Cls()
{
    if (windowPixels())
        m_picture = QImage(); // drawn on the window from now on
    else if (!m_picture.isNull())
        m_picture.fill(m_backPixel);
    PixelView screen;
    if (screenView(screen))
        fill(screen, m_backPixel);
    drawn();
}

void PictureBox::setPicture(const QImage& picture)
{
    m_picture = toSurfaceFormat(picture);
    if (m_autoSize == AutoSize::On) {
        const int frame = m_border == Border::Default ? 2 * kDefaultBorderPixels : 0;
        m_width = (m_picture.width() + frame) * kTwipsPerPixel;
        m_height = (m_picture.height() + frame) * kTwipsPerPixel;
        place();
    }
    drawn();
}

QImage* PictureBox::windowPixels() const
{
    if (m_retention != Retention::NotRetained || !m_widget->window()->isVisible())
        return nullptr;
    QBackingStore* store = m_widget->backingStore();
    auto* image = store ? dynamic_cast<QImage*>(store->paintDevice()) : nullptr;
    // Only where the window's pixels are ours to address one to one. An
    // opaque window's premultiplied pixels all have full alpha, which makes
    // them the same words as our 0xFFRRGGBB ones.
    if (!image || image->isNull() || image->devicePixelRatio() != 1.0)
        return nullptr;
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    return image;
}

bool PictureBox::screenView(PixelView& view, QRect* inWindow) const
{
    QImage* image = m_widget->isVisible() ? windowPixels() : nullptr;
    if (!image)
        return false;
    const QPoint at = m_widget->mapTo(m_widget->window(), QPoint(0, 0));
    if (at.x() < 0 || at.y() < 0)
        return false;
    // Clipped to the window: a display wider than the window has no pixels
    // beyond its edge, and copies there draw nothing.
    const int w = std::clamp(image->width() - at.x(), 0, m_widget->width());
    const int h = std::clamp(image->height() - at.y(), 0, m_widget->height());
    const int stride = int(image->bytesPerLine() / sizeof(std::uint32_t));
    view = {reinterpret_cast<std::uint32_t*>(image->bits()) + std::ptrdiff_t(at.y()) * stride + at.x(), w, h, stride};
    if (inWindow)
        *inWindow = QRect(at, QSize(w, h));
    return true;
}

PixelView PictureBox::hdc()
{
    PixelView screen;
    if (screenView(screen))
        return screen;
    return viewOf(m_picture);
}

QImage PictureBox::snapshot() const
{
    PixelView screen;
    if (screenView(screen))
        return m_widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return m_picture.copy();
}

void PictureBox::drawn()
{
    PixelView screen;
    QRect inWindow;
    if (screenView(screen, &inWindow)) {
        // Drawn on the window's own pixels: show them, no paint needed.
        if (!inWindow.isEmpty())
            m_widget->backingStore()->flush(QRegion(inWindow), m_widget->window()->windowHandle());
    } else if (m_visible) {
        m_widget->update();
    }
}

// --------------------------------------------------------------------- Label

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

void Label::setLeft(int twips)
{
    m_left = twips;
    place();
}

void Label::setTop(int twips)
{
    m_top = twips;
    place();
}

void Label::setWidth(int twips)
{
    m_width = twips;
    place();
}

void Label::setHeight(int twips)
{
    m_height = twips;
    place();
}

void Label::setCaption(const QString& caption)
{
    m_caption = caption;
    m_widget->update();
}

void Label::setBackColor(std::uint32_t colour)
{
    m_backColour = colour;
    m_widget->update();
}

void Label::setForeColor(std::uint32_t colour)
{
    m_foreColour = colour;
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

// --------------------------------------------------------------------- Timer

Timer::Timer(QObject* parent) : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::timer);
}

int Timer::interval() const
{
    return m_timer.interval();
}

void Timer::setInterval(int ms)
{
    m_timer.setInterval(ms);
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (enabled)
        m_timer.start(); // restarts the interval when already running
    else
        m_timer.stop();
}

// -------------------------------------------------------------- CommonDialog

QStringList CommonDialog::nameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            // "*.*" means every file, with a dot in its name or not.
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        result << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return result;
}

QString CommonDialog::startFolder() const
{
    if (!InitDir.isEmpty())
        return InitDir;
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir())
        return m_lastFolder;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

void CommonDialog::ShowOpen()
{
    QFileDialog dialog(m_parent, DialogTitle, startFolder());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    FileName.clear();
    run(dialog);
}

void CommonDialog::ShowSave()
{
    QFileDialog dialog(m_parent, DialogTitle, startFolder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList patterns = Filter.section(QLatin1Char('|'), 1, 1).split(QLatin1Char(';'));
    if (patterns.constFirst().startsWith(QLatin1String("*.")) && patterns.constFirst() != QLatin1String("*.*"))
        dialog.setDefaultSuffix(patterns.constFirst().mid(2));
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    FileName.clear();
    run(dialog);
}

void CommonDialog::run(QFileDialog& dialog)
{
    dialog.setObjectName(QStringLiteral("CommonDialog"));
    // The desktop's own dialog where its platform theme has one: a confined
    // program sees the user's files only through the portal's. The patterns'
    // own text is already in the descriptions.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(nameFilters(Filter));
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        FileName = dialog.selectedFiles().constFirst();
        m_lastFolder = QFileInfo(FileName).absolutePath();
    }
}

// ---------------------------------------------------------------------- font

QFont controlFont(const QString& family, double pointSize, bool bold)
{
    QFont font;
    if (QFontDatabase::hasFamily(family))
        font.setFamily(family);
    else
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace platform
