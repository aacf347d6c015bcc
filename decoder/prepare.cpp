#include "decoder/prepare.h"

#include <QCoreApplication>

#include <zlib.h>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include <array>
#include <cstring>
#include <string_view>

namespace decoder {

using platform::Bytes;
using platform::LoadFailure;
using platform::Refusal;
using namespace std::string_view_literals;

namespace {

// Why a picture is refused, in the program's translations.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Decoder)
};

using Check = std::optional<Refusal>;

Check refusal(LoadFailure failure, const QString& detail = {})
{
    return Refusal{failure, detail};
}

Check endsEarly()
{
    return refusal(LoadFailure::Damaged, Text::tr("It ends too early."));
}

Check damaged(const QString& detail = {})
{
    return refusal(LoadFailure::Damaged, detail);
}

using platform::checkPixels;

// ---------------------------------------------------------------------------
// PNG.

// The bytes the filtered rows of the picture take once inflated: a filter
// byte and the packed samples per row, per interlace pass.
std::int64_t pngRawBytes(std::int64_t width, std::int64_t height, unsigned colourType, unsigned depth,
                         bool interlaced)
{
    const unsigned channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const std::int64_t bitsPerPixel = std::int64_t(channels) * depth;
    auto rows = [&](std::int64_t w, std::int64_t h) { return w > 0 && h > 0 ? h * (1 + (w * bitsPerPixel + 7) / 8) : 0; };
    if (!interlaced)
        return rows(width, height);
    // Adam7: the start and step of each pass, across and down.
    constexpr int kPasses[7][4] = {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4},
                                   {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};
    std::int64_t total = 0;
    for (const auto& p : kPasses)
        total += rows((width - p[0] + p[1] - 1) / p[1], (height - p[2] + p[3] - 1) / p[3]);
    return total;
}

// Pictures whose rows inflate to no more than this are checked for image data
// that inflates to far more: the check inflates the data once more, which
// costs about 40 ms here, and a large picture's data could not hide a bomb
// worth the time anyway (the CPU limit ends it).
constexpr std::int64_t kInflateCheckBytes = std::int64_t(64) << 20;

// Whether the image data (the IDAT chunks' contents, in order) inflates to
// more than limit bytes.
bool inflatesBeyond(const std::vector<std::pair<const unsigned char*, qsizetype>>& data, std::int64_t limit)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    std::array<unsigned char, 64 * 1024> out;
    std::int64_t produced = 0;
    bool beyond = false;
    for (const auto& [bytes, length] : data) {
        z.next_in = const_cast<Bytef*>(bytes);
        z.avail_in = uInt(length);
        int status = Z_OK;
        while (z.avail_in > 0 && status == Z_OK) {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            status = inflate(&z, Z_NO_FLUSH);
            produced += std::int64_t(out.size() - z.avail_out);
            if (produced > limit) {
                beyond = true;
                break;
            }
        }
        if (beyond || status != Z_OK)
            break;
    }
    inflateEnd(&z);
    return beyond;
}

// Chunks kept for decoding: the critical ones (an upper-case first letter)
// and those that change the pixels. Text, time, EXIF and the rest go: Qt
// would keep the text with the picture, and a file can carry gigabytes of it.
bool keepPngChunk(std::string_view type)
{
    if (!(type[0] & 0x20))
        return true;
    return type == "tRNS" || type == "gAMA" || type == "cHRM" || type == "sRGB" || type == "iCCP" || type == "sBIT";
}

