#include "backend.h"

#include "platform/display/on_picture.h"
#include "platform/display/on_window.h"

#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace platform {

WindowPixels windowPixels(QPainter& painter, const QWidget& widget, Retention retention)
{
    WindowPixels pixels;
    pixels.size = widget.size();
    auto* device = painter.paintEngine() ? dynamic_cast<QImage*>(painter.paintEngine()->paintDevice()) : nullptr;
    pixels.image = device != nullptr;
    // Only where the window's pixels are plain words we can write. An opaque
    // window's premultiplied pixels all have full alpha, which makes them the
    // same words as our 0xFFRRGGBB ones.
    if (retention == Retention::Retained || !device || device->isNull())
        return pixels;
    if (device->format() != QImage::Format_RGB32 && device->format() != QImage::Format_ARGB32_Premultiplied)
        return pixels;
    const QTransform& to = painter.deviceTransform();
    if (to.type() > QTransform::TxScale)
        return pixels;
    const QRect at = to.mapRect(QRectF(widget.rect())).toAlignedRect();
    if (at.x() < 0 || at.y() < 0)
        return pixels;
    // Clipped to the window: a display wider than the window has no pixels
    // beyond its edge, and copies there draw nothing.
    const int w = std::clamp(device->width() - at.x(), 0, at.width());
    const int h = std::clamp(device->height() - at.y(), 0, at.height());
    const int stride = int(device->bytesPerLine() / sizeof(std::uint32_t));
    pixels.view = {reinterpret_cast<std::uint32_t*>(device->bits()) + std::ptrdiff_t(at.y()) * stride + at.x(), w,
                   h, stride};
    pixels.reached = true;
    pixels.oneToOne = at.size() == widget.size();
    return pixels;
}

DisplayWay chooseWay(DisplayWay current, Retention retention, const WindowPixels& pixels, WindowKeeps keeps,
                     bool windowAllowed)
{
    if (retention == Retention::Retained)
        return DisplayWay::OwnPicture;
    if (pixels.reached && pixels.oneToOne && keeps != WindowKeeps::No && windowAllowed)
        return DisplayWay::OnWindow;
    if (!pixels.image)
        return current;
    return DisplayWay::OwnPicture;
}

std::unique_ptr<DisplayBackend> makeQtPaint(DisplayWay way, QSize size, std::uint32_t back, int border)
{
    if (way == DisplayWay::OnWindow)
        return std::make_unique<WindowDrawing>();
    return std::make_unique<PictureDrawing>(size, back, border);
}

} // namespace platform
