#include "platform/qt/picture_loader.h"

#include "platform/qt/qt_pixels.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QLocale>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <variant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

struct Refusal {
    LoadFailure failure;
    QString detail; // a sentence after describe(failure), or empty
};

using Check = std::optional<Refusal>;

Check refusal(LoadFailure failure, const QString& detail = {})
{
    return Refusal{failure, detail};
}

Check endsEarly()
{
    return refusal(LoadFailure::Damaged, QStringLiteral("It ends too early."));
}

Check damaged(const QString& detail = {})
{
    return refusal(LoadFailure::Damaged, detail);
}

Check unsupportedKind(const char* format)
{
    return refusal(LoadFailure::UnsupportedFormat,
                   QStringLiteral("It is a kind of %1 picture that we do not read.").arg(QLatin1String(format)));
}

// Width and height as a header declares them, against the pixel limit. A side
// of 0 leaves nothing to show, and the decoders fail on it anyway.
Check checkPixels(std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0)
        return damaged(QStringLiteral("Its header gives it no size."));
    if (width * height > kMaxPicturePixels)
        return refusal(LoadFailure::TooLarge,
                       QStringLiteral("It is %1 x %2 pixels; pictures of up to %3 megapixels can be imported.")
                           .arg(width)
                           .arg(height)
                           .arg(kMaxPicturePixels >> 20));
    return {};
}

// ---------------------------------------------------------------------------
// Reading the file.

Check openFailure(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return refusal(LoadFailure::NotFound);
    case EACCES:
    case EPERM:
        return refusal(LoadFailure::NotReadable, QStringLiteral("Permission to read it is denied."));
    default:
        return refusal(LoadFailure::NotReadable,
                       QStringLiteral("The system reports: %1.").arg(QString::fromLocal8Bit(std::strerror(error))));
    }
}

Check notAnOrdinaryFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return refusal(LoadFailure::NotReadable, QStringLiteral("It is a folder."));
    return refusal(LoadFailure::NotReadable, QStringLiteral("It is a device, pipe or socket, not an ordinary file."));
}

