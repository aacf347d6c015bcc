// Runs the effect without a window: N ticks on a black display of W x H
// pixels with one built-in motif, then writes the display as a PNG.
//
//   render-frames --size WxH --ticks N (--motif K | --picture PATH) --seed S
//                 [--present-every P] --out FILE.png
//
// K is 1 to motifs::kBuiltInCount, as the buttons number the motifs;
// --picture imports PATH through the loader and its decoder, as the window's
// "i" button does, and stamps it as the import slot. A picture that is
// refused exits with 3 and its reason on the standard error. The drift
// reseeds its generator from the clock on every tick, so the clock is what
// the seed pins: it starts S seconds after midnight and advances 10 ms a tick.
//
// Without --present-every the frames are the three copies through a buffer
// of memory, as the compositor states them. With it they go as in the
// window: through a buffer that keeps them pending, to a display that keeps
// P frames at a time and carries them out together at each present, in one
// pass. The picture is the same, pixel for pixel, whatever P is.
#include "effect/tick.h"
#include "motifs/motifs.h"
#include "platform/core/terminal_text.h"
#include "platform/picture/picture_loader.h"
#include "platform/picture/qt_pixels.h"

#include <QGuiApplication>
#include <QImage>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// A format: the number of built-in motifs, then the most frames a present carries.
constexpr const char* kUsage =
    "usage: render-frames --size WxH --ticks N (--motif K(1-%d) | --picture PATH) --seed S [--present-every P(1-%d)] "
    "--out FILE.png\n";

bool parseInt(std::string_view text, long long& out)
{
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

struct Options {
    int width = -1, height = -1;
    long long ticks = -1, motif = -1, seed = -1;
    long long presentEvery = 0; // 0: the three copies, no queue
    const char* out = nullptr;
    const char* picture = nullptr;
};

bool parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc)
            return false;
        const std::string_view key = argv[i];
        const std::string_view value = argv[i + 1];
        if (key == "--size") {
            const auto x = value.find('x');
            long long w, h;
            if (x == std::string_view::npos || !parseInt(value.substr(0, x), w) || !parseInt(value.substr(x + 1), h))
                return false;
            if (w < 1 || h < 1 || w > 16384 || h > 16384)
                return false;
            o.width = int(w);
            o.height = int(h);
        } else if (key == "--ticks") {
            if (!parseInt(value, o.ticks) || o.ticks < 0 || o.ticks > 100000000)
                return false;
        } else if (key == "--motif") {
            if (!parseInt(value, o.motif) || o.motif < 1 || o.motif > motifs::kBuiltInCount)
                return false;
        } else if (key == "--picture") {
            if (value.empty())
                return false;
            o.picture = argv[i + 1];
        } else if (key == "--seed") {
            if (!parseInt(value, o.seed) || o.seed < 0 || o.seed >= 86400)
                return false;
        } else if (key == "--present-every") {
            if (!parseInt(value, o.presentEvery) || o.presentEvery < 1 ||
                o.presentEvery > platform::FrameQueue::kCapacity)
                return false;
        } else if (key == "--out") {
            if (value.empty())
                return false;
            o.out = argv[i + 1];
        } else {
            return false;
        }
    }
    return o.width > 0 && o.ticks >= 0 && (o.motif > 0) != (o.picture != nullptr) && o.seed >= 0 && o.out;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, kUsage, motifs::kBuiltInCount, platform::FrameQueue::kCapacity);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    constexpr int t = platform::kTwipsPerPixel;
    platform::MemorySurface display(o.width * t, o.height * t);
    platform::MemorySurface buffer(o.width * t, o.height * t);
    platform::QueuedDisplay queued(o.width * t, o.height * t);
    platform::DeferredBuffer pending(o.width * t, o.height * t);

    // The slot with its default frame: the picture plus 2 px on every side.
    QImage picture;
    if (o.picture) {
        const platform::LoadResult loaded = platform::LoadPicture(QString::fromLocal8Bit(o.picture));
        if (!loaded.ok()) {
            std::fprintf(stderr, "render-frames: %s: %s\n", platform::terminalSafe(o.picture).c_str(),
                         platform::terminalSafe(loaded.reason.toUtf8().toStdString()).c_str());
            return 3;
        }
        picture = loaded.picture;
    } else {
        picture = motifs::builtInPicture(int(o.motif - 1));
    }
    platform::MemorySurface motif((picture.width() + 4) * t, (picture.height() + 4) * t, 2 * t);
    platform::BitBlt(motif.hdc(), 0, 0, picture.width(), picture.height(), platform::viewOf(picture), 0, 0,
                     platform::SRCCOPY);

    effect::DriftState drift;
    drift.chosen = std::int16_t(o.picture ? motifs::kImportSlot : o.motif - 1);
    platform::SteppedClock clock(double(o.seed));
    platform::Random random;
    for (long long i = 0; i < o.ticks; ++i) {
        if (o.presentEvery == 0) {
            effect::tick(drift, clock, random, {display, buffer, motif});
            continue;
        }
        effect::tick(drift, clock, random, {queued, pending, motif});
        if ((i + 1) % o.presentEvery == 0)
            queued.runWaiting();
    }

    const platform::PixelView v = o.presentEvery == 0 ? display.hdc() : queued.hdc();
    const QImage frame(reinterpret_cast<const uchar*>(v.bits), v.width, v.height,
                       qsizetype(v.stride) * 4, QImage::Format_RGB32);
    if (!frame.save(QString::fromLocal8Bit(o.out), "PNG")) {
        std::fprintf(stderr, "render-frames: cannot write %s\n", platform::terminalSafe(o.out).c_str());
        return 1;
    }
    return 0;
}
