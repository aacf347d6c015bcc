// Pixel views over Qt images.
#pragma once

#include "platform/pixels.h"

#include <QImage>

namespace platform {

// A view over an image of QImage::Format_RGB32 (detaching it if shared).
// A null image gives an empty view.
PixelView viewOf(QImage& image);

// The image in the surface pixel format, 0x00RRGGBB with no alpha.
QImage toSurfaceFormat(const QImage& image);

} // namespace platform