Check fileTooLarge(std::int64_t bytes)
{
    const QLocale locale;
    return refusal(LoadFailure::TooLarge,
                   QStringLiteral("The file is %1; files of up to %2 can be imported.")
                       .arg(locale.formattedDataSize(bytes, 0, QLocale::DataSizeTraditionalFormat),
                            locale.formattedDataSize(kMaxPictureFileBytes, 0, QLocale::DataSizeTraditionalFormat)));
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { ::close(m_fd); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// The whole file, if it is an ordinary file of at most kMaxPictureFileBytes.
std::variant<QByteArray, Refusal> readFile(const QString& path)
{
    if (path.isEmpty())
        return *refusal(LoadFailure::NotFound);
    const QByteArray name = QFile::encodeName(path);

    // A look before opening keeps devices from being opened at all (opening
    // some has effects of its own). The decision that counts is taken again
    // on the open descriptor, so a file swapped in between changes nothing.
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return *openFailure(errno);
    if (!S_ISREG(info.st_mode))
        return *notAnOrdinaryFile(info.st_mode);

    // O_NONBLOCK: should a pipe have been swapped in after the look, opening
    // it does not wait for a writer.
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return *openFailure(errno);
    const Descriptor file(fd);
    if (::fstat(file.fd(), &info) != 0)
        return *openFailure(errno);
    if (!S_ISREG(info.st_mode))
        return *notAnOrdinaryFile(info.st_mode);
    if (info.st_size > kMaxPictureFileBytes)
        return *fileTooLarge(info.st_size);

    // Read to the end whatever the size said: some ordinary files report 0
    // (those under /proc), and a file may grow while it is read.
    QByteArray bytes;
    qsizetype used = 0;
    constexpr qsizetype kFirstChunk = 64 * 1024;
    bytes.resize(qBound<qsizetype>(kFirstChunk, qsizetype(info.st_size) + 1, kMaxPictureFileBytes + 1));
    for (;;) {
        if (used == bytes.size()) {
            if (used > kMaxPictureFileBytes)
                return *fileTooLarge(used);
            bytes.resize(qMin<qsizetype>(used * 2, kMaxPictureFileBytes + 1));
        }
        const ssize_t got = ::read(file.fd(), bytes.data() + used, std::size_t(bytes.size() - used));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return *openFailure(errno);
        }
        if (got == 0)
            break;
        used += got;
    }
    if (used > kMaxPictureFileBytes)
        return *fileTooLarge(used);
    bytes.truncate(used);
    return bytes;
}

// ---------------------------------------------------------------------------
// Byte access with bounds. Callers ask has() before they read.

class Bytes {
public:
    explicit Bytes(const QByteArray& bytes)
        : m_data(reinterpret_cast<const unsigned char*>(bytes.constData())), m_size(bytes.size())
    {
    }
    qsizetype size() const { return m_size; }
    bool has(qsizetype at, qsizetype count) const
    {
        return at >= 0 && count >= 0 && at <= m_size && count <= m_size - at;
    }
    unsigned u8(qsizetype at) const { return m_data[at]; }
    unsigned le16(qsizetype at) const { return u8(at) | u8(at + 1) << 8; }
    unsigned be16(qsizetype at) const { return u8(at) << 8 | u8(at + 1); }
    std::uint32_t le24(qsizetype at) const { return le16(at) | std::uint32_t(u8(at + 2)) << 16; }
    std::uint32_t le32(qsizetype at) const { return le16(at) | std::uint32_t(le16(at + 2)) << 16; }
    std::uint32_t be32(qsizetype at) const { return std::uint32_t(be16(at)) << 16 | be16(at + 2); }
    bool matches(qsizetype at, std::string_view text) const
    {
        return has(at, qsizetype(text.size())) && std::memcmp(m_data + at, text.data(), text.size()) == 0;
    }
    // Whether text occurs in the count bytes from at (or up to the end).
    bool findWithin(qsizetype at, qsizetype count, std::string_view text) const
    {
        if (!has(at, 0))
            return false;
        const std::string_view window(reinterpret_cast<const char*>(m_data + at),
                                      std::size_t(qMin(count, m_size - at)));
        return window.find(text) != std::string_view::npos;
    }
    // Index of the next byte equal to value at or after at, or -1.
    qsizetype find(qsizetype at, unsigned char value) const
    {
        if (!has(at, 0))
            return -1;
        const void* hit = std::memchr(m_data + at, value, std::size_t(m_size - at));
        return hit ? static_cast<const unsigned char*>(hit) - m_data : -1;
    }

private:
    const unsigned char* m_data;
    qsizetype m_size;
};

using namespace std::string_view_literals;

// ---------------------------------------------------------------------------
// Header checks of the formats we read. Each runs in time linear in the file
// and allocates nothing; each refuses what its decoder would take too much
// memory or time over, and what is cut short.

// PNG: the IHDR chunk comes first and gives the size. Every chunk must lie
// inside the file up to IEND: a length that runs past the end is a cut or
// corrupt file, and libpng would try to read (and allocate) the whole length.
Check checkPng(const Bytes& b)
{
    if (!b.has(8, 8 + 13 + 4))
        return endsEarly();
    if (b.be32(8) != 13 || !b.matches(12, "IHDR"))
        return damaged(QStringLiteral("Its header chunk is missing."));
    const std::uint32_t width = b.be32(16);
    const std::uint32_t height = b.be32(20);
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return damaged(QStringLiteral("Its header gives an impossible size."));
    if (auto refused = checkPixels(width, height))
        return refused;
    for (qsizetype at = 8;;) {
        if (!b.has(at, 12))
            return endsEarly();
        const std::uint32_t length = b.be32(at);
        if (length > 0x7FFFFFFFu)
            return damaged();
        if (!b.has(at, 12 + qsizetype(length)))
            return endsEarly();
        if (b.matches(at + 4, "IEND"))
            return {};
        at += 12 + qsizetype(length);
    }
}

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
            const std::int64_t pixels = gifFramePixels(b, at + 1, minimumCodeSize, kMaxPicturePixels);
            if (pixels < 0)
                return endsEarly();
            if (pixels > kMaxPicturePixels)
                return damaged(QStringLiteral("Its data unpacks to far more pixels than its size."));
            return {};
        } else if (introducer == 0x3B) {
            return damaged(QStringLiteral("It contains no picture."));
        } else {
            return damaged();
        }
    }
}

