// LoadPicture over files the test makes at run time: good pictures of each
// format we read, and broken, lying, hostile and non-picture files, each of
// which must be refused with the right kind of failure and a reason.
#include "picture_probe.h"
#include "support/picture_files.h"

#include "platform/picture/decoder_reply.h"
#include "platform/picture/picture_loader.h"
#include "platform/picture/qt_pixels.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QLocale>
#include <QThread>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
void PrintTo(LoadFailure failure, std::ostream* out)
{
    *out << failureName(failure);
}
} // namespace platform

using platform::LoadFailure;
using platform::LoadPicture;
using platform::LoadResult;

namespace {

// The decoder program of this build.
const bool kDecoderNamed = (platform::setDecoderProgram(QStringLiteral(QUORVANE_DECODER)), true);

// ---------------------------------------------------------------------------
// Making picture bytes.

bool canWrite(const char* format)
{
    return QImageWriter::supportedImageFormats().contains(format);
}

QByteArray encode(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
    return bytes;
}

QByteArray progressiveJpeg(const QImage& image)
{
    return testing_support::progressiveJpeg(image);
}

constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kGreen = 0xFF00FF00u;
constexpr QRgb kBlue = 0xFF0000FFu;
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;

// Four flat quadrants, red, green / blue, white: a pattern that survives JPEG
// well enough to check away from the edges, and tells a mirrored or turned
// picture from the right one.
QImage quadrants(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, y < height / 2 ? (x < width / 2 ? kRed : kGreen) : (x < width / 2 ? kBlue : kWhite));
    return image;
}

using testing_support::crc32;
using testing_support::noise;
using testing_support::putBe32;

void putBe16(QByteArray& bytes, qsizetype at, unsigned v)
{
    bytes[at] = char(v >> 8);
    bytes[at + 1] = char(v);
}

void putLe32(QByteArray& bytes, qsizetype at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(v >> (8 * i));
}

void appendLe16(QByteArray& bytes, unsigned v)
{
    bytes += char(v & 0xFF);
    bytes += char(v >> 8);
}

// A PNG whose IHDR says width x height, with a valid checksum, whatever its
// picture data holds.
QByteArray pngClaiming(std::uint32_t width, std::uint32_t height)
{
    return testing_support::withPngSize(encode(quadrants(16, 16), "png"), width, height);
}

// A BMP (Qt writes the 40-byte Windows header) whose header says
// width x height.
QByteArray bmpClaiming(std::int32_t width, std::int32_t height)
{
    QByteArray bmp = encode(quadrants(16, 16), "bmp");
    putLe32(bmp, 18, std::uint32_t(width));
    putLe32(bmp, 22, std::uint32_t(height));
    return bmp;
}

// The offset of the first JPEG marker of the given kind, or -1.
qsizetype jpegMarker(const QByteArray& jpeg, unsigned marker)
{
    for (qsizetype at = 2; at + 4 <= jpeg.size();) {
        if (static_cast<unsigned char>(jpeg[at]) != 0xFF)
            return -1;
        const unsigned kind = static_cast<unsigned char>(jpeg[at + 1]);
        if (kind == marker)
            return at;
        if (kind == 0xDA) // the scan data follows: markers are not at fixed places past here
            return -1;
        at += 2 + ((static_cast<unsigned char>(jpeg[at + 2]) << 8) | static_cast<unsigned char>(jpeg[at + 3]));
    }
    return -1;
}

QByteArray jpegClaiming(unsigned width, unsigned height)
{
    QByteArray jpeg = encode(quadrants(16, 16), "jpeg");
    const qsizetype frame = jpegMarker(jpeg, 0xC0);
    EXPECT_GT(frame, 0);
    putBe16(jpeg, frame + 5, height);
    putBe16(jpeg, frame + 7, width);
    return jpeg;
}

QByteArray jpegWithRepeatedScans(int width, int height, int repeats)
{
    return testing_support::jpegWithRepeatedScans(quadrants(width, height), repeats);
}

// GIF, written by hand as Qt has no GIF writer. The LZW data uses a minimum
// code size of 7, so codes are 8 bits, one a byte, and a clear code every 100
// pixels keeps them so; colours are indexes below 128 into a global table.
struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    std::vector<unsigned char> indexes; // width x height of them
    int transparent = -1;               // the transparent index, if any
};

void appendSubBlocks(QByteArray& gif, const QByteArray& data)
{
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const qsizetype length = qMin<qsizetype>(255, data.size() - at);
        gif += char(length);
        gif += data.mid(at, length);
    }
    gif += char(0);
}

QByteArray gifHeader(int screenWidth, int screenHeight, const std::vector<QRgb>& palette)
{
    QByteArray gif("GIF89a");
    appendLe16(gif, unsigned(screenWidth));
    appendLe16(gif, unsigned(screenHeight));
    gif += char(0xF6); // a global colour table of 128 entries
    gif += char(0);    // background colour index
    gif += char(0);    // no aspect ratio
    for (std::size_t i = 0; i < 128; ++i) {
        const QRgb colour = i < palette.size() ? palette[i] : 0;
        gif += char(qRed(colour));
        gif += char(qGreen(colour));
        gif += char(qBlue(colour));
    }
    return gif;
}

void appendImageDescriptor(QByteArray& gif, const GifFrame& frame)
{
    gif += ',';
    appendLe16(gif, unsigned(frame.left));
    appendLe16(gif, unsigned(frame.top));
    appendLe16(gif, unsigned(frame.width));
    appendLe16(gif, unsigned(frame.height));
    gif += char(0); // no local colour table, not interlaced
}

QByteArray gifOf(int screenWidth, int screenHeight, const std::vector<QRgb>& palette,
                 const std::vector<GifFrame>& frames)
{
    QByteArray gif = gifHeader(screenWidth, screenHeight, palette);
    for (const GifFrame& frame : frames) {
        // Graphic control: a delay of 10 cs, and the transparent index.
        gif += "\x21\xF9\x04";
        gif += char(frame.transparent >= 0 ? 1 : 0);
        appendLe16(gif, 10);
        gif += char(frame.transparent >= 0 ? frame.transparent : 0);
        gif += char(0);
        appendImageDescriptor(gif, frame);
        gif += char(7);
        QByteArray codes;
        codes += char(128); // clear
        int sinceClear = 0;
        for (unsigned char index : frame.indexes) {
            if (sinceClear == 100) {
                codes += char(128);
                sinceClear = 0;
            }
            codes += char(index);
            ++sinceClear;
        }
        codes += char(129); // end
        appendSubBlocks(gif, codes);
    }
    gif += ';';
    return gif;
}

