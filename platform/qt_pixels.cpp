/*
 * Converts Qt images to 32-bit pixels and lends out their own memory as views.
 */
#include "qt_pixels.h"

namespace platform {

PixelView viewOf(QImage& image)
{
    Q_ASSERT(image.isNull() || image.format() == QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // Stride counts pixels, not bytes: 1816 bytes a line give 454.
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
            int(image.bytesPerLine() / sizeof(std::uint32_t))};
}

QImage toSurfaceFormat(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace platform