// BMP: the size is in the info header, whose own size says which of the
// layouts it is. Qt reads the Windows 3 to 5 headers and the old 12-byte one;
// others it would misread. Uncompressed rows must all be in the file, as Qt
// leaves rows it cannot read as they were allocated.
Check checkBmp(const Bytes& b)
{
    if (!b.has(0, 18))
        return endsEarly();
    const std::uint32_t headerSize = b.le32(14);
    std::int64_t width = 0;
    std::int64_t height = 0;
    unsigned bitCount = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) {
        if (!b.has(0, 14 + 12))
            return endsEarly();
        width = std::int16_t(b.le16(18));
        height = std::int16_t(b.le16(20));
        bitCount = b.le16(24);
    } else if (headerSize == 40 || headerSize == 64 || headerSize == 108 || headerSize == 124) {
        if (!b.has(0, 14 + 40))
            return endsEarly();
        width = std::int32_t(b.le32(18));
        height = std::int32_t(b.le32(22));
        bitCount = b.le16(28);
        compression = b.le32(30);
    } else if (headerSize == 16 || headerSize == 52 || headerSize == 56) {
        return unsupportedKind("BMP");
    } else {
        return damaged(QStringLiteral("Its header is not that of a BMP file."));
    }
    // A negative height means rows stored top to bottom.
    if (height == INT32_MIN)
        return damaged(QStringLiteral("Its header gives an impossible size."));
    const std::int64_t rows = height < 0 ? -height : height;
    if (auto refused = checkPixels(width, rows))
        return refused;

    // 0 = uncompressed, 1 and 2 = run lengths, 3 = bit fields at 16 and 32
    // bits (Huffman-coded in OS/2 files of 1 bit); JPEG, PNG and the rest are
    // not read by Qt.
    if (compression > 3 || (compression == 3 && bitCount != 16 && bitCount != 32))
        return unsupportedKind("BMP");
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
        const std::int64_t start = qMax<std::int64_t>(b.le32(10), headersEnd);
        if (start + stride * (rows - 1) + (rowBits + 7) / 8 > b.size())
            return endsEarly();
    }
    return {};
}

// A progressive JPEG is decoded one scan at a time, each a pass over all its
// blocks, so scans times pixels is what decoding costs. A photo has about ten
// scans; libjpeg accepts any number, and a few hundred repeated 95-byte scans
// of a large picture keep it busy for minutes. This budget allows 32 scans at
// the largest size and more for smaller pictures; each scan also has a cost
// of its own, counted as that of a 256 x 256 picture.
constexpr std::int64_t kJpegScanPixelBudget = kMaxPicturePixels * 32;
constexpr std::int64_t kJpegScanFloor = 256 * 256;

