// Pixel views over Qt images.
#pragma once

#include "platform/core/pixels.h"

#include <QImage>

namespace platform {

// A view over an image of QImage::Format_RGB32 (detaching it if shared).
// A null image gives an empty view.
PixelView viewOf(QImage& image);

// The image in the surface pixel format, 0x00RRGGBB with no alpha. Pixels
// that are transparent or partly so are laid over black, the colour of the
// cleared display: a transparent pixel becomes black, a half-transparent red
// one dark red. (Dropping the alpha instead would show whatever colour the
// file stored under it, often white or noise.) A null image, or one too
// large to convert, gives a null image.
QImage toSurfaceFormat(const QImage& image);

} // namespace platform
