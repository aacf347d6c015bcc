// Picture files the tests make for themselves.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

namespace testing_support {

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
