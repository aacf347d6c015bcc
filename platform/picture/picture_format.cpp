#include "platform/picture/picture_format.h"

#include <QCoreApplication>

namespace platform {

namespace {

using namespace std::string_view_literals;

// Why a file is refused, in the program's translations.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(PictureFormat)
};

std::optional<Refusal> refusal(LoadFailure failure, const QString& detail = {})
{
    return Refusal{failure, detail};
}

std::optional<Refusal> damaged(const QString& detail = {})
{
    return refusal(LoadFailure::Damaged, detail);
}

std::optional<Refusal> unsupportedKind(PictureFormat format)
{
    return refusal(LoadFailure::UnsupportedFormat, Text::tr("This kind of %1 picture is not supported.")
                                                       .arg(QLatin1String(formatName(format))));
}

std::optional<Refusal> beyondSide(PictureFormat format, std::int64_t width, std::int64_t height, std::int64_t side)
{
    return refusal(LoadFailure::TooLarge,
                   Text::tr("It is %1 × %2 pixels; %3 pictures can be at most %4 pixels wide and high.")
                       .arg(width)
                       .arg(height)
                       .arg(QLatin1String(formatName(format)))
                       .arg(side));
}

// ---------------------------------------------------------------------------
// The size each format's header declares. Each reads a few bytes at fixed
// places, or walks the markers of a JPEG up to its frame header; none reads
// past the bytes it has, and what they do not reach is left as 0.

using SizeOrRefusal = std::variant<PictureHeader, Refusal>;

SizeOrRefusal pngHeader(const Bytes& b)
{
    PictureHeader h{PictureFormat::Png};
    if (!b.has(8, 8 + 13))
        return Refusal{LoadFailure::Damaged, Text::tr("It ends too early.")};
    if (b.be32(8) != 13 || !b.matches(12, "IHDR"))
        return *damaged(Text::tr("Its header chunk is missing."));
    h.width = b.be32(16);
    h.height = b.be32(20);
    if (h.width > 0x7FFFFFFF || h.height > 0x7FFFFFFF)
        return *damaged(Text::tr("Its header gives an impossible size."));
    if (h.width > kMaxPngSide || h.height > kMaxPngSide)
        return *beyondSide(h.format, h.width, h.height, kMaxPngSide);
    return h;
}

SizeOrRefusal gifHeader(const Bytes& b)
{
    // The decoder draws the first frame into a canvas of the logical screen,
    // or, on a side where the screen is 0, of the frame's extent; that extent
    // is in the first image descriptor, after the extensions.
    PictureHeader h{PictureFormat::Gif};
    if (!b.has(0, 13))
        return Refusal{LoadFailure::Damaged, Text::tr("It ends too early.")};
    h.width = b.le16(6);
    h.height = b.le16(8);
    if (h.width > 0 && h.height > 0)
        return h;
    qsizetype at = 13;
    if (b.u8(10) & 0x80)
        at += 3 * (qsizetype(2) << (b.u8(10) & 7)); // global colour table
    while (b.has(at, 1) && b.u8(at) == 0x21) {      // extension: label, then sub-blocks
        at += 2;
        while (b.has(at, 1) && b.u8(at) != 0)
            at += 1 + qsizetype(b.u8(at));
        at += 1;
    }
    if (!b.has(at, 10) || b.u8(at) != 0x2C) {
        h.width = h.height = 0; // not reached: the decoder's to tell
        return h;
    }
    if (h.width == 0)
        h.width = std::int64_t(b.le16(at + 1)) + b.le16(at + 5);
    if (h.height == 0)
        h.height = std::int64_t(b.le16(at + 3)) + b.le16(at + 7);
    return h;
}

SizeOrRefusal bmpHeader(const Bytes& b)
{
    PictureHeader h{PictureFormat::Bmp};
    if (!b.has(0, 18))
        return Refusal{LoadFailure::Damaged, Text::tr("It ends too early.")};
    const std::uint32_t headerSize = b.le32(14);
    unsigned bitCount = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) {
        if (!b.has(0, 14 + 12))
            return Refusal{LoadFailure::Damaged, Text::tr("It ends too early.")};
        h.width = std::int16_t(b.le16(18));
        h.height = std::int16_t(b.le16(20));
        bitCount = b.le16(24);
    } else if (headerSize == 40 || headerSize == 64 || headerSize == 108 || headerSize == 124) {
        if (!b.has(0, 14 + 40))
            return Refusal{LoadFailure::Damaged, Text::tr("It ends too early.")};
        h.width = std::int32_t(b.le32(18));
        h.height = std::int32_t(b.le32(22));
        bitCount = b.le16(28);
        compression = b.le32(30);
    } else if (headerSize == 16 || headerSize == 52 || headerSize == 56) {
        return *unsupportedKind(h.format);
    } else {
        return *damaged(Text::tr("Its header is not that of a BMP file."));
    }
    // A negative height means rows stored top to bottom.
    if (h.height == INT32_MIN)
        return *damaged(Text::tr("Its header gives an impossible size."));
    if (h.height < 0)
        h.height = -h.height;
    // 0 = uncompressed, 1 and 2 = run lengths, 3 = bit fields at 16 and 32
    // bits; JPEG, PNG and the rest are not read by Qt.
    if (compression > 3 || (compression == 3 && bitCount != 16 && bitCount != 32))
        return *unsupportedKind(h.format);
    return h;
}