GifFrame solidFrame(int width, int height, unsigned char index)
{
    GifFrame frame;
    frame.width = width;
    frame.height = height;
    frame.indexes.assign(std::size_t(width * height), index);
    return frame;
}

QByteArray gifOfNoise(int width, int height)
{
    std::vector<QRgb> palette;
    for (int i = 0; i < 128; ++i)
        palette.push_back(qRgb(i * 2, 255 - i * 2, i));
    GifFrame frame = solidFrame(width, height, 0);
    std::uint32_t state = 99;
    for (unsigned char& index : frame.indexes) {
        state = state * 1664525u + 1013904223u;
        index = static_cast<unsigned char>((state >> 16) & 0x7F);
    }
    return gifOf(width, height, palette, {frame});
}

// A 1 x 1 GIF whose LZW data builds its string table up to 4095 entries of
// growing length and then repeats the longest one: each 12-bit code stands for
// 3839 pixels. Unpacking these costs Qt seconds per megabyte of them.
QByteArray gifLzwBomb(int repeats)
{
    QByteArray data;
    std::uint32_t bits = 0;
    int bitCount = 0;
    auto put = [&](unsigned code, int size) {
        bits |= code << bitCount;
        bitCount += size;
        while (bitCount >= 8) {
            data += char(bits & 0xFF);
            bits >>= 8;
            bitCount -= 8;
        }
    };
    int codeSize = 9;
    unsigned nextCode = 258;
    unsigned codeLimit = 512;
    put(256, 9); // clear
    put(0, 9);
    for (unsigned code = 258; code < 4096; ++code) {
        put(code, codeSize); // the previous string and its own first pixel
        if (++nextCode >= codeLimit && codeLimit < 4096) {
            codeLimit *= 2;
            ++codeSize;
        }
    }
    for (int i = 0; i < repeats; ++i)
        put(4095, 12);
    put(257, 12); // end
    if (bitCount > 0)
        data += char(bits & 0xFF);

    QByteArray gif("GIF89a");
    appendLe16(gif, 1);
    appendLe16(gif, 1);
    gif += QByteArray("\xF7\0\0", 3); // a global table of 256 colours
    gif += QByteArray(256 * 3, '\0');
    appendImageDescriptor(gif, solidFrame(1, 1, 0));
    gif += char(8);
    appendSubBlocks(gif, data);
    gif += ';';
    return gif;
}

// A WebP with only a lossless header claiming width x height: the header
// check refuses it before any decoder could run.
QByteArray webpClaiming(unsigned width, unsigned height)
{
    QByteArray webp("RIFF\0\0\0\0WEBPVP8L\0\0\0\0", 20);
    webp += char(0x2F);
    const std::uint32_t size = (width - 1) | (height - 1) << 14;
    webp += QByteArray(4, '\0');
    putLe32(webp, 21, size);
    webp += QByteArray(64, '\0');
    putLe32(webp, 16, std::uint32_t(webp.size() - 20));
    putLe32(webp, 4, std::uint32_t(webp.size() - 8));
    return webp;
}

// A chunk of the given type and data, with its length and checksum.
QByteArray pngChunk(const char* type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    putBe32(chunk, 0, std::uint32_t(data.size()));
    chunk += QByteArray(type, 4) + data;
    QByteArray crc(4, '\0');
    putBe32(crc, 0, crc32(chunk.constData() + 4, chunk.size() - 4));
    return chunk + crc;
}

// A PNG with a chunk put in after its header chunk.
QByteArray pngWith(const QByteArray& png, const QByteArray& chunk)
{
    QByteArray out = png;
    out.insert(8 + 25, chunk);
    return out;
}

// A PNG with chunks put in after its image data, before its end chunk.
QByteArray pngEndingWith(const QByteArray& png, const QByteArray& chunks)
{
    QByteArray out = png;
    out.insert(png.size() - 12, chunks);
    return out;
}

// A 1 x 1 grey PNG whose image data inflates to 64 MiB: the two bytes of its
// one row, and then zeros.
QByteArray pngZlibBomb()
{
    QByteArray header(13, '\0');
    putBe32(header, 0, 1);
    putBe32(header, 4, 1);
    header[8] = 8; // bits a sample; colour type 0, grey
    const QByteArray zlib = qCompress(QByteArray(64 << 20, '\0'), 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", zlib)
           + pngChunk("IEND", {});
}

// EXIF as TIFF structures it, little-endian, with one entry: the orientation.
QByteArray exifWithOrientation(unsigned orientation)
{
    QByteArray exif("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 18);
    exif += char(orientation);
    exif += QByteArray(3, '\0');
    exif += QByteArray(4, '\0'); // no next IFD
    return exif;
}

// A WebP in the extended container, with an EXIF chunk after the picture.
QByteArray webpWithExif(const QByteArray& simple, const QByteArray& exif, QSize size)
{
    QByteArray vp8x("VP8X\x0A\0\0\0\x08\0\0\0", 12); // flags: EXIF
    for (int side : {size.width() - 1, size.height() - 1})
        for (int i = 0; i < 3; ++i)
            vp8x += char(side >> (8 * i));
    QByteArray exifChunk("EXIF\0\0\0\0", 8);
    putLe32(exifChunk, 4, std::uint32_t(exif.size()));
    exifChunk += exif;
    if (exif.size() & 1)
        exifChunk += '\0';
    QByteArray webp = QByteArray("RIFF\0\0\0\0WEBP", 12) + vp8x + simple.mid(12) + exifChunk;
    putLe32(webp, 4, std::uint32_t(webp.size() - 8));
    return webp;
}

// An 8 x 8 BMP of 8-bit run lengths that sets four pixels and jumps over the
// rest: two red ones at the start of the bottom row, a jump 4 across and 4
// up, two green ones, the end of the bitmap.
QByteArray rleBmpWithDelta()
{
    const QByteArray data("\x02\x00" "\x00\x02\x04\x04" "\x02\x01" "\x00\x01", 10);
    QByteArray bmp("BM");
    auto le32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) bmp += char(v >> (8 * i)); };
    const int offset = 14 + 40 + 8;
    le32(std::uint32_t(offset + data.size()));
    le32(0);
    le32(offset);
    le32(40);
    le32(8);
    le32(8);
    appendLe16(bmp, 1);
    appendLe16(bmp, 8);
    le32(1); // 8-bit run lengths
    le32(std::uint32_t(data.size()));
    le32(2835);
    le32(2835);
    le32(2);
    le32(2);
    bmp += QByteArray("\0\0\xFF\0\0\xFF\0\0", 8); // red, green
    return bmp + data;
}