// The end chunk, as libpng wants to find it after the image data.
constexpr char kPngEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', '\xAE', 'B', '`', '\x82'};

// The file as libpng will read it, rewritten in place (it may be most of the
// 256 MB the decoder takes, and a copy would not fit in its memory beside the
// picture):
//   1. the chunks up to the end of the image data are walked; a chunk cut
//      short there is a file cut short;
//   2. chunks that cost memory and change no pixel are dropped;
//   3. once the image data has ended, all the pixels are there: what follows
//      (an end chunk cut short or with a bad checksum, stray bytes, text) is
//      only looked through for an EXIF orientation, and replaced by a good
//      end chunk;
//   4. image data that inflates to far more than the rows need is refused.
std::variant<Prepared, Refusal> preparePng(QByteArray& bytes)
{
    const Bytes b(bytes);
    Prepared prepared;
    struct Chunk {
        qsizetype at;
        qsizetype length; // with its length, type and checksum
    };
    std::vector<Chunk> kept;
    std::vector<std::pair<const unsigned char*, qsizetype>> imageData;
    bool changed = false;
    qsizetype at = 8;
    for (;;) {
        const bool whole = b.has(at, 12) && b.be32(at) <= 0x7FFFFFFFu && b.has(at, 12 + qsizetype(b.be32(at)));
        const bool isData = b.matches(at + 4, "IDAT");
        if (!imageData.empty() && !isData)
            break; // step 3
        if (at == b.size())
            break; // every chunk whole, but no end chunk: libpng wants one
        if (b.has(at, 4) && b.be32(at) > 0x7FFFFFFFu)
            return *damaged();
        if (!whole)
            return *endsEarly();
        const qsizetype length = qsizetype(b.be32(at));
        const std::string_view type(reinterpret_cast<const char*>(b.data() + at + 4), 4);
        if (type == "eXIf")
            prepared.orientation = exifOrientation(bytes.mid(at + 8, length));
        if (isData)
            imageData.emplace_back(b.data() + at + 8, length);
        if (keepPngChunk(type))
            kept.push_back({at, 12 + length});
        else
            changed = true;
        at += 12 + length;
        if (type == "IEND")
            break; // an end before any image data: libpng tells
    }
    const qsizetype tail = at;
    if (!imageData.empty()) {
        for (qsizetype next = at; b.has(next, 12) && b.has(next, 12 + qsizetype(b.be32(next)));) {
            const qsizetype length = qsizetype(b.be32(next));
            if (b.matches(next + 4, "eXIf"))
                prepared.orientation = exifOrientation(bytes.mid(next + 8, length));
            if (b.matches(next + 4, "IEND"))
                break;
            next += 12 + length;
        }
        const bool goodEnd = b.size() - tail == 12 && std::memcmp(b.data() + tail, kPngEnd, 12) == 0;
        changed = changed || !goodEnd;
    }

    const std::int64_t raw = pngRawBytes(b.be32(16), b.be32(20), b.u8(25), b.u8(24), b.u8(28) == 1);
    // Slack for encoders that flush a little more than the rows.
    if (raw <= kInflateCheckBytes && inflatesBeyond(imageData, raw + raw / 8 + 4096))
        return *damaged(Text::tr("Its picture data unpacks to far more than its size needs."));
    if (changed) {
        // Kept chunks only move towards the start, so each move reads bytes
        // not yet written over.
        char* data = bytes.data();
        qsizetype to = 8;
        for (const Chunk& c : kept) {
            std::memmove(data + to, data + c.at, std::size_t(c.length));
            to += c.length;
        }
        bytes.truncate(to);
        bytes.append(kPngEnd, 12);
    }
    return prepared;
}

// ---------------------------------------------------------------------------
// JPEG.

// A progressive JPEG is decoded one scan at a time, each a pass over all its
// blocks, so scans times pixels is what decoding costs. A photo has about ten
// scans; libjpeg accepts any number. This budget allows 16 scans at the
// largest size and more for smaller pictures; each scan also has a cost of
// its own, counted as that of a 256 x 256 picture. At 8192 x 8192, 16 scans
// of noise take 5 s of CPU here, under what the CPU limit leaves for the
// slowest PNG (platform::decoderCpuSeconds); 30 took 9.7 s.
constexpr std::int64_t kJpegScanPixelBudget = platform::kMaxPicturePixels * 16;
constexpr std::int64_t kJpegScanFloor = 256 * 256;
// Colour profiles are split over APP2 segments; more than this of them is no
// profile.
constexpr qsizetype kMaxJpegProfileBytes = 4 << 20;

// Whether libjpeg runs out of data inside a scan of the file, which has no
// end marker: it then calls the picture good and fills the rest with grey,
// and Qt's reader does not tell. A file with all its data and only the end
// marker missing runs out only where it looks for the marker.
struct JpegWatch {
    jpeg_error_mgr manager;
    std::jmp_buf failed;
    bool dataCut = false;
};

[[noreturn]] void jpegFailed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegWatch*>(info->err)->failed, 1);
}

void jpegMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_HIT_MARKER)
        reinterpret_cast<JpegWatch*>(info->err)->dataCut = true;
}

bool jpegDataCut(const QByteArray& bytes)
{
    jpeg_decompress_struct info{};
    JpegWatch watch;
    info.err = jpeg_std_error(&watch.manager);
    watch.manager.error_exit = jpegFailed;
    watch.manager.emit_message = jpegMessage;
    jpeg_create_decompress(&info);
    if (setjmp(watch.failed)) {
        jpeg_destroy_decompress(&info);
        return watch.dataCut;
    }
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * JDIMENSION(info.output_components), 1);
    while (!watch.dataCut && info.output_scanline < info.output_height)
        jpeg_read_scanlines(&info, row, 1);
    const bool cut = watch.dataCut;
    jpeg_destroy_decompress(&info);
    return cut;
}

// Rewrites the file as libjpeg will read it: comments, XMP and the other
// application segments that Qt keeps with the picture go, and a file whose
// data is there but whose end marker is not gets one.
std::variant<Prepared, Refusal> prepareJpeg(QByteArray& bytes)
{
    const Bytes b(bytes);
    QByteArray out("\xFF\xD8");
    bool changed = false;
    bool sawExif = false;
    qsizetype profileBytes = 0;
    std::int64_t pixels = 0;
    std::int64_t scans = 0;
    qsizetype at = 2;
    for (;;) {
        // libjpeg skips stray bytes before a marker and any number of 0xFF fill bytes.
        at = b.find(at, 0xFF);
        while (at >= 0 && b.has(at, 1) && b.u8(at) == 0xFF)
            ++at;
        if (at < 0 || !b.has(at, 1)) {
            if (jpegDataCut(bytes))
                return *endsEarly();
            out += "\xFF\xD9";
            changed = true;
            break;
        }
        const unsigned marker = b.u8(at++);
        if (marker == 0xD9) { // end of image
            out += "\xFF\xD9";
            changed = changed || at != b.size();
            break;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            out += char(0xFF);
            out += char(marker);
            continue; // markers without a segment
        }
        if (!b.has(at, 2))
            return *endsEarly();
        const qsizetype length = qsizetype(b.be16(at));
        if (length < 2)
            return *damaged();
        if (!b.has(at, length))
            return *endsEarly();
        bool keep = true;
        if (marker == 0xFE) {
            keep = false; // a comment
        } else if (marker == 0xE1) {
            keep = !sawExif && b.matches(at + 2, "Exif\0\0"sv);
            sawExif = sawExif || keep;
        } else if (marker == 0xE2) {
            keep = b.matches(at + 2, "ICC_PROFILE\0"sv) && (profileBytes += length) <= kMaxJpegProfileBytes;
        } else if (marker >= 0xE3 && marker <= 0xEF) {
            keep = marker == 0xEE; // Adobe's says how the colours are coded
        }
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
                                  && marker != 0xCC;
        if (startOfFrame && pixels == 0 && length >= 8)
            pixels = std::int64_t(b.be16(at + 5)) * b.be16(at + 3);
        if (keep) {
            out += char(0xFF);
            out += char(marker);
            out.append(bytes.constData() + at, length);
        } else {
            changed = true;
        }
        at += length;
        if (marker == 0xDA) {
            ++scans;
            if (scans * std::max<std::int64_t>(pixels, kJpegScanFloor) > kJpegScanPixelBudget)
                return *damaged(Text::tr("It repeats its picture data far more often than a picture needs."));
            // Entropy-coded data runs to the next marker; 0xFF 0x00 is a
            // stuffed byte and 0xFF 0xD0 to 0xD7 are restart markers within it.
            const qsizetype dataStart = at;
            for (;;) {
                at = b.find(at, 0xFF);
                if (at < 0 || !b.has(at, 2)) {
                    at = b.size();
                    break;
                }
                const unsigned next = b.u8(at + 1);
                if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
                    at += 2;
                else if (next == 0xFF)
                    at += 1;
                else
                    break;
            }
            out.append(bytes.constData() + dataStart, at - dataStart);
        }
    }
    if (changed)
        bytes = std::move(out);
    return Prepared{};
}

// ---------------------------------------------------------------------------
// GIF.

// The position after a chain of GIF data sub-blocks and its terminator, or -1
// where the chain runs past the end.
qsizetype skipGifSubBlocks(const Bytes& b, qsizetype at)
{
    for (;;) {
        if (!b.has(at, 1))
            return -1;
        const unsigned length = b.u8(at);
        at += 1 + qsizetype(length);
        if (length == 0)
            return at;
    }
}

// The number of pixels the LZW-coded sub-blocks of a GIF frame from at unpack
// to, counted as Qt's decoder unpacks them but without writing any: each code
// stands for a string of table entries, and only the string lengths are kept.
// Counting stops at the end code, at the end of the sub-blocks, or once the
// count passes limit. Returns -1 where the sub-blocks run past the end of the
// file.
std::int64_t gifFramePixels(const Bytes& b, qsizetype at, unsigned minimumCodeSize, std::int64_t limit)
{
    constexpr int kMaxCodes = 1 << 12;
    std::uint16_t length[kMaxCodes]; // of the string each table entry stands for
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    int codeSize = int(minimumCodeSize) + 1;
    int nextCode = clearCode + 2;
    int nextCodeLimit = 2 * clearCode;
    bool first = true;
    int previousLength = 0; // of the string the previous code stood for
    auto stringLength = [&](int code) { return code >= clearCode + 2 ? int(length[code]) : 1; };

    std::int64_t pixels = 0;
    std::uint32_t bits = 0;
    int bitCount = 0;
    bool ended = false;
    for (;;) {
        if (!b.has(at, 1))
            return -1;
        const unsigned blockLength = b.u8(at++);
        if (blockLength == 0)
            return pixels;
        if (!b.has(at, blockLength))
            return -1;
        for (unsigned i = 0; i < blockLength && !ended; ++i) {
            bits |= std::uint32_t(b.u8(at + i)) << bitCount;
            bitCount += 8;
            while (bitCount >= codeSize && !ended) {
                const int code = int(bits & ((1u << codeSize) - 1));
                bits >>= codeSize;
                bitCount -= codeSize;
                if (code == clearCode) {
                    if (!first) {
                        codeSize = int(minimumCodeSize) + 1;
                        nextCode = clearCode + 2;
                        nextCodeLimit = 2 * clearCode;
                    }
                    first = true;
                } else if (code == endCode) {
                    ended = true;
                } else if (first) {
                    pixels += 1;
                    previousLength = 1;
                    first = false;
                } else {
                    // A code not yet in the table stands for the previous
                    // string and one more pixel. Each code adds an entry: the
                    // previous string and one more pixel.
                    const int emitted = code < nextCode ? stringLength(code) : previousLength + 1;
                    if (nextCode < kMaxCodes) {
                        length[nextCode] = std::uint16_t(qMin(previousLength + 1, kMaxCodes));
                        ++nextCode;
                        if (nextCode >= nextCodeLimit && nextCodeLimit < kMaxCodes) {
                            nextCodeLimit *= 2;
                            ++codeSize;
                        }
                    }
                    previousLength = emitted;
                    pixels += emitted;
                }
                if (pixels > limit)
                    ended = true;
            }
        }
        if (ended && pixels > limit)
            return pixels;
        at += blockLength;
    }
}

// GIF: Qt's decoder draws the first frame into a canvas the size of the
// logical screen (or, on a side where the screen is 0, of the frame's extent)
// whatever the size of the frame, so a 1 x 1 frame on a 65535 x 65535 screen
// asks for 16 GB. QImageReader::size() does not tell this: it disbelieves such
// screens and reports the frame. So the canvas is worked out here from the
// header and the first image descriptor.
//
// The time the decoder takes goes with the pixels its data unpacks to, not
// with the frame's size: it goes on unpacking past the frame's last pixel to
// the end of the data, and LZW can pack 3839 pixels into 12 bits, so a 1 MB
// file of such codes keeps it busy for 15 seconds. Those pixels are counted
// here first. Only the first frame is read; it must be complete.
Check checkGif(const Bytes& b)
{
    if (!b.has(0, 13))
        return endsEarly();
    const int screenWidth = int(b.le16(6));
    const int screenHeight = int(b.le16(8));
    qsizetype at = 13;
    if (b.u8(10) & 0x80)
        at += 3 * (qsizetype(2) << (b.u8(10) & 7)); // global colour table
    for (;;) {
        if (!b.has(at, 1))
            return endsEarly();
        const unsigned introducer = b.u8(at++);
        if (introducer == 0x21) { // extension: label, then sub-blocks
            at = skipGifSubBlocks(b, at + 1);
            if (at < 0)
                return endsEarly();
        } else if (introducer == 0x2C) { // image descriptor
            if (!b.has(at, 9))
                return endsEarly();
            const int left = int(b.le16(at));
            const int top = int(b.le16(at + 2));
            const int width = int(b.le16(at + 4));
            const int height = int(b.le16(at + 6));
            const unsigned flags = b.u8(at + 8);
            at += 9;
            if (flags & 0x80)
                at += 3 * (qsizetype(2) << (flags & 7)); // local colour table
            const int canvasWidth = screenWidth > 0 ? screenWidth : left + width;
            const int canvasHeight = screenHeight > 0 ? screenHeight : top + height;
            if (auto refused = checkPixels(canvasWidth, canvasHeight))
                return refused;
            if (!b.has(at, 1))
                return endsEarly();
            const unsigned minimumCodeSize = b.u8(at);
            if (minimumCodeSize > 12) // as Qt's decoder
                return damaged();
            const std::int64_t pixels = gifFramePixels(b, at + 1, minimumCodeSize, platform::kMaxPicturePixels);
            if (pixels < 0)
                return endsEarly();
            if (pixels > platform::kMaxPicturePixels)
                return damaged(Text::tr("Its data unpacks to far more pixels than its size."));
            return {};
        } else if (introducer == 0x3B) {
            return damaged(Text::tr("It contains no picture."));
        } else {
            return damaged();
        }
    }
}

// ---------------------------------------------------------------------------
// BMP.

// Uncompressed rows must all be in the file: Qt leaves rows it cannot read as
// they were allocated and calls the picture good. Run-length coded pictures
// may leave pixels unset by design (a jump, an early end).
std::variant<Prepared, Refusal> prepareBmp(const QByteArray& bytes)
{
    const Bytes b(bytes);
    const std::uint32_t headerSize = b.le32(14);
    Prepared prepared;
    std::int64_t width = 0;
    std::int64_t rows = 0;
    unsigned bitCount = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) {
        width = std::int16_t(b.le16(18));
        rows = std::int16_t(b.le16(20));
        bitCount = b.le16(24);
    } else {
        width = std::int32_t(b.le32(18));
        rows = std::int32_t(b.le32(22));
        bitCount = b.le16(28);
        compression = b.le32(30);
    }
    rows = rows < 0 ? -rows : rows;
    prepared.mayLeavePixelsUnset = compression == 1 || compression == 2;
    const bool uncompressed = compression == 0 || compression == 3;
    const bool knownDepth = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24
                            || bitCount == 32;
    if (uncompressed && knownDepth) {
        const std::int64_t rowBits = width * bitCount;
        const std::int64_t stride = (rowBits + 31) / 32 * 4;
        // A bogus offset that points into the headers is skipped by Qt, which
        // then reads on from where the headers end; the last row may lack its
        // padding.
        const std::int64_t headersEnd = 14 + std::int64_t(headerSize);
        const std::int64_t start = std::max<std::int64_t>(b.le32(10), headersEnd);
        if (start + stride * (rows - 1) + (rowBits + 7) / 8 > b.size())
            return *endsEarly();
    }
    return prepared;
}

// ---------------------------------------------------------------------------
// WebP: the chunks after the first. An animation's first frame may cover only
// part of the canvas, and the rest is left as allocated.
std::variant<Prepared, Refusal> prepareWebp(const QByteArray& bytes)
{
    const Bytes b(bytes);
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

} // namespace

int exifOrientation(const QByteArray& exif)
{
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
        const qsizetype entry = ifd + 2 + qsizetype(i) * 12;
        if (!b.has(entry, 12))
            return 1;
        if (u16(entry) == 0x0112 && u16(entry + 2) == 3) {
            const unsigned value = u16(entry + 8);
            return value >= 1 && value <= 8 ? int(value) : 1;
        }
    }
    return 1;
}

std::variant<Prepared, Refusal> prepare(platform::PictureFormat format, QByteArray& bytes)
{
    switch (format) {
    case platform::PictureFormat::Png:
        return preparePng(bytes);
    case platform::PictureFormat::Jpeg:
        return prepareJpeg(bytes);
    case platform::PictureFormat::Gif:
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
