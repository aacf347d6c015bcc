// What the decoder does to a file's bytes before a Qt decoder sees them, for
// what a limit on memory and time cannot express: refusing data that unpacks
// to far more than the picture, dropping metadata that only costs memory,
// finishing a file whose end marker alone is missing, and finding the
// orientation that Qt's own readers of the format ignore.
#pragma once

#include "platform/picture/picture_format.h"

#include <QByteArray>

#include <optional>

namespace decoder {

struct Prepared {
    // EXIF orientation, 1 to 8, still to be applied; 1 where the file has
    // none or Qt's reader applies it.
    int orientation = 1;
    // The decoder may leave pixels unset, which must come out black.
    bool mayLeavePixelsUnset = false;
};

// Works on bytes in place. Gives the refusal, or what decoding must still do.
std::variant<Prepared, platform::Refusal> prepare(platform::PictureFormat format, QByteArray& bytes);

// The orientation in a TIFF-structured EXIF block (as PNG's eXIf and WebP's
// EXIF chunks hold it, with or without the "Exif\0\0" that JPEG puts before
// it), or 1.
int exifOrientation(const QByteArray& exif);

} // namespace decoder