// JPEG: walks the markers to the end of the image as libjpeg will. The frame
// header gives the size and the kind of coding; the file must reach its end
// marker, since libjpeg fills a cut picture with grey and calls it good.
Check checkJpeg(const Bytes& b)
{
    bool sawFrame = false;
    std::int64_t pixels = 0;
    std::int64_t scans = 0;
    qsizetype at = 2;
    for (;;) {
        // libjpeg skips stray bytes before a marker and any number of 0xFF fill bytes.
        at = b.find(at, 0xFF);
        if (at < 0)
            return endsEarly();
        while (b.has(at, 1) && b.u8(at) == 0xFF)
            ++at;
        if (!b.has(at, 1))
            return endsEarly();
        const unsigned marker = b.u8(at++);
        if (marker == 0xD9) // end of image
            break;
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue; // markers without a segment
        if (!b.has(at, 2))
            return endsEarly();
        const qsizetype length = qsizetype(b.be16(at));
        if (length < 2)
            return damaged();
        if (!b.has(at, length))
            return endsEarly();
        // Start of frame: C0 to CF but for C4 (Huffman tables), C8 and CC.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
                                  && marker != 0xCC;
        if (startOfFrame && !sawFrame) {
            if (length < 8)
                return damaged();
            // libjpeg-turbo decodes sequential and progressive 8-bit frames,
            // with Huffman or arithmetic coding; not lossless, hierarchical or
            // 12-bit ones.
            const bool decodable = marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9
                                   || marker == 0xCA;
            if (!decodable)
                return refusal(LoadFailure::UnsupportedFormat,
                               QStringLiteral("It is a lossless or hierarchical JPEG; only ordinary JPEG pictures "
                                              "can be imported."));
            if (b.u8(at + 2) != 8)
                return refusal(LoadFailure::UnsupportedFormat,
                               QStringLiteral("It has %1-bit samples; only 8-bit JPEG pictures can be imported.")
                                   .arg(b.u8(at + 2)));
            if (auto refused = checkPixels(b.be16(at + 5), b.be16(at + 3)))
                return refused;
            pixels = std::int64_t(b.be16(at + 5)) * b.be16(at + 3);
            sawFrame = true;
        }
        at += length;
        if (marker == 0xDA) {
            ++scans;
            if (scans * qMax<std::int64_t>(pixels, kJpegScanFloor) > kJpegScanPixelBudget)
                return damaged(QStringLiteral("It repeats its picture data far more often than a picture needs."));
            // Entropy-coded data runs to the next marker; 0xFF 0x00 is a
            // stuffed byte and 0xFF 0xD0 to 0xD7 are restart markers within it.
            for (;;) {
                at = b.find(at, 0xFF);
                if (at < 0 || !b.has(at, 2))
                    return endsEarly();
                const unsigned next = b.u8(at + 1);
                if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
                    at += 2;
                else if (next == 0xFF)
                    at += 1;
                else
                    break;
            }
        }
    }
    if (!sawFrame)
        return damaged(QStringLiteral("It contains no picture."));
    return {};
}

// WebP: a RIFF file whose first chunk gives the size, of the canvas (VP8X,
// extended and animated files) or of the one picture (VP8 lossy, VP8L
// lossless).
Check checkWebp(const Bytes& b)
{
    if (!b.has(0, 20))
        return endsEarly();
    if (std::int64_t(b.le32(4)) + 8 > b.size())
        return endsEarly();
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (b.matches(12, "VP8X")) {
        if (!b.has(20, 10))
            return endsEarly();
        width = 1 + std::int64_t(b.le24(24));
        height = 1 + std::int64_t(b.le24(27));
    } else if (b.matches(12, "VP8L")) {
        if (!b.has(20, 5))
            return endsEarly();
        if (b.u8(20) != 0x2F)
            return damaged();
        const std::uint32_t bits = b.le32(21);
        width = 1 + (bits & 0x3FFF);
        height = 1 + ((bits >> 14) & 0x3FFF);
    } else if (b.matches(12, "VP8 ")) {
        if (!b.has(20, 10))
            return endsEarly();
        if (!b.matches(23, "\x9D\x01\x2A"sv))
            return damaged();
        width = b.le16(26) & 0x3FFF;
        height = b.le16(28) & 0x3FFF;
    } else {
        return damaged();
    }
    return checkPixels(width, height);
}

// ---------------------------------------------------------------------------
// Deciding the format from the content.

struct ReadFormat {
    const char* qtName; // the Qt image format plugin that decodes it
    const char* name;   // for people
    Check (*check)(const Bytes&);
};

