#include "on_window.h"

#include <QPainter>
#include <QWidget>

namespace platform {

bool WindowDrawing::paint(QPainter& painter, const QRect& area, const WindowPixels& pixels, FrameQueue& waiting,
                          std::uint32_t back)
{
    // A paint that is not on the window's pixels (a grab) shows back, and
    // the frames wait for the window's next paint.
    if (!pixels.reached) {
        painter.fillRect(area, QColor::fromRgb(back));
        return true;
    }
    const PixelView& view = pixels.view;
    if (m_clearFirst) {
        fill(view, back);
        m_clearFirst = false;
    } else if (view.width > 0 && view.height > 0 && (view.bits[0] >> 24) != 0xFF) {
        // Every pixel drawn here is opaque: the window was cleared since
        // the last paint (as Wayland's buffers with an alpha channel are)
        // and does not keep what is drawn on it.
        fill(view, back);
        return false;
    }
    waiting.runOn(view);
    if (m_readBack) {
        const QImage shown(reinterpret_cast<const uchar*>(view.bits), view.width, view.height,
                           qsizetype(view.stride) * 4, QImage::Format_RGB32);
        *m_readBack = shown.copy();
    }
    return true;
}

QImage WindowDrawing::snapshot(QWidget& widget, FrameQueue& waiting)
{
    (void)waiting; // the paint carries them out
    QImage taken;
    m_readBack = &taken;
    widget.repaint();
    m_readBack = nullptr;
    return taken;
}

} // namespace platform