SizeOrRefusal jpegHeader(const Bytes& b)
{
    PictureHeader h{PictureFormat::Jpeg};
    qsizetype at = 2;
    for (;;) {
        // libjpeg skips stray bytes before a marker and any number of 0xFF fill bytes.
        at = b.find(at, 0xFF);
        if (at < 0)
            return h;
        while (b.has(at, 1) && b.u8(at) == 0xFF)
            ++at;
        if (!b.has(at, 3))
            return h;
        const unsigned marker = b.u8(at++);
        if (marker == 0xD9 || marker == 0xDA) // end of image, or scan data before any frame
            return h;
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue; // markers without a segment
        const qsizetype length = qsizetype(b.be16(at));
        if (length < 2)
            return *damaged();
        // Start of frame: C0 to CF but for C4 (Huffman tables), C8 and CC.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
                                  && marker != 0xCC;
        if (startOfFrame) {
            if (!b.has(at, 8))
                return h;
            // libjpeg-turbo decodes sequential and progressive 8-bit frames,
            // with Huffman or arithmetic coding; not lossless, hierarchical or
            // 12-bit ones.
            const bool decodable = marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9
                                   || marker == 0xCA;
            if (!decodable)
                return Refusal{LoadFailure::UnsupportedFormat,
                               Text::tr("It is a lossless or hierarchical JPEG; only ordinary JPEG pictures "
                                              "can be imported.")};
            if (b.u8(at + 2) != 8)
                return Refusal{LoadFailure::UnsupportedFormat,
                               Text::tr("It has %1-bit samples; only 8-bit JPEG pictures can be imported.")
                                   .arg(b.u8(at + 2))};
            h.height = b.be16(at + 3);
            h.width = b.be16(at + 5);
            if (h.width > kMaxJpegSide || h.height > kMaxJpegSide)
                return *beyondSide(h.format, h.width, h.height, kMaxJpegSide);
            return h;
        }
        at += length;
    }
}

// WebP: a RIFF file whose first chunk gives the size, of the canvas (VP8X,
// extended and animated files) or of the one picture (VP8 lossy, VP8L
// lossless).
SizeOrRefusal webpHeader(const Bytes& b, std::int64_t fileSize)
{
    PictureHeader h{PictureFormat::Webp};
    if (!b.has(0, 20) || std::int64_t(b.le32(4)) + 8 > fileSize)
        return Refusal{LoadFailure::Damaged, Text::tr("It ends too early.")};
    if (b.matches(12, "VP8X")) {
        if (!b.has(20, 10))
            return Refusal{LoadFailure::Damaged, Text::tr("It ends too early.")};
        h.width = 1 + std::int64_t(b.le24(24));
        h.height = 1 + std::int64_t(b.le24(27));
    } else if (b.matches(12, "VP8L")) {
        if (!b.has(20, 5))
            return Refusal{LoadFailure::Damaged, Text::tr("It ends too early.")};
        if (b.u8(20) != 0x2F)
            return *damaged();
        const std::uint32_t bits = b.le32(21);
        h.width = 1 + (bits & 0x3FFF);
        h.height = 1 + ((bits >> 14) & 0x3FFF);
    } else if (b.matches(12, "VP8 ")) {
        if (!b.has(20, 10))
            return Refusal{LoadFailure::Damaged, Text::tr("It ends too early.")};
        if (!b.matches(23, "\x9D\x01\x2A"sv))
            return *damaged();
        h.width = b.le16(26) & 0x3FFF;
        h.height = b.le16(28) & 0x3FFF;
    } else {
        return *damaged();
    }
    return h;
}

// ---------------------------------------------------------------------------
// Deciding the format from the content.

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n"sv;