const ReadFormat kJpeg{"jpeg", "JPEG", checkJpeg};
const ReadFormat kPng{"png", "PNG", checkPng};
const ReadFormat kGif{"gif", "GIF", checkGif};
const ReadFormat kBmp{"bmp", "BMP", checkBmp};
const ReadFormat kWebp{"webp", "WebP", checkWebp};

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
    {0, "icns"sv, "Apple icon"},
    {0, "\x8AMNG\r\n\x1A\n"sv, "MNG"},
    {0, "\x8BJNG\r\n\x1A\n"sv, "JNG"},
    {0, "8BPS"sv, "Photoshop"},
    {0, "gimp xcf"sv, "GIMP"},
    {0, "qoif"sv, "QOI"},
    {0, "DDS "sv, "DirectDraw surface"},
    {0, "\x76\x2F\x31\x01"sv, "OpenEXR"},
    {0, "#?RADIANCE"sv, "Radiance HDR"},
    {0, "#?RGBE"sv, "Radiance HDR"},
    {0, "\xFF\x0A"sv, "JPEG XL"},
    {0, "\0\0\0\x0CJXL \r\n\x87\n"sv, "JPEG XL"},
    {0, "\0\0\0\x0CjP  \r\n\x87\n"sv, "JPEG 2000"},
    {0, "\xFF\x4F\xFF\x51"sv, "JPEG 2000"},
    {0, "farbfeld"sv, "farbfeld"},
    {0, "\x59\xA6\x6A\x95"sv, "Sun raster"},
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
bool looksLikeTga(const Bytes& b)
{
    if (b.size() >= 26 && b.matches(b.size() - 18, "TRUEVISION-XFILE.\0"sv))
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
const char* otherPictureFormat(const Bytes& b)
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
        return "animated cursor";
    if (b.has(0, 6) && b.u8(0) == 0 && b.u8(1) == 0 && (b.u8(2) == 1 || b.u8(2) == 2) && b.u8(3) == 0
        && b.le16(4) > 0)
        return b.u8(2) == 1 ? "Windows icon" : "Windows cursor";
    // OS/2 bitmap arrays, icons and pointers: BMP relatives Qt does not read.
    if (b.has(0, 16)
        && (b.matches(0, "BA") || b.matches(0, "CI") || b.matches(0, "CP") || b.matches(0, "IC")
            || b.matches(0, "PT"))
        && (b.matches(14, "BM") || b.matches(14, "CI") || b.matches(14, "CP") || b.matches(14, "IC")
            || b.matches(14, "PT") || b.le32(14) == 12 || b.le32(14) == 40 || b.le32(14) == 64))
        return "OS/2 bitmap";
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
    return looksLikeTga(b) ? "TGA" : nullptr;
}

struct Sniffed {
    const ReadFormat* format = nullptr; // one we read
    Check refused;                      // or why not
};

Sniffed sniff(const QByteArray& bytes)
{
    const Bytes b(bytes);
    if (b.size() == 0)
        return {nullptr, refusal(LoadFailure::NotAPicture, QStringLiteral("It is empty."))};
    // libjpeg needs only the start-of-image marker and skips stray bytes
    // after it, as some writers leave.
    if (b.matches(0, "\xFF\xD8"sv))
        return {&kJpeg, {}};
    if (b.matches(0, kPngSignature))
        return {&kPng, {}};
    if (b.matches(0, "GIF87a") || b.matches(0, "GIF89a"))
        return {&kGif, {}};
    if (b.matches(0, "RIFF") && b.matches(8, "WEBP"))
        return {&kWebp, {}};
    // "BM" alone starts too many files; a BMP also has zeros in the reserved
    // words of its file header, or a known info header size.
    if (b.matches(0, "BM") && b.has(0, 18)) {
        const std::uint32_t infoSize = b.le32(14);
        const bool knownInfo = infoSize == 12 || infoSize == 16 || infoSize == 40 || infoSize == 52
                               || infoSize == 56 || infoSize == 64 || infoSize == 108 || infoSize == 124;
        if (knownInfo || b.le32(6) == 0)
            return {&kBmp, {}};
    }
    // A PNG signature with a byte or two changed (by a transfer in text mode,
    // say) is a PNG file damaged, not some other file.
    if (b.has(0, 8)) {
        int same = 0;
        for (qsizetype i = 0; i < 8; ++i)
            same += b.u8(i) == static_cast<unsigned char>(kPngSignature[std::size_t(i)]);
        if (same >= 6 || b.matches(1, "PNG"))
            return {nullptr, damaged(QStringLiteral("It looks like a PNG file whose first bytes are damaged."))};
    }
    if (const char* other = otherPictureFormat(b))
        return {nullptr, refusal(LoadFailure::UnsupportedFormat,
                                 QStringLiteral("It is a picture in %1 format; JPEG, PNG, GIF, BMP and WebP "
                                                "pictures can be imported.")
                                     .arg(QLatin1String(other)))};
    return {nullptr, refusal(LoadFailure::NotAPicture)};
}