// An uncompressed 2 x 2 true-colour TGA, top row first.
QByteArray tga2x2()
{
    QByteArray tga(18, '\0');
    tga[2] = 2; // uncompressed true colour
    tga[12] = 2;
    tga[14] = 2;
    tga[16] = 24;
    tga[17] = 0x20;
    tga += QByteArray("\0\0\xFF\0\xFF\0\xFF\0\0\xFF\xFF\xFF", 12); // BGR: red, green, blue, white
    return tga;
}

QByteArray cut(const QByteArray& bytes, double fraction)
{
    return bytes.left(qsizetype(double(bytes.size()) * fraction));
}

// ---------------------------------------------------------------------------
// Checking pixels.

// The pixel expected at (x, y).
struct PixelCheck {
    int x;
    int y;
    QRgb pixel;
};

struct ImportCase {
    const char* name;
    // Writes the file into the folder (or names something else) and gives its path.
    std::function<QString(const QDir&)> make;
    std::optional<LoadFailure> failure; // none: it loads
    QSize size = {};                    // when it loads
    std::vector<PixelCheck> pixels = {};
    int tolerance = 0; // per channel, for lossy formats
    const char* needs = nullptr; // a Qt format the case cannot be made without
};

// A file of the given bytes.
std::function<QString(const QDir&)> file(const char* name, std::function<QByteArray()> bytes)
{
    return [name, bytes](const QDir& dir) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes());
        return path;
    };
}

std::function<QString(const QDir&)> existing(const char* path)
{
    return [path](const QDir&) { return QString::fromUtf8(path); };
}

// Empties a folder by the bytes of its files' names when it goes, before
// the QTemporaryDir that holds it: QDir reads a name that is not UTF-8 back
// as another one, which it then cannot remove, and would leave the folder
// behind.
class EmptiedAtEnd {
public:
    explicit EmptiedAtEnd(const QString& folder) : m_folder(QFile::encodeName(folder)) {}
    EmptiedAtEnd(const EmptiedAtEnd&) = delete;
    EmptiedAtEnd& operator=(const EmptiedAtEnd&) = delete;
    ~EmptiedAtEnd()
    {
        DIR* dir = ::opendir(m_folder.constData());
        if (!dir)
            return;
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_type != DT_DIR)
                ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
        ::closedir(dir);
    }

private:
    QByteArray m_folder;
};

const std::vector<PixelCheck> kQuadrantCorners = {{4, 4, kRed}, {43, 4, kGreen}, {4, 27, kBlue}, {43, 27, kWhite}};

