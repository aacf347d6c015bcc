// Picture files the tests make for themselves.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <cstdint>

namespace testing_support {

// Pixels that do not compress: a PNG of them takes about three bytes a pixel,
// and cutting a file in half cuts its picture data, not just its headers.
inline QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, 0xFF000000u | (state >> 8));
        }
    return image;
}

inline void putBe32(QByteArray& bytes, qsizetype at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(v >> (24 - 8 * i));
}

// The checksum of PNG chunks (and of zlib's crc32).
inline std::uint32_t crc32(const char* data, qsizetype length)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < length; ++i) {
        crc ^= static_cast<unsigned char>(data[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The PNG with its header chunk saying width x height, under a valid
// checksum, whatever its picture data holds.
inline QByteArray withPngSize(QByteArray png, std::uint32_t width, std::uint32_t height)
{
    putBe32(png, 16, width);
    putBe32(png, 20, height);
    putBe32(png, 29, crc32(png.constData() + 12, 17));
    return png;
}

inline QByteArray progressiveJpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return bytes;
}

// A progressive JPEG with its last scan repeated: libjpeg decodes every
// repetition, one pass over the whole picture each, so the repeats set how
// long it decodes (about 6 ms each at 2048 x 2048 here).
inline QByteArray jpegWithRepeatedScans(const QImage& image, int repeats)
{
    QByteArray jpeg = progressiveJpeg(image);
    const qsizetype end = jpeg.lastIndexOf("\xFF\xD9");
    const qsizetype lastScan = jpeg.lastIndexOf("\xFF\xDA", end);
    const QByteArray scan = jpeg.mid(lastScan, end - lastScan);
    QByteArray repeated;
    for (int i = 0; i < repeats; ++i)
        repeated += scan;
    jpeg.insert(end, repeated);
    return jpeg;
}

} // namespace testing_support