// ---------------------------------------------------------------------------
// Decoding.

// QImageReader's allocation limit is process-wide; a load sets it for its own
// decoding and puts the old one back.
class AllocationLimit {
public:
    explicit AllocationLimit(int megabytes) : m_previous(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(m_previous); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    int m_previous;
};

// The widest pixels a decoder allocates are 8 bytes (16-bit PNG as RGBA64),
// so a picture within the pixel limit never meets this one; it is a backstop
// for a size the headers did not tell.
constexpr int kAllocationLimitMegabytes = int(kMaxPicturePixels * 8 >> 20);

LoadResult fromCheck(const Refusal& r)
{
    LoadResult result;
    result.failure = r.failure;
    result.reason = r.detail.isEmpty() ? describe(r.failure) : describe(r.failure) + u' ' + r.detail;
    return result;
}

} // namespace

QString describe(LoadFailure failure)
{
    switch (failure) {
    case LoadFailure::NotFound:
        return QStringLiteral("The file was not found.");
    case LoadFailure::NotReadable:
        return QStringLiteral("The file cannot be read.");
    case LoadFailure::NotAPicture:
        return QStringLiteral("The file is not a picture.");
    case LoadFailure::UnsupportedFormat:
        return QStringLiteral("The picture is in a format we do not read.");
    case LoadFailure::TooLarge:
        return QStringLiteral("The picture is too large.");
    case LoadFailure::Damaged:
        return QStringLiteral("The picture is damaged or incomplete.");
    }
    return {};
}

LoadResult LoadPicture(const QString& path)
{
    auto read = readFile(path);
    if (auto* refused = std::get_if<Refusal>(&read))
        return fromCheck(*refused);
    QByteArray bytes = std::get<QByteArray>(std::move(read));

    const Sniffed sniffed = sniff(bytes);
    if (!sniffed.format)
        return fromCheck(*sniffed.refused);
    const ReadFormat& format = *sniffed.format;
    if (auto refused = format.check(Bytes(bytes)))
        return fromCheck(*refused);
    if (!QImageReader::supportedImageFormats().contains(format.qtName))
        return fromCheck(Refusal{LoadFailure::UnsupportedFormat,
                                 QStringLiteral("Support for %1 pictures is not installed.")
                                     .arg(QLatin1String(format.name))});

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const AllocationLimit limit(kAllocationLimitMegabytes);
    // The format is the one decided above, and only its plugin runs: no
    // guessing from the content, which would try every plugin there is.
    QImageReader reader(&buffer, format.qtName);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(true);
    const QSize declared = reader.size();
    if (declared.isValid()) {
        if (auto refused = checkPixels(declared.width(), declared.height()))
            return fromCheck(*refused);
    }
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return fromCheck(*damaged());
    if (auto refused = checkPixels(image.width(), image.height()))
        return fromCheck(*refused);

    LoadResult result;
    result.picture = toSurfaceFormat(image);
    if (result.picture.isNull())
        return fromCheck(Refusal{LoadFailure::TooLarge, QStringLiteral("There is not enough memory for it.")});
    return result;
}

} // namespace platform