// Picture formats we know by their first bytes but do not read.
struct Signature {
    qsizetype at;
    std::string_view bytes;
    const char* name;
};
const Signature kOtherPictures[] = {
    {0, "II*\0"sv, "TIFF"},
    {0, "MM\0*"sv, "TIFF"},
    {0, "II+\0"sv, "TIFF"},
    {0, "MM\0+"sv, "TIFF"},
    {0, "icns"sv, QT_TRANSLATE_NOOP("PictureFormat", "Apple icon")},
    {0, "\x8AMNG\r\n\x1A\n"sv, "MNG"},
    {0, "\x8BJNG\r\n\x1A\n"sv, "JNG"},
    {0, "8BPS"sv, "Photoshop"},
    {0, "gimp xcf"sv, "GIMP"},
    {0, "qoif"sv, "QOI"},
    {0, "DDS "sv, QT_TRANSLATE_NOOP("PictureFormat", "DirectDraw surface")},
    {0, "\x76\x2F\x31\x01"sv, "OpenEXR"},
    {0, "#?RADIANCE"sv, "Radiance HDR"},
    {0, "#?RGBE"sv, "Radiance HDR"},
    {0, "\xFF\x0A"sv, "JPEG XL"},
    {0, "\0\0\0\x0CJXL \r\n\x87\n"sv, "JPEG XL"},
    {0, "\0\0\0\x0CjP  \r\n\x87\n"sv, "JPEG 2000"},
    {0, "\xFF\x4F\xFF\x51"sv, "JPEG 2000"},
    {0, "farbfeld"sv, "farbfeld"},
    {0, "\x59\xA6\x6A\x95"sv, QT_TRANSLATE_NOOP("PictureFormat", "Sun raster")},
    {0, "/* XPM"sv, "XPM"},
    {0, "! XPM2"sv, "XPM"},
    {4, "idsc"sv, "QuickTime"},
    {4, "idat"sv, "QuickTime"},
};

// The ISO media file brands of still pictures.
const std::string_view kPictureBrands[] = {"avif"sv, "avis"sv, "heic"sv, "heix"sv, "heim"sv, "heis"sv,
                                           "hevc"sv, "hevx"sv, "mif1"sv, "msf1"sv, "jxl "sv};

bool isSpace(unsigned c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// TGA has no signature: its header is recognised by values that few other
// files begin with, or by the footer of version 2.
bool looksLikeTga(const Bytes& b, bool whole)
{
    if (whole && b.size() >= 26 && b.matches(b.size() - 18, "TRUEVISION-XFILE.\0"sv))
        return true;
    if (!b.has(0, 18))
        return false;
    const unsigned colourMapType = b.u8(1);
    const unsigned imageType = b.u8(2);
    const unsigned depth = b.u8(16);
    const bool knownType = imageType == 1 || imageType == 2 || imageType == 3 || imageType == 9
                           || imageType == 10 || imageType == 11 || imageType == 32 || imageType == 33;
    const bool knownDepth = depth == 1 || depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
    return colourMapType <= 1 && knownType && knownDepth;
}

// The name of a picture format we do not read that the bytes are in, or null.
const char* otherPictureFormat(const Bytes& b, bool whole)
{
    for (const Signature& s : kOtherPictures) {
        if (b.matches(s.at, s.bytes))
            return s.name;
    }
    if (b.matches(4, "ftyp")) {
        for (std::string_view brand : kPictureBrands) {
            if (b.matches(8, brand))
                return brand == "avif" || brand == "avis" ? "AVIF" : "HEIF";
        }
    }
    if (b.matches(0, "RIFF") && b.matches(8, "ACON"))
        return QT_TRANSLATE_NOOP("PictureFormat", "animated cursor");
    if (b.has(0, 6) && b.u8(0) == 0 && b.u8(1) == 0 && (b.u8(2) == 1 || b.u8(2) == 2) && b.u8(3) == 0
        && b.le16(4) > 0)
        return b.u8(2) == 1 ? QT_TRANSLATE_NOOP("PictureFormat", "Windows icon") : QT_TRANSLATE_NOOP("PictureFormat", "Windows cursor");
    // OS/2 bitmap arrays, icons and pointers: BMP relatives Qt does not read.
    if (b.has(0, 16)
        && (b.matches(0, "BA") || b.matches(0, "CI") || b.matches(0, "CP") || b.matches(0, "IC")
            || b.matches(0, "PT"))
        && (b.matches(14, "BM") || b.matches(14, "CI") || b.matches(14, "CP") || b.matches(14, "IC")
            || b.matches(14, "PT") || b.le32(14) == 12 || b.le32(14) == 40 || b.le32(14) == 64))
        return QT_TRANSLATE_NOOP("PictureFormat", "OS/2 bitmap");
    // Netpbm: "P1" to "P7" (or "PF", "Pf") and white space or a comment.
    if (b.has(0, 3) && b.u8(0) == 'P' && (isSpace(b.u8(2)) || b.u8(2) == '#')
        && ((b.u8(1) >= '1' && b.u8(1) <= '7') || b.u8(1) == 'F' || b.u8(1) == 'f'))
        return "Netpbm";
    if (b.has(0, 4) && b.u8(0) == 0x0A && b.u8(1) <= 5 && b.u8(1) != 1 && b.u8(2) == 1
        && (b.u8(3) == 1 || b.u8(3) == 2 || b.u8(3) == 4 || b.u8(3) == 8))
        return "PCX";

    // Text formats, after white space.
    qsizetype text = 0;
    while (b.has(text, 1) && isSpace(b.u8(text)) && text < 256)
        ++text;
    if (b.matches(text, "/* XPM"))
        return "XPM";
    if (b.matches(text, "#define ") && (b.findWithin(text, 256, "_width") || b.findWithin(text, 256, "0x")))
        return "XBM";
    if (b.matches(text, "<svg") || ((b.matches(text, "<?xml") || b.matches(text, "<!DOCTYPE"))
                                    && b.findWithin(text, 4096, "<svg")))
        return "SVG";
    return looksLikeTga(b, whole) ? "TGA" : nullptr;
}

} // namespace