const std::vector<ImportCase>& importCases()
{
    static const std::vector<ImportCase> cases = {
        // Good pictures of each format we read.
        {"JPEG", file("quadrants.jpg", [] { return encode(quadrants(48, 32), "jpeg", 95); }), {}, {48, 32},
         kQuadrantCorners, 24},
        {"progressive JPEG", file("progressive.jpg", [] { return progressiveJpeg(quadrants(48, 32)); }), {},
         {48, 32}, kQuadrantCorners, 24},
        {"PNG", file("quadrants.png", [] { return encode(quadrants(48, 32), "png"); }), {}, {48, 32},
         {{0, 0, kRed}, {47, 0, kGreen}, {0, 31, kBlue}, {47, 31, kWhite}, {23, 15, kRed}, {24, 16, kWhite}}},
        {"BMP", file("quadrants.bmp", [] { return encode(quadrants(48, 32), "bmp"); }), {}, {48, 32},
         {{0, 0, kRed}, {47, 0, kGreen}, {0, 31, kBlue}, {47, 31, kWhite}}},
        {"GIF", file("two.gif", [] {
             GifFrame frame = solidFrame(3, 2, 1);
             frame.indexes = {1, 2, 3, 3, 2, 1};
             return gifOf(3, 2, {kBlack, kRed, kGreen, kBlue}, {frame});
         }),
         {}, {3, 2},
         {{0, 0, kRed}, {1, 0, kGreen}, {2, 0, kBlue}, {0, 1, kBlue}, {1, 1, kGreen}, {2, 1, kRed}}},
        {"animated GIF gives its first frame",
         file("animated.gif",
              [] { return gifOf(2, 2, {kBlack, kRed, kBlue}, {solidFrame(2, 2, 1), solidFrame(2, 2, 2)}); }),
         {}, {2, 2}, {{0, 0, kRed}, {1, 1, kRed}}},
        {"GIF frame smaller than its screen, on the background",
         file("inset.gif",
              [] {
                  GifFrame frame = solidFrame(1, 1, 2);
                  frame.left = 1;
                  frame.top = 1;
                  return gifOf(3, 3, {kBlack, kRed, kGreen}, {frame});
              }),
         {}, {3, 3}, {{1, 1, kGreen}, {0, 0, kBlack}, {2, 2, kBlack}}},
        {"GIF screen of 0 x 0 takes the frame's extent",
         file("noscreen.gif",
              [] {
                  GifFrame frame = solidFrame(3, 2, 1);
                  frame.left = 2;
                  frame.top = 1;
                  return gifOf(0, 0, {kBlack, kRed}, {frame});
              }),
         {}, {5, 3}, {{2, 1, kRed}, {4, 2, kRed}}},
        {"GIF transparent colour becomes black",
         file("transparent.gif",
              [] {
                  GifFrame frame = solidFrame(2, 1, 1);
                  frame.indexes = {1, 2};
                  frame.transparent = 2;
                  return gifOf(2, 1, {kBlack, kRed, kWhite}, {frame});
              }),
         {}, {2, 1}, {{0, 0, kRed}, {1, 0, kBlack}}},
        {"PNG with transparency is laid over black",
         file("alpha.png",
              [] {
                  QImage image(4, 1, QImage::Format_ARGB32);
                  image.setPixel(0, 0, 0x00FFFFFFu); // transparent white
                  image.setPixel(1, 0, 0x80FF0000u); // half red
                  image.setPixel(2, 0, 0xFF00FF00u); // opaque green
                  image.setPixel(3, 0, 0x40FFFFFFu); // quarter white
                  return encode(image, "png");
              }),
         {}, {4, 1}, {{0, 0, kBlack}, {1, 0, 0xFF800000u}, {2, 0, kGreen}, {3, 0, 0xFF404040u}}},
        {"PNG of 16 bits a channel",
         file("deep.png",
              [] {
                  QImage image(2, 1, QImage::Format_RGBA64);
                  image.setPixelColor(0, 0, QColor(255, 0, 0));
                  image.setPixelColor(1, 0, QColor(0, 0, 255, 0));
                  return encode(image, "png");
              }),
         {}, {2, 1}, {{0, 0, kRed}, {1, 0, kBlack}}},
        {"WebP", file("quadrants.webp", [] { return encode(quadrants(48, 32), "webp", 100); }), {}, {48, 32},
         kQuadrantCorners, 8, "webp"},
        {"JPEG named .png: the content decides",
         file("photo.png", [] { return encode(quadrants(48, 32), "jpeg", 95); }), {}, {48, 32}, kQuadrantCorners,
         24},
        {"BMP named .gif", file("picture.gif", [] { return encode(quadrants(48, 32), "bmp"); }), {}, {48, 32}},
        {"name that is not UTF-8", [](const QDir& dir) {
             const QByteArray name = QFile::encodeName(dir.path()) + "/caf\xE9.png";
             QFile out(QFile::decodeName(name));
             const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
             EXPECT_GE(fd, 0);
             EXPECT_TRUE(out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
             out.write(encode(quadrants(48, 32), "png"));
             out.close();
             return QFile::decodeName(name);
         },
         {}, {48, 32}, {{0, 0, kRed}, {47, 31, kWhite}}},
        {"JPEG without its end marker, its data whole, loads", file("noeoi.jpg", [] {
             const QByteArray jpeg = encode(quadrants(48, 32), "jpeg", 95);
             return jpeg.left(jpeg.size() - 2);
         }),
         {}, {48, 32}, kQuadrantCorners, 24},
        {"PNG with EXIF orientation 6 is turned a quarter clockwise",
         file("turned.png", [] { return pngWith(encode(quadrants(48, 32), "png"), pngChunk("eXIf", exifWithOrientation(6))); }),
         {}, {32, 48}, {{0, 0, kBlue}, {31, 0, kRed}, {0, 47, kWhite}, {31, 47, kGreen}}},
        {"WebP with EXIF orientation 6 is turned a quarter clockwise",
         file("turned.webp", [] {
             return webpWithExif(encode(quadrants(48, 32), "webp", 100), exifWithOrientation(6), {48, 32});
         }),
         {}, {32, 48}, {{2, 2, kBlue}, {29, 2, kRed}, {2, 45, kWhite}, {29, 45, kGreen}}, 8, "webp"},
        {"RLE BMP that jumps over pixels: those are black",
         file("delta.bmp", rleBmpWithDelta), {}, {8, 8},
         {{0, 7, kRed}, {1, 7, kRed}, {6, 3, kGreen}, {7, 3, kGreen}, {2, 7, kBlack}, {7, 7, kBlack}, {0, 0, kBlack},
          {5, 3, kBlack}}},

        // Not pictures at all.
        {"empty file", file("empty.jpg", [] { return QByteArray(); }), LoadFailure::NotAPicture},
        {"text", file("notes.jpg", [] { return QByteArray("Shopping: bread, milk, eggs.\n"); }),
         LoadFailure::NotAPicture},
        {"\"BM\" at the start of a text", file("bmw.bmp", [] { return QByteArray("BMW 320d, 2019, 85000 km\n"); }),
         LoadFailure::NotAPicture},
        {"a RIFF file that is no WebP", file("sound.webp", [] {
             QByteArray wav("RIFF\x24\0\0\0WAVEfmt ", 16);
             return wav + QByteArray(40, '\0');
         }),
         LoadFailure::NotAPicture},

        // Pictures in formats we do not read, whatever the name says.
        {"TGA named .jpg", file("targa.jpg", tga2x2), LoadFailure::UnsupportedFormat},
        {"TIFF", file("scan.tiff", [] { return encode(quadrants(8, 8), "tiff"); }), LoadFailure::UnsupportedFormat,
         {}, {}, 0, "tiff"},
        {"Windows icon", file("icon.ico", [] { return encode(quadrants(16, 16), "ico"); }),
         LoadFailure::UnsupportedFormat, {}, {}, 0, "ico"},
        {"XPM named .gif", file("pixmap.gif", [] { return encode(quadrants(8, 8), "xpm"); }),
         LoadFailure::UnsupportedFormat, {}, {}, 0, "xpm"},
        {"PPM", file("image.ppm", [] { return encode(quadrants(8, 8), "ppm"); }), LoadFailure::UnsupportedFormat,
         {}, {}, 0, "ppm"},
        {"SVG drawing", file("drawing.svg", [] {
             return QByteArray("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" "
                               "height=\"4\"/>\n");
         }),
         LoadFailure::UnsupportedFormat},
        {"12-bit JPEG", file("deep.jpg", [] {
             QByteArray jpeg = encode(quadrants(16, 16), "jpeg");
             jpeg[jpegMarker(jpeg, 0xC0) + 4] = 12;
             return jpeg;
         }),
         LoadFailure::UnsupportedFormat},

        // Cut short: each decoder would show a part and call it good, or fail.
        {"JPEG cut in half", file("cut.jpg", [] { return cut(encode(noise(64, 64), "jpeg"), 0.5); }),
         LoadFailure::Damaged},
        {"JPEG that ends after its headers", file("headers.jpg", [] {
             const QByteArray jpeg = encode(quadrants(16, 16), "jpeg");
             return jpeg.left(jpeg.indexOf("\xFF\xDA"));
         }),
         LoadFailure::Damaged},
        {"PNG cut in half", file("cut.png", [] { return cut(encode(noise(64, 64), "png"), 0.5); }),
         LoadFailure::Damaged},
        {"PNG without its end chunk, its picture data whole, loads", file("noend.png", [] {
             const QByteArray png = encode(quadrants(16, 16), "png");
             return png.left(png.size() - 12);
         }),
         {}, {16, 16}, {{0, 0, kRed}, {15, 15, kWhite}}},
        // All the pixels there, and what follows them damaged: the picture loads.
        {"PNG whose end chunk is cut, its picture data whole, loads", file("cutend.png", [] {
             const QByteArray png = encode(quadrants(16, 16), "png");
             return png.left(png.size() - 5);
         }),
         {}, {16, 16}, {{0, 0, kRed}, {15, 15, kWhite}}},
        {"PNG whose end chunk has a bad checksum loads", file("badend.png", [] {
             QByteArray png = encode(quadrants(16, 16), "png");
             png[png.size() - 1] = char(png[png.size() - 1] ^ 0x55);
             return png;
         }),
         {}, {16, 16}, {{0, 0, kRed}, {15, 15, kWhite}}},
        {"PNG with a text chunk after its picture data, cut in it, loads", file("cuttext.png", [] {
             const QByteArray png = pngEndingWith(encode(quadrants(16, 16), "png"), pngChunk("tEXt", "Comment\0after"));
             return png.left(png.size() - 18);
         }),
         {}, {16, 16}, {{0, 0, kRed}, {15, 15, kWhite}}},
        {"PNG with stray bytes after its end loads", file("stray.png", [] {
             return encode(quadrants(16, 16), "png") + QByteArray("\0\0\0\x0Bjunk after it", 17);
         }),
         {}, {16, 16}, {{0, 0, kRed}, {15, 15, kWhite}}},
        {"PNG with EXIF orientation 6 after its picture data, its end cut, is turned", file("lateexif.png", [] {
             const QByteArray png = pngEndingWith(encode(quadrants(48, 32), "png"), pngChunk("eXIf", exifWithOrientation(6)));
             return png.left(png.size() - 7);
         }),
         {}, {32, 48}, {{0, 0, kBlue}, {31, 0, kRed}, {0, 47, kWhite}, {31, 47, kGreen}}},
        // But not where the pixels themselves are damaged.
        {"PNG with a bad checksum on its picture data", file("baddata.png", [] {
             QByteArray png = encode(quadrants(16, 16), "png");
             png[png.size() - 13] = char(png[png.size() - 13] ^ 0x55); // the last byte of the IDAT's checksum
             return png;
         }),
         LoadFailure::Damaged},
        {"PNG cut inside its picture data, after a first whole chunk of it", file("cutdata.png", [] {
             // Two image data chunks, the second cut: the rows it held are missing.
             const QByteArray png = encode(noise(64, 64), "png");
             const qsizetype idat = png.indexOf("IDAT") - 4;
             const qsizetype length = qsizetype(static_cast<unsigned char>(png[idat + 2])) << 8 | static_cast<unsigned char>(png[idat + 3]);
             const QByteArray data = png.mid(idat + 8, length);
             const qsizetype half = data.size() / 2;
             QByteArray two = png.left(idat) + pngChunk("IDAT", data.left(half)) + pngChunk("IDAT", data.mid(half));
             return two.left(two.size() - 40);
         }),
         LoadFailure::Damaged},
        {"PNG signature damaged", file("signature.png", [] {
             QByteArray png = encode(quadrants(16, 16), "png");
             png[0] = '\x09';
             return png;
         }),
         LoadFailure::Damaged},
        {"GIF cut in half", file("cut.gif", [] { return cut(gifOfNoise(64, 64), 0.5); }), LoadFailure::Damaged},
        {"animated GIF cut in its second frame still gives its first", file("cut2.gif", [] {
             return cut(gifOf(8, 8, {kBlack, kRed, kBlue}, {solidFrame(8, 8, 1), solidFrame(8, 8, 2)}), 0.9);
         }),
         {}, {8, 8}, {{0, 0, kRed}, {7, 7, kRed}}},
        {"GIF with no frame", file("noframe.gif", [] { return gifOf(4, 4, {kBlack}, {}); }), LoadFailure::Damaged},
        {"BMP cut in half", file("cut.bmp", [] { return cut(encode(noise(64, 64), "bmp"), 0.5); }),
         LoadFailure::Damaged},
        {"BMP claiming more rows than it holds", file("rows.bmp", [] { return bmpClaiming(16, 64); }),
         LoadFailure::Damaged},
        {"WebP cut in half", file("cut.webp", [] { return cut(encode(noise(64, 64), "webp", 100), 0.5); }),
         LoadFailure::Damaged, {}, {}, 0, "webp"},

        // Headers that lie.
        {"PNG claiming 0 x 16", file("zero.png", [] { return pngClaiming(0, 16); }), LoadFailure::Damaged},
        {"PNG claiming 2000 x 2000 over data for 16 x 16", file("short.png", [] { return pngClaiming(2000, 2000); }),
         LoadFailure::Damaged},
        {"BMP claiming 0 x 16", file("zero.bmp", [] { return bmpClaiming(0, 16); }), LoadFailure::Damaged},

        // Too large, as declared: refused before any pixel memory is taken.
        {"PNG claiming 100000 x 100000", file("huge.png", [] { return pngClaiming(100000, 100000); }),
         LoadFailure::TooLarge},
        {"PNG claiming 8193 x 8192, just over", file("over.png", [] { return pngClaiming(8193, 8192); }),
         LoadFailure::TooLarge},
        {"BMP claiming 100000 x 100000", file("huge.bmp", [] { return bmpClaiming(100000, 100000); }),
         LoadFailure::TooLarge},
        {"BMP claiming 100000 x -100000 (top-down)", file("topdown.bmp", [] { return bmpClaiming(100000, -100000); }),
         LoadFailure::TooLarge},
        {"JPEG claiming 65500 x 65500", file("huge.jpg", [] { return jpegClaiming(65500, 65500); }),
         LoadFailure::TooLarge},
        {"GIF screen of 65535 x 65535 around a 1 x 1 frame",
         file("screen.gif", [] { return gifOf(65535, 65535, {kBlack, kRed}, {solidFrame(1, 1, 1)}); }),
         LoadFailure::TooLarge},
        {"GIF screen of 0 x 0 and a frame reaching 65535 x 65535",
         file("extent.gif",
              [] {
                  GifFrame frame = solidFrame(1, 1, 1);
                  frame.left = 65534;
                  frame.top = 65534;
                  return gifOf(0, 0, {kBlack, kRed}, {frame});
              }),
         LoadFailure::TooLarge},
        {"WebP claiming 16384 x 16384", file("huge.webp", [] { return webpClaiming(16384, 16384); }),
         LoadFailure::TooLarge},

        {"PNG 1000001 x 1, wider than libpng reads", file("wide.png", [] { return pngClaiming(1000001, 1); }),
         LoadFailure::TooLarge},
        {"JPEG 65501 x 1, wider than libjpeg reads", file("wide.jpg", [] { return jpegClaiming(65501, 1); }),
         LoadFailure::TooLarge},

        // Small files that would keep a decoder busy for minutes.
        {"PNG of 1 x 1 whose data inflates to 64 MiB", file("bomb.png", pngZlibBomb), LoadFailure::Damaged},
        {"GIF of 1 x 1 whose data unpacks to 70 megapixels", file("bomb.gif", [] { return gifLzwBomb(18500); }),
         LoadFailure::Damaged},
        {"JPEG with its last scan repeated 600 times", file("scans.jpg", [] { return jpegWithRepeatedScans(2048, 2048, 600); }),
         LoadFailure::Damaged},

        // Not ordinary files, or none at all.
        {"missing file", existing("/nonexistent/picture.jpg"), LoadFailure::NotFound},
        {"empty path", existing(""), LoadFailure::NotFound},
        {"a path through a file", [](const QDir& dir) {
             file("plain.jpg", [] { return QByteArray("x"); })(dir);
             return dir.filePath("plain.jpg/picture.jpg");
         },
         LoadFailure::NotFound},
        {"folder", [](const QDir& dir) {
             dir.mkdir("folder.jpg");
             return dir.filePath("folder.jpg");
         },
         LoadFailure::NotReadable},
        {"named pipe with no writer", [](const QDir& dir) {
             const QString path = dir.filePath("pipe.jpg");
             EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
             return path;
         },
         LoadFailure::NotReadable},
        {"link to a named pipe", [](const QDir& dir) {
             const QString pipe = dir.filePath("pipe2");
             EXPECT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
             const QString link = dir.filePath("link.jpg");
             EXPECT_TRUE(QFile::link(pipe, link));
             return link;
         },
         LoadFailure::NotReadable},
        {"/dev/zero", existing("/dev/zero"), LoadFailure::NotReadable},
        {"file of 257 MiB", [](const QDir& dir) {
             // Sparse: it takes no room on disk, and is never read.
             const QString path = file("big.jpg", [] { return QByteArray("\xFF\xD8\xFF\xE0"); })(dir);
             EXPECT_TRUE(QFile::resize(path, qint64(257) << 20));
             return path;
         },
         LoadFailure::TooLarge},
    };
    return cases;
}

TEST(LoadPicture, ImportFiles)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const EmptiedAtEnd emptied(temporary.path());
    const QDir dir(temporary.path());
    for (const ImportCase& c : importCases()) {
        SCOPED_TRACE(c.name);
        if (c.needs && !canWrite(c.needs)) {
            std::printf("row \"%s\" left out: Qt here cannot write %s\n", c.name, c.needs);
            continue;
        }
        if (!c.failure && c.needs && !QImageReader::supportedImageFormats().contains(c.needs)) {
            std::printf("row \"%s\" left out: Qt here cannot read %s\n", c.name, c.needs);
            continue;
        }
        const LoadResult result = LoadPicture(c.make(dir));
        if (c.failure) {
            EXPECT_FALSE(result.ok());
            EXPECT_EQ(result.failure, c.failure) << result.reason.toStdString();
            EXPECT_TRUE(result.picture.isNull());
            EXPECT_TRUE(result.reason.startsWith(platform::describe(*c.failure))) << result.reason.toStdString();
            continue;
        }
        ASSERT_TRUE(result.ok()) << result.reason.toStdString();
        EXPECT_TRUE(result.reason.isEmpty());
        EXPECT_EQ(result.picture.format(), QImage::Format_RGB32);
        EXPECT_EQ(result.picture.size(), c.size);
        for (const PixelCheck& p : c.pixels) {
            const QRgb got = result.picture.pixel(p.x, p.y);
            const int difference = qMax(qMax(qAbs(qRed(got) - qRed(p.pixel)), qAbs(qGreen(got) - qGreen(p.pixel))),
                                        qAbs(qBlue(got) - qBlue(p.pixel)));
            EXPECT_LE(difference, c.tolerance) << "at (" << p.x << ", " << p.y << "): " << std::hex << got
                                               << " for " << p.pixel;
        }
    }
}

