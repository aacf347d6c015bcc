// WebP: the chunks after the first. An animation's first frame may cover only
// part of the canvas, and the rest is left as allocated.
#include "decoder/prepare_formats.h"

namespace decoder {

Preparation prepareWebp(const QByteArray& bytes)
{
    const platform::Bytes b(bytes);
    Prepared prepared;
    if (!b.matches(12, "VP8X"))
        return prepared;
    prepared.mayLeavePixelsUnset = b.has(20, 1) && (b.u8(20) & 0x02);
    for (qsizetype at = 12; b.has(at, 8);) {
        const qsizetype length = b.le32(at + 4);
        if (b.matches(at, "EXIF"))
            prepared.orientation = exifOrientation(bytes.mid(at + 8, length));
        at += 8 + length + (length & 1);
    }
    return prepared;
}

} // namespace decoder