const char* qtFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return "jpeg";
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Gif:
        return "gif";
    case PictureFormat::Bmp:
        return "bmp";
    case PictureFormat::Webp:
        return "webp";
    }
    return "";
}

const char* formatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return "JPEG";
    case PictureFormat::Png:
        return "PNG";
    case PictureFormat::Gif:
        return "GIF";
    case PictureFormat::Bmp:
        return "BMP";
    case PictureFormat::Webp:
        return "WebP";
    }
    return "";
}

std::optional<Refusal> checkPixels(std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0)
        return damaged(Text::tr("Its header gives it no size."));
    if (width * height > kMaxPicturePixels)
        return refusal(LoadFailure::TooLarge,
                       Text::tr("It is %1 × %2 pixels; pictures of up to %3 megapixels can be imported.")
                           .arg(width)
                           .arg(height)
                           .arg(kMaxPicturePixels >> 20));
    return {};
}

std::variant<PictureHeader, Refusal> readHeader(const QByteArray& head, std::int64_t fileSize)
{
    const Bytes b(head);
    const bool whole = fileSize <= head.size();
    if (b.size() == 0)
        return Refusal{LoadFailure::NotAPicture, Text::tr("It is empty.")};
    SizeOrRefusal read = Refusal{LoadFailure::NotAPicture, {}};
    // libjpeg needs only the start-of-image marker and skips stray bytes
    // after it, as some writers leave.
    if (b.matches(0, "\xFF\xD8"sv)) {
        read = jpegHeader(b);
    } else if (b.matches(0, kPngSignature)) {
        read = pngHeader(b);
    } else if (b.matches(0, "GIF87a") || b.matches(0, "GIF89a")) {
        read = gifHeader(b);
    } else if (b.matches(0, "RIFF") && b.matches(8, "WEBP")) {
        read = webpHeader(b, fileSize);
    } else if (b.matches(0, "BM") && b.has(0, 18)
               && (b.le32(6) == 0 || [&] {
                      // "BM" alone starts too many files; a BMP also has zeros
                      // in the reserved words of its file header, or a known
                      // info header size.
                      const std::uint32_t s = b.le32(14);
                      return s == 12 || s == 16 || s == 40 || s == 52 || s == 56 || s == 64 || s == 108 || s == 124;
                  }())) {
        read = bmpHeader(b);
    } else {
        // A PNG signature with a byte or two changed (by a transfer in text
        // mode, say) is a PNG file damaged, not some other file.
        if (b.has(0, 8)) {
            int same = 0;
            for (qsizetype i = 0; i < 8; ++i)
                same += b.u8(i) == static_cast<unsigned char>(kPngSignature[std::size_t(i)]);
            if (same >= 6 || b.matches(1, "PNG"))
                return Refusal{LoadFailure::Damaged,
                               Text::tr("It looks like a PNG file whose first bytes are damaged.")};
        }
        if (const char* other = otherPictureFormat(b, whole))
            return Refusal{LoadFailure::UnsupportedFormat,
                           Text::tr("It is a picture in %1 format; JPEG, PNG, GIF, BMP and WebP "
                                          "pictures can be imported.")
                               .arg(QCoreApplication::translate("PictureFormat", other))};
        return Refusal{LoadFailure::NotAPicture, {}};
    }
    if (auto* refused = std::get_if<Refusal>(&read))
        return *refused;
    const PictureHeader h = std::get<PictureHeader>(read);
    if (h.width != 0 || h.height != 0 || h.format == PictureFormat::Bmp || h.format == PictureFormat::Png) {
        if (auto refused = checkPixels(h.width, h.height))
            return *refused;
    }
    return h;
}

} // namespace platform
