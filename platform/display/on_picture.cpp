#include "on_picture.h"

#include "platform/picture/qt_pixels.h"

#include <QPainter>
#include <QWidget>

namespace platform {

PictureDrawing::PictureDrawing(QSize size, std::uint32_t back, int border) : m_border(border)
{
    resize(size, back);
}

PictureDrawing::~PictureDrawing()
{
    settle();
}

void PictureDrawing::settle()
{
    if (m_ahead)
        m_ahead->wait();
}

void PictureDrawing::resize(QSize size, std::uint32_t back)
{
    settle();
    m_back = back;
    m_clearFirst = false;
    if (size.isEmpty()) {
        m_picture = QImage();
        return;
    }
    m_picture = QImage(size, QImage::Format_RGB32);
    m_picture.fill(back);
}

void PictureDrawing::setPicture(QImage picture)
{
    settle();
    m_picture = std::move(picture);
    m_clearFirst = false;
}

void PictureDrawing::clear(std::uint32_t back)
{
    settle();
    m_back = back;
    m_clearFirst = false;
    if (!m_picture.isNull())
        m_picture.fill(back);
}

bool PictureDrawing::carryOut(FrameQueue& waiting)
{
    settle();
    if (m_clearFirst && !m_picture.isNull())
        m_picture.fill(m_back);
    m_clearFirst = false;
    waiting.runOn(viewOf(m_picture));
    return true;
}

PixelView PictureDrawing::hdc(FrameQueue& waiting)
{
    carryOut(waiting);
    return viewOf(m_picture);
}

void PictureDrawing::runAhead(FrameQueue& waiting)
{
    if (m_clearFirst || m_picture.isNull() || waiting.empty())
        return;
    if (!m_ahead)
        m_ahead = std::make_unique<AheadPass>();
    m_ahead->start(waiting, viewOf(m_picture));
}

QImage PictureDrawing::snapshot(QWidget& widget, FrameQueue& waiting)
{
    (void)widget;
    carryOut(waiting);
    return m_picture.copy();
}

void PictureDrawing::copyPicture(const PixelView& view)
{
    const PixelView from = viewOf(m_picture);
    // A display of 3840x2160 is 33 MB a present: where the worker is there
    // (Wayland), it copies the lower half while this thread copies the upper.
    constexpr std::size_t kSplitFromPixels = std::size_t(4) << 20;
    if (!m_ahead || std::size_t(from.width) * std::size_t(from.height) < kSplitFromPixels) {
        BitBlt(view, 0, 0, from.width, from.height, from, 0, 0, SRCCOPY);
        return;
    }
    const int half = from.height / 2;
    m_ahead->run([view, from, half] { BitBlt(view, 0, half, from.width, from.height - half, from, 0, half, SRCCOPY); });
    BitBlt(view, 0, 0, from.width, half, from, 0, 0, SRCCOPY);
    m_ahead->wait();
}

bool PictureDrawing::paint(QPainter& painter, const QRect& area, const WindowPixels& pixels, FrameQueue& waiting,
                           std::uint32_t back)
{
    m_back = back;
    carryOut(waiting);
    if (pixels.reached && !m_picture.isNull()) {
        // One picture pixel a logical pixel, put on the window's pixels by
        // the stretch the frames are made with: on a scaled screen a block
        // of device pixels, nearest neighbour, never blurred (at a scale of
        // 2 each pixel twice as wide and high). Pixels beyond the picture's
        // are the back colour.
        const QRect target = painter.deviceTransform().mapRect(QRectF(QPoint(), m_picture.size())).toAlignedRect();
        if (m_picture.size() != pixels.size)
            fill(pixels.view, back);
        if (target.size() == m_picture.size())
            copyPicture(pixels.view);
        else
            StretchBlt(pixels.view, 0, 0, target.width(), target.height(), viewOf(m_picture), 0, 0,
                       m_picture.width(), m_picture.height(), SRCCOPY);
        return true;
    }
    if (m_border > 0)
        painter.fillRect(QRect(QPoint(), pixels.size), QColor(0x80, 0x80, 0x80));
    else if (m_picture.size() != pixels.size)
        painter.fillRect(area, QColor::fromRgb(back));
    if (!m_picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const QRect target = QRect(QPoint(m_border, m_border), m_picture.size()).intersected(area);
        painter.drawImage(target, m_picture, target.translated(-m_border, -m_border));
    }
    return true;
}

} // namespace platform