TEST(LoadPicture, TooLargeSaysHowLarge)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QString path = file("huge.png", [] { return pngClaiming(100000, 30000); })(QDir(temporary.path()));
    const LoadResult result = LoadPicture(path);
    EXPECT_EQ(result.failure, LoadFailure::TooLarge);
    EXPECT_TRUE(result.reason.contains("100000 × 30000")) << result.reason.toStdString();
}

TEST(LoadPicture, OrientationTagIsApplied)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    if (!writer.supportsOption(QImageIOHandler::ImageTransformation))
        GTEST_SKIP() << "Qt here writes no orientation tag into JPEG files";
    writer.setQuality(95);
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(quadrants(48, 32)));

    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const LoadResult result = LoadPicture(file("turned.jpg", [&] { return jpeg; })(QDir(temporary.path())));
    ASSERT_TRUE(result.ok()) << result.reason.toStdString();
    // Turned a quarter clockwise: the blue quadrant is now at the top left.
    EXPECT_EQ(result.picture.size(), QSize(32, 48));
    EXPECT_GT(qBlue(result.picture.pixel(4, 4)), 200);
    EXPECT_LT(qRed(result.picture.pixel(4, 4)), 60);
}

TEST(LoadPicture, LeavesTheAllocationLimitAsItWas)
{
    const int before = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(77);
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    LoadPicture(file("p.png", [] { return encode(quadrants(4, 4), "png"); })(QDir(temporary.path())));
    EXPECT_EQ(QImageReader::allocationLimit(), 77);
    QImageReader::setAllocationLimit(before);
}

