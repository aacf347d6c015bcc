// The front of what the decoder does to a file's bytes: the format's own
// unit (prepare_<format>.cpp) does the work, and the EXIF orientation that
// several formats carry is read here.
#include "decoder/prepare.h"

#include "decoder/prepare_formats.h"

namespace decoder {

using platform::Bytes;

// Scans only the first directory of the TIFF block, checking bounds before each read, and falls
// back to 1 (no turn) for whatever it cannot parse.
int exifOrientation(const QByteArray& exif)
{
    // TIFF offsets count from the byte-order mark, so with the prefix left on, each would land six
    // bytes early.
    const QByteArray tiff = exif.startsWith(QByteArrayView("Exif\0\0", 6)) ? exif.mid(6) : exif;
    const Bytes b(tiff);
    if (!b.has(0, 8))
        return 1;
    const bool little = b.matches(0, "II");
    if (!little && !b.matches(0, "MM"))
        return 1;
    auto u16 = [&](qsizetype at) { return little ? b.le16(at) : b.be16(at); };
    auto u32 = [&](qsizetype at) { return little ? b.le32(at) : b.be32(at); };
    if (u16(2) != 42)
        return 1;
    const qsizetype ifd = qsizetype(u32(4));
    if (!b.has(ifd, 2))
        return 1;
    const unsigned entries = u16(ifd);
    for (unsigned i = 0; i < entries; ++i) {
        // Entries are 12 bytes each after the two-byte count: with the directory at 8, entry 2
        // starts at 8 + 2 + 24 = 34.
        const qsizetype entry = ifd + 2 + qsizetype(i) * 12;
        if (!b.has(entry, 12))
            return 1;
        // Type 3 is a 16-bit value, held in the entry itself at offset 8; an orientation entry of
        // another type is passed over.
        if (u16(entry) == 0x0112 && u16(entry + 2) == 3) {
            const unsigned value = u16(entry + 8);
            return value >= 1 && value <= 8 ? int(value) : 1;
        }
    }
    return 1;
}

Preparation prepare(platform::PictureFormat format, QByteArray& bytes)
{
    switch (format) {
    case platform::PictureFormat::Png:
        return preparePng(bytes);
    case platform::PictureFormat::Jpeg:
        return prepareJpeg(bytes);
    case platform::PictureFormat::Gif:
        // checkGif yields only a refusal or nothing, so a pass becomes the default Prepared here.
        if (auto refused = checkGif(Bytes(bytes)))
            return *refused;
        return Prepared{};
    case platform::PictureFormat::Bmp:
        return prepareBmp(bytes);
    case platform::PictureFormat::Webp:
        return prepareWebp(bytes);
    }
    return Prepared{};
}

} // namespace decoder
