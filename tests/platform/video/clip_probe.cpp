// Decodes a clip whole, with FFmpeg's own decoders (an animated WebP, which
// FFmpeg here does not decode, with Qt's), and tells what it holds:
//
//   clip-probe FILE                       frames=N size=WxH [index=front|back]
//   clip-probe FILE --frame K --against P differ=D mean=M
//   clip-probe FILE --best P              frame=K mean=M
//   clip-probe FILE --frame K --save P    frame K written to P as a PNG
//
// index is where an .mp4 keeps its index (the moov box): at the front, a
// page plays it before the whole file is there. --against compares frame K
// (from 1) with the picture P, over the part both cover from the top left
// (a window may show less of the display than it has): D pixels differ at
// all, M is the mean difference of a channel. --best finds the frame most like P. A clip that
// does not decode whole exits 1 with FFmpeg's reason.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

using Visit = std::function<void(const QImage& frame)>;

int fail(const char* what, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    std::fprintf(stderr, "clip-probe: %s: %s\n", what, text);
    return 1;
}

// Each frame in turn, as 0RGB pixels.
int decodeWithFfmpeg(const char* path, const Visit& visit)
{
    AVFormatContext* container = nullptr;
    int error = avformat_open_input(&container, path, nullptr, nullptr);
    if (error < 0)
        return fail("open", error);
    if ((error = avformat_find_stream_info(container, nullptr)) < 0)
        return fail("stream info", error);
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(container, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream < 0)
        return fail("no video", stream);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, container->streams[stream]->codecpar);
    if ((error = avcodec_open2(decoder, codec, nullptr)) < 0)
        return fail("decoder", error);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* convert = nullptr;
    auto drain = [&]() {
        int got;
        while ((got = avcodec_receive_frame(decoder, frame)) >= 0) {
            convert = sws_getCachedContext(convert, frame->width, frame->height, AVPixelFormat(frame->format),
                                           frame->width, frame->height, AV_PIX_FMT_BGR0,
                                           SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
            QImage image(frame->width, frame->height, QImage::Format_RGB32);
            uint8_t* planes[4] = {image.bits()};
            int strides[4] = {int(image.bytesPerLine())};
            sws_scale(convert, frame->data, frame->linesize, 0, frame->height, planes, strides);
            visit(image);
        }
        return got == AVERROR(EAGAIN) || got == AVERROR_EOF ? 0 : got;
    };
    while ((error = av_read_frame(container, packet)) >= 0) {
        if (packet->stream_index == stream && (error = avcodec_send_packet(decoder, packet)) >= 0)
            error = drain();
        av_packet_unref(packet);
        if (error < 0)
            return fail("decode", error);
    }
    if (error != AVERROR_EOF)
        return fail("read", error);
    avcodec_send_packet(decoder, nullptr);
    if ((error = drain()) < 0)
        return fail("decode", error);
    sws_freeContext(convert);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&container);
    return 0;
}

int decodeWithQt(const char* path, const Visit& visit)
{
    QImageReader reader(QString::fromLocal8Bit(path));
    const int count = reader.imageCount();
    for (int i = 0; i < count; ++i) {
        const QImage image = reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "clip-probe: frame %d: %s\n", i + 1, qPrintable(reader.errorString()));
            return 1;
        }
        visit(image.convertToFormat(QImage::Format_RGB32));
    }
    return count > 0 ? 0 : 1;
}

// Where the top-level boxes of an MP4 put moov: before mdat, or after it.
const char* indexPlace(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return "unreadable";
    for (qint64 at = 0; file.seek(at);) {
        const QByteArray head = file.read(8);
        if (head.size() < 8)
            break;
        const quint64 size = quint64(uchar(head[0])) << 24 | uchar(head[1]) << 16 | uchar(head[2]) << 8 | uchar(head[3]);
        if (head.mid(4) == "moov")
            return "front";
        if (head.mid(4) == "mdat")
            return "back";
        if (size < 8)
            break;
        at += qint64(size);
    }
    return "none";
}

struct Difference {
    long long differ = 0;
    double mean = 0;
};

Difference compare(const QImage& a, const QImage& b)
{
    Difference d;
    const int width = std::min(a.width(), b.width());
    const int height = std::min(a.height(), b.height());
    if (width <= 0 || height <= 0)
        return {-1, 255};
    double sum = 0;
    for (int y = 0; y < height; ++y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const int dr = std::abs(qRed(p[x]) - qRed(q[x])), dg = std::abs(qGreen(p[x]) - qGreen(q[x])),
                      db = std::abs(qBlue(p[x]) - qBlue(q[x]));
            d.differ += (dr | dg | db) != 0;
            sum += dr + dg + db;
        }
    }
    d.mean = sum / (3.0 * width * height);
    return d;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: clip-probe FILE [--frame K (--against | --save) P.png | --best P.png]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const char* path = argv[1];
    const bool webp = std::strlen(path) > 5 && std::strcmp(path + std::strlen(path) - 5, ".webp") == 0;
    long long wanted = 0;
    QImage against;
    const char* save = nullptr;
    if (argc == 6 && std::strcmp(argv[2], "--frame") == 0 && std::strcmp(argv[4], "--save") == 0) {
        wanted = std::atoll(argv[3]);
        save = argv[5];
    } else if (argc == 6 && std::strcmp(argv[2], "--frame") == 0 && std::strcmp(argv[4], "--against") == 0) {
        wanted = std::atoll(argv[3]);
        against = QImage(QString::fromLocal8Bit(argv[5])).convertToFormat(QImage::Format_RGB32);
    } else if (argc == 4 && std::strcmp(argv[2], "--best") == 0) {
        against = QImage(QString::fromLocal8Bit(argv[3])).convertToFormat(QImage::Format_RGB32);
    }
    long long frames = 0;
    QSize size;
    Difference found{-1, 1e9};
    long long best = 0;
    const Visit visit = [&](const QImage& frame) {
        ++frames;
        if (size.isEmpty())
            size = frame.size();
        if (save && frames == wanted && !frame.save(QString::fromLocal8Bit(save), "PNG"))
            std::fprintf(stderr, "clip-probe: cannot write %s\n", save);
        if (against.isNull() || (wanted != 0 && frames != wanted))
            return;
        const Difference d = compare(frame, against);
        if (d.mean < found.mean) {
            found = d;
            best = frames;
        }
    };
    if (const int status = webp ? decodeWithQt(path, visit) : decodeWithFfmpeg(path, visit); status != 0)
        return status;
    if (save)
        return frames >= wanted ? 0 : 1;
    if (argc == 6)
        std::printf("differ=%lld mean=%.3f\n", found.differ, found.mean);
    else if (argc == 4)
        std::printf("frame=%lld mean=%.3f\n", best, found.mean);
    else if (std::strstr(path, ".mp4"))
        std::printf("frames=%lld size=%dx%d index=%s\n", frames, size.width(), size.height(), indexPlace(path));
    else
        std::printf("frames=%lld size=%dx%d\n", frames, size.width(), size.height());
    return 0;
}