TEST(LoadPicture, TooLargeSaysWhichLimit)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QDir dir(temporary.path());
    const LoadResult wide = LoadPicture(file("wide.png", [] { return pngClaiming(1000001, 1); })(dir));
    EXPECT_TRUE(wide.reason.contains("1000001 × 1") && wide.reason.contains("1000000 pixels")) << wide.reason.toStdString();

    // Just over the file cap: the two sizes must not read the same.
    const QString path = file("big.png", [] { return QByteArray("\x89PNG\r\n\x1A\n"); })(dir);
    ASSERT_TRUE(QFile::resize(path, platform::kMaxPictureFileBytes + 1));
    const LoadResult big = LoadPicture(path);
    EXPECT_EQ(big.failure, LoadFailure::TooLarge);
    EXPECT_TRUE(big.reason.contains(QLocale().toString(qlonglong(platform::kMaxPictureFileBytes + 1))))
        << big.reason.toStdString();
}

// Only pixels come back from the decoder: a small picture with a large load
// of text or comments gives the picture alone.
TEST(LoadPicture, MetadataStaysBehind)
{
    const QByteArray text = QByteArray("Comment", 8) + QByteArray(40 << 20, 'x');
    QByteArray jpeg = encode(quadrants(16, 16), "jpeg", 95);
    QByteArray comments;
    for (int i = 0; i < 600; ++i)
        comments += QByteArray("\xFF\xFE\xFF\xFF", 4) + QByteArray(0xFFFD, 'c');
    jpeg.insert(2, comments);
    for (const QByteArray& bytes : {pngWith(encode(quadrants(16, 16), "png"), pngChunk("tEXt", text)), jpeg}) {
        const LoadResult result = platform::LoadPictureData(bytes);
        ASSERT_TRUE(result.ok()) << result.reason.toStdString();
        EXPECT_EQ(result.picture.size(), QSize(16, 16));
        EXPECT_TRUE(result.picture.textKeys().isEmpty());
    }
}

