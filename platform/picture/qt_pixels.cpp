#include "platform/picture/qt_pixels.h"

namespace platform {

PixelView viewOf(QImage& image)
{
    Q_ASSERT(image.isNull() || image.format() == QImage::Format_RGB32);
    if (image.isNull())
        return {};
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
            int(image.bytesPerLine() / sizeof(std::uint32_t))};
}

QImage toSurfaceFormat(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    // Over black, a premultiplied pixel is already the result: its colour
    // channels are colour times alpha. Only the alpha is made opaque.
    QImage surface = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (surface.isNull())
        return {};
    for (int y = 0; y < surface.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(surface.scanLine(y));
        for (int x = 0; x < surface.width(); ++x)
            row[x] |= 0xFF000000u;
    }
    surface.reinterpretAsFormat(QImage::Format_RGB32);
    return surface;
}

} // namespace platform
