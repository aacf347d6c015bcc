/*
 * Shows a picture in a child widget, in one of two ways. A plain surface keeps its pixels in
 * m_picture, and drawn() asks Qt for a repaint, which comes back through paintEvent() to paint().
 * A box made with NotRetained builds a Display and hands pixels, frames and paints on to it. Sizes
 * are held in twips with the frame included; a size set from outside goes through resizePicture()
 * for the pixels, then place() for the widget.
 */
#include "picture_box.h"

#include "platform/picture/qt_pixels.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

constexpr int kDefaultBorderPixels = 2;

} // namespace

class PictureBox::Widget final : public QWidget {
public:
    // The box owns this widget although it has a Qt parent, so the box must be destroyed before
    // the parent, which deletes the children it still has.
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
        m_owner.paint(painter, event->rect());
    }

    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        if (m_owner.m_display)
            m_owner.m_display->placed();
    }

private:
    PictureBox& m_owner;
};

PictureBox::PictureBox(QWidget* parent, Border border, AutoSize autoSize, Retention retention)
    : m_widget(std::make_unique<Widget>(parent, *this)), m_border(border), m_autoSize(autoSize),
      m_retention(retention)
{
    if (isDisplay())
        m_display = std::make_unique<Display>(*m_widget, borderPixels());
}

// The display goes first: its back-end may hold surfaces of the widget's.
PictureBox::~PictureBox()
{
    m_display.reset();
}

QWidget* PictureBox::widget() const
{
    return m_widget.get();
}

void PictureBox::place()
{
    m_widget->setGeometry(px(m_left), px(m_top), px(m_width), px(m_height));
    if (m_display)
        m_display->placed();
}

void PictureBox::resize(int widthTwips, int heightTwips)
{
    widthTwips = std::max(0, widthTwips);
    heightTwips = std::max(0, heightTwips);
    // Compared after clamping, so a negative width on a box already 0 wide changes nothing and
    // keeps the picture.
    if (widthTwips == m_width && heightTwips == m_height)
        return;
    m_width = widthTwips;
    m_height = heightTwips;
    // The picture takes its new size first, so a paint caused by the new geometry finds the two
    // matching.
    resizePicture();
    place();
}

int PictureBox::borderPixels() const
{
    return m_border == Border::Default ? kDefaultBorderPixels : 0;
}

QSize PictureBox::innerSize() const
{
    // A box 300 twips wide with the default frame loses 2 * 2 * 15 = 60 and keeps 240, which is 16
    // pixels. One narrower than its frame would go negative and is held at 0.
    const int frame = 2 * borderPixels() * kTwipsPerPixel;
    return {std::max(0, px(m_width - frame)), std::max(0, px(m_height - frame))};
}

void PictureBox::resizePicture()
{
    // An auto-size surface draws on the picture put into it, whatever its size.
    if (m_autoSize == AutoSize::On)
        return;
    const QSize size = innerSize();
    if (m_display) {
        m_display->resize(size, m_backPixel);
        return;
    }
    m_picture = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
    m_picture.fill(m_backPixel);
}

void PictureBox::setVisible(bool visible)
{
    m_visible = visible;
    if (m_display)
        m_display->setVisible(visible);
    m_widget->setVisible(visible);
}

void PictureBox::setBackColor(std::uint32_t colour)
{
    // Format_RGB32 wants the top byte at 0xFF. A plain surface's picture keeps its old pixels
    // until Cls() or a new size fills it.
    m_backPixel = 0xFF000000u | pixelFromColour(colour);
    if (m_display)
        m_display->setBack(m_backPixel);
}

void PictureBox::Cls()
{
    beforeDrawing();
    if (m_display) {
        m_display->clear(m_backPixel);
        return;
    }
    if (!m_picture.isNull())
        m_picture.fill(m_backPixel);
    drawn();
}

void PictureBox::setPicture(const QImage& picture)
{
    // Only the motif slots take pictures; the display's are its frames.
    Q_ASSERT(!m_display);
    m_picture = toSurfaceFormat(picture);
    if (m_autoSize == AutoSize::On) {
        const int frame = 2 * borderPixels();
        // With the default frame, a 100 x 50 picture gives 104 * 15 = 1560 by 54 * 15 = 810 twips.
        m_width = (m_picture.width() + frame) * kTwipsPerPixel;
        m_height = (m_picture.height() + frame) * kTwipsPerPixel;
        place();
    }
    drawn();
}

const QImage& PictureBox::picture() const
{
    return m_display ? m_display->picture() : m_picture;
}

PixelView PictureBox::hdc()
{
    return m_display ? m_display->hdc() : viewOf(m_picture);
}

bool PictureBox::covered() const
{
    return m_display && m_display->covered();
}

void PictureBox::setBeforePresent(BeforePresent beforePresent)
{
    if (m_display)
        m_display->setBeforePresent(std::move(beforePresent));
}

void PictureBox::setLeastPresentInterval(std::chrono::nanoseconds interval)
{
    if (m_display)
        m_display->setLeastInterval(interval);
}

void PictureBox::takeFrame(const PendingFrame& frame, FramePass& pass)
{
    if (m_display)
        m_display->takeFrame(frame, pass);
    else
        Surface::takeFrame(frame, pass);
}

void PictureBox::passGoing(const FramePass& pass)
{
    if (m_display)
        m_display->passGoing(pass);
}

void PictureBox::drawn()
{
    // Drawing on a hidden plain surface still changes its picture; Qt paints the widget once it is
    // shown.
    if (!m_visible)
        return;
    if (m_display)
        m_display->drawn();
    else
        m_widget->update();
}

void PictureBox::paint(QPainter& painter, const QRect& area)
{
    if (m_display) {
        m_display->paint(painter, area);
        return;
    }
    // The frame, then the picture inside it; where the picture is smaller
    // than the surface, the back colour around it.
    const int border = borderPixels();
    const QSize size = m_widget->size();
    // The widget is marked opaque, so Qt erases nothing: what the picture leaves uncovered must be
    // filled here or it keeps stale pixels.
    if (border > 0)
        painter.fillRect(QRect(QPoint(), size), QColor(0x80, 0x80, 0x80));
    else if (m_picture.size() != size)
        painter.fillRect(area, QColor::fromRgb(m_backPixel));
    if (!m_picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // Only the part inside area is drawn, unscaled. With a border of 2 and an area of 10 x 10
        // at the corner, a 16 x 16 picture gives a target of 8 x 8 at (2, 2), read from (0, 0) in
        // the picture.
        const QRect target = QRect(QPoint(border, border), m_picture.size()).intersected(area);
        painter.drawImage(target, m_picture, target.translated(-border, -border));
    }
}

QImage PictureBox::snapshot()
{
    return m_display ? m_display->snapshot() : m_picture.copy();
}

} // namespace platform