TEST(LoadPicture, BytesGoTheSameWayAsFiles)
{
    const LoadResult png = platform::LoadPictureData(encode(quadrants(48, 32), "png"));
    ASSERT_TRUE(png.ok()) << png.reason.toStdString();
    EXPECT_EQ(png.picture.pixel(47, 31), kWhite);
    EXPECT_EQ(platform::LoadPictureData(QByteArray("GIF89a")).failure, LoadFailure::Damaged);
    EXPECT_EQ(platform::LoadPictureData({}).failure, LoadFailure::NotAPicture);
    EXPECT_EQ(platform::LoadPictureData(tga2x2()).failure, LoadFailure::UnsupportedFormat);
}

// Every way a decoder can end, played by stand-ins, becomes a plain reason.
TEST(LoadPicture, EveryEndOfTheDecoderHasAReason)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QDir dir(temporary.path());
    const QString picture = file("p.png", [] { return encode(quadrants(4, 4), "png"); })(dir);
    struct End {
        const char* name;
        const char* script; // the stand-in's shell commands; none: no program there
        LoadFailure failure;
        const char* says;
    };
    const End ends[] = {
        {"missing", nullptr, LoadFailure::NoDecoder, "missing"},
        {"exits 3", "exit 3", LoadFailure::Damaged, "gave up on it"},
        {"cannot enter its sandbox", "exit 70", LoadFailure::NoDecoder, "sandbox"},
        {"crashes", "kill -SEGV $$", LoadFailure::Damaged, "crashed on it (SIGSEGV)"},
        {"aborts", "kill -ABRT $$", LoadFailure::Damaged, "crashed on it (SIGABRT)"},
        {"stopped by its sandbox", "kill -SYS $$", LoadFailure::Unsafe, "its sandbox does not allow"},
        {"past its CPU limit", "kill -XCPU $$", LoadFailure::TooSlow, "processor time"},
        {"killed, its CPU time not used up", "kill -KILL $$", LoadFailure::Interrupted, "killed (SIGKILL)"},
        {"terminated", "kill -TERM $$", LoadFailure::Interrupted, "signal (SIGTERM)"},
        {"says nothing", "exit 0", LoadFailure::Damaged, "no sense"},
        {"says nonsense", "printf 'QVPX garbage'", LoadFailure::Damaged, "no sense"},
        {"claims a huge picture", "printf 'QVPX\\001\\0\\0\\0\\0\\0\\0\\0\\377\\377\\0\\0\\377\\377\\0\\0\\0\\0\\0\\0'",
         LoadFailure::Damaged, "no sense"},
    };
    for (const End& end : ends) {
        SCOPED_TRACE(end.name);
        const QString program = dir.filePath(QString::fromLatin1(end.name).replace(u' ', u'-'));
        if (end.script) {
            QFile script(program);
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(QByteArray("#!/bin/sh\n") + end.script + "\n");
            script.close();
            ASSERT_TRUE(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        platform::setDecoderProgram(program);
        const LoadResult result = LoadPicture(picture);
        EXPECT_EQ(result.failure, end.failure) << result.reason.toStdString();
        EXPECT_TRUE(result.reason.contains(QLatin1String(end.says))) << result.reason.toStdString();
    }
    platform::setDecoderProgram(QStringLiteral(QUORVANE_DECODER));
}

// The real decoder, while it decodes: shut in by seccomp, and limited.
TEST(PictureImport, DecoderRunsUnderItsLimits)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    platform::PictureImport import;
    bool arrived = false;
    QObject::connect(&import, &platform::PictureImport::finished, [&](const LoadResult& r) {
        arrived = true;
        EXPECT_TRUE(r.ok()) << r.reason.toStdString();
    });
    import.start(testing_support::jpegWithRepeatedScans(quadrants(2048, 2048), 180));
    const qint64 pid = import.processId();
    ASSERT_GT(pid, 0);
    auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    QString status;
    for (int i = 0; i < 400 && !status.contains(QLatin1String("Seccomp:\t2")) && import.isRunning(); ++i) {
        QThread::msleep(2);
        status = read(proc + QLatin1String("status"));
    }
    EXPECT_TRUE(status.contains(QLatin1String("Seccomp:\t2"))) << status.toStdString();
    // Descriptors 0 to 4 are what this process handed on, and nothing else
    // of it leaks in: any other is one the decoder made itself (its event
    // loop's eventfd), no file, pipe or socket.
    QStringList fds;
    for (const QString& fd : QDir(proc + QLatin1String("fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QByteArray link = QFile::encodeName(proc + QLatin1String("fd/") + fd);
        char target[256] = {};
        (void)!::readlink(link.constData(), target, sizeof target - 1);
        if (fd.toInt() > 4 && std::strncmp(target, "anon_inode:", 11) == 0)
            continue;
        fds << fd;
    }
    fds.sort();
    EXPECT_EQ(fds.join(u' ').toStdString(), "0 1 2 3 4");
    const QString limits = read(proc + QLatin1String("limits")).simplified();
    const int cpu = platform::decoderCpuSeconds(2048 * 2048);
    EXPECT_EQ(cpu, 4);
    EXPECT_TRUE(limits.contains(QStringLiteral("Max cpu time %1 %2 seconds").arg(cpu).arg(cpu + 1))) << limits.toStdString();
#if !defined(__SANITIZE_ADDRESS__)
    // 1.5 GiB, where the largest pictures fit and a decoder run wild does not.
    EXPECT_TRUE(limits.contains(QLatin1String("Max address space 1610612736 1610612736 bytes"))) << limits.toStdString();
#endif
    EXPECT_TRUE(limits.contains(QLatin1String("Max file size 0 0 bytes"))) << limits.toStdString();
    EXPECT_TRUE(limits.contains(QLatin1String("Max core file size 0 0 bytes"))) << limits.toStdString();
    while (!arrived && import.isRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_TRUE(arrived);
}

// The decoder's reply, as the window's process reads it. Rows the fuzz
// target found are marked so.
TEST(DecoderReply, OnlyWhatTheDecoderCouldRightlySayIsBelieved)
{
    using platform::DecoderReply;
    auto record = [](std::uint32_t outcome, std::uint32_t failure, std::uint32_t width, std::uint32_t height,
                     const QByteArray& detail) {
        QByteArray bytes("QVPX");
        for (std::uint32_t field : {outcome, failure, width, height, std::uint32_t(detail.size())})
            bytes.append(reinterpret_cast<const char*>(&field), 4);
        return bytes + detail;
    };
    const QByteArray arabic = QByteArray("\xD9\x92", 2);
    struct Row {
        const char* name;
        QByteArray bytes;
        bool believed;
    };
    const Row rows[] = {
        {"a picture", record(1, 0, 300, 200, {}), true},
        {"a refusal with a detail", record(2, 5, 0, 0, "It ends too early."), true},
        {"a detail ending in a character of two bytes (fuzz)", record(2, 5, 0, 0, arabic), true},
        {"nothing", {}, false},
        {"another magic", record(1, 0, 3, 2, {}).replace(0, 4, "QVPY"), false},
        {"a picture of no pixels", record(1, 0, 0, 5, {}), false},
        {"a picture over the pixel limit", record(1, 0, 65535, 65535, {}), false},
        {"a picture with a detail", record(1, 0, 3, 2, "x"), false},
        {"a failure the decoder cannot know of", record(2, unsigned(LoadFailure::NotFound), 0, 0, {}), false},
        {"an unknown failure", record(2, 99, 0, 0, {}), false},
        {"an unknown outcome", record(3, 0, 0, 0, {}), false},
        {"a detail that is not UTF-8", record(2, 5, 0, 0, "caf\xE9"), false},
        {"a detail longer than it says", record(2, 5, 0, 0, "abc") + "d", false},
        {"a detail over the limit", record(2, 5, 0, 0, QByteArray(platform::kMaxReplyDetail + 1, 'a')), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<DecoderReply> reply = platform::decodeReply(row.bytes);
        EXPECT_EQ(reply.has_value(), row.believed);
        if (reply) {
            EXPECT_EQ(platform::encodeReply(*reply), row.bytes);
        }
    }

    // A long detail is cut before the character the limit falls in.
    const QString longDetail = QString(platform::kMaxReplyDetail - 1, u'a') + QString::fromUtf8(arabic);
    const QByteArray encoded = platform::encodeReply(DecoderReply{LoadFailure::Damaged, 0, 0, longDetail});
    const std::optional<DecoderReply> cut = platform::decodeReply(encoded);
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->detail, QString(platform::kMaxReplyDetail - 1, u'a'));
}

// A file its reader may not read. Root reads it anyway, so as root the load
// runs in a child process that has given up root for "nobody".
TEST(LoadPicture, FileWithoutReadPermission)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QString path = file("secret.png", [] { return encode(quadrants(4, 4), "png"); })(QDir(temporary.path()));
    ASSERT_TRUE(QFile::setPermissions(path, {}));
    if (::geteuid() != 0) {
        const LoadResult result = LoadPicture(path);
        EXPECT_EQ(result.failure, LoadFailure::NotReadable) << result.reason.toStdString();
        return;
    }
    // The folder must let nobody through to the file.
    ASSERT_EQ(::chmod(QFile::encodeName(temporary.path()).constData(), 0711), 0);
    constexpr uid_t kNobody = 65534;
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(channel[0]);
        char answer = '?';
        if (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) {
            const LoadResult result = LoadPicture(path);
            answer = result.ok() ? 'L' : char('0' + int(*result.failure));
        } else {
            answer = 'S';
        }
        (void)!::write(channel[1], &answer, 1);
        ::_exit(0);
    }
    ::close(channel[1]);
    char answer = 0;
    const bool got = ::read(channel[0], &answer, 1) == 1;
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(got);
    if (answer == 'S')
        GTEST_SKIP() << "running as root, and the child could not become nobody to try it";
    EXPECT_EQ(answer, char('0' + int(LoadFailure::NotReadable))) << "L means it loaded";
}

} // namespace
