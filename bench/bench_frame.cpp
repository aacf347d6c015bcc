// The block copies and the whole frame, beside a memcpy of one frame and beside
// the same work done by pixman and by QPainter, all on the same pixel buffers
// and in the same run.
//
// Figures per size: the time of one copy or one frame (median over the
// repetitions, which run interleaved at random), destination pixels per
// second, and at the end one line per size and ratio in a fixed form that
// scripts read, the time of our frame, and the largest spread between
// repetitions of any figure:
//
//     ratio stretch/memcpy 1920x1080 1.12 spread 1.8 %
//     ratio frame/2memcpy 1920x1080 1.04 spread 2.0 %
//     ratio frame/memcpy 1920x1080 0.81 spread 1.1 %
//     frame 1920x1080 0.52 ms
//     spread largest 4.1 % (pixman-frame/1920x1080)
//
// A ratio is not the quotient of two medians measured minutes apart, which
// moves with whatever else the machine did in each of those minutes: its two
// sides are timed in interleaved pairs (A, B, A, B, ...), each a batch of
// calls of about 10 ms after one call that warms it, and the line gives the
// median of the pairs' quotients and their spread, the interquartile range
// over the median. The pairs of all the lines take turns, in an order
// shuffled each round, so that a busy spell of the machine falls on a few
// pairs of every line rather than on all the pairs of one.
//
// frame/2memcpy is our whole frame through a buffer of memory over two
// memcpys of one frame: the frame is one stretched copy and two plain ones,
// the motif's being small. frame/memcpy is the frame in one pass, in place
// on the display (through a DeferredBuffer), over one memcpy of one frame;
// fused4/memcpy is four frames queued and carried out in one pass (the cost
// of a present that shows four ticks) over the same memcpy. At 7680 x 4320,
// where they run in bands on threads, only these figures run.
#include "effect/compositor.h"
#include "platform/core/pixels.h"
#include "platform/core/surface.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

namespace {

using platform::MemorySurface;
using platform::PixelView;

constexpr int kMargin = 30;     // the zoom's enlargement on every side, pixels
constexpr int kMotifSide = 104; // a built-in motif's slot: 100 x 100 and its frame
constexpr int kFrameTwips = 30; // 2 px of frame on each side

struct Size {
    int width, height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// The start size, the two common screens, and a skinny shape whose rows are
// shorter than any per-row overhead hides.
const Size kSizes[] = {{454, 305}, {1920, 1080}, {3840, 2160}, {32, 2048}};
// The frame in one pass, also at 8K.
const Size kPassSizes[] = {{454, 305}, {1920, 1080}, {3840, 2160}, {7680, 4320}};

QImage imageOver(const PixelView& v)
{
    return QImage(reinterpret_cast<uchar*>(v.bits), v.width, v.height, qsizetype(v.stride) * 4, QImage::Format_RGB32);
}

pixman_image_t* pixmanOver(const PixelView& v)
{
    return pixman_image_create_bits(PIXMAN_x8r8g8b8, v.width, v.height, v.bits, v.stride * 4);
}

// One display, buffer and motif slot of a size, and the peers' handles over
// the very same pixels.
struct Scene {
    explicit Scene(Size s)
        : size(s),
          display(s.width * 15, s.height * 15),
          buffer(s.width * 15, s.height * 15),
          pending(s.width * 15, s.height * 15),
          motif(kMotifSide * 15, kMotifSide * 15, kFrameTwips)
    {
        paint(display.hdc(), 1);
        paint(buffer.hdc(), 2);
        paint(motif.hdc(), 3);
        displayImage = imageOver(display.hdc());
        bufferImage = imageOver(buffer.hdc());
        motifImage = imageOver(motif.hdc());
        displayPixman = pixmanOver(display.hdc());
        bufferPixman = pixmanOver(buffer.hdc());
        motifPixman = pixmanOver(motif.hdc());

        // pixman samples the source at transform * (destination pixel centre):
        // the scale takes the zoomed block back to the display's size.
        pixman_transform_t t;
        pixman_transform_init_scale(&t, pixman_double_to_fixed(double(s.width) / zoomWidth()),
                                    pixman_double_to_fixed(double(s.height) / zoomHeight()));
        pixmanZoomSource = pixmanOver(display.hdc());
        pixman_image_set_transform(pixmanZoomSource, &t);
        pixman_image_set_filter(pixmanZoomSource, PIXMAN_FILTER_NEAREST, nullptr, 0);

        const PixelView m = motif.hdc();
        stampX = platform::roundHalfEven(float((display.width() - motif.width()) / 30.0));
        stampY = platform::roundHalfEven(float((display.height() - motif.height()) / 30.0));
        motifWidth = m.width;
        motifHeight = m.height;
        for (int i = 0; i < 4; ++i) {
            platform::PendingFrame f;
            f.bufferWidth = s.width;
            f.bufferHeight = s.height;
            f.zoom = {-kMargin, -kMargin, zoomWidth(), zoomHeight(), 0, 0, s.width, s.height};
            f.stamped = true;
            f.stamp = {stampX + i, stampY, motifWidth + 4, motifHeight + 4, 0, 0};
            f.motif = m;
            f.present = {0, 0, s.width, s.height, 0, 0};
            fused.push_back(f);
        }
        // The passes work out their tables, and start their threads where
        // they run in bands, on their first frames.
        ourPass();
        ourFused();
    }
    ~Scene()
    {
        for (pixman_image_t* i : {displayPixman, bufferPixman, motifPixman, pixmanZoomSource})
            pixman_image_unref(i);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static void paint(const PixelView& v, std::uint32_t seed)
    {
        for (int y = 0; y < v.height; ++y)
            for (int x = 0; x < v.width; ++x)
                v.row(y)[x] = (std::uint32_t(x) * 0x9E3779B1u ^ std::uint32_t(y) * 0x85EBCA77u ^ seed) & 0xFFFFFFu;
    }

    int zoomWidth() const { return size.width + 2 * kMargin; }
    int zoomHeight() const { return size.height + 2 * kMargin; }
    std::size_t frameBytes() const { return std::size_t(size.width) * std::size_t(size.height) * 4; }

    // The zoom copy of each of the three.
    void ourZoom()
    {
        platform::StretchBlt(buffer, -kMargin, -kMargin, zoomWidth(), zoomHeight(), display, 0, 0,
                             platform::px(display.width()), platform::px(display.height()), platform::SRCCOPY);
    }
    void pixmanZoom()
    {
        pixman_image_composite32(PIXMAN_OP_SRC, pixmanZoomSource, nullptr, bufferPixman, 0, 0, 0, 0, -kMargin,
                                 -kMargin, zoomWidth(), zoomHeight());
    }
    void qpainterZoom(QPainter& p)
    {
        p.drawImage(QRect(-kMargin, -kMargin, zoomWidth(), zoomHeight()), displayImage,
                    QRect(0, 0, size.width, size.height));
    }

    // The whole frame of each: zoom, stamp, present.
    void ourFrame() { effect::composeFrame({display, buffer, motif}, 0.0, 0.0); }
    void ourPass() { effect::composeFrame({display, pending, motif}, 0.0, 0.0); }
    void ourFused() { fusedPass.run(fused.data(), int(fused.size()), display.hdc()); }
    void pixmanFrame()
    {
        pixmanZoom();
        pixman_image_composite32(PIXMAN_OP_SRC, motifPixman, nullptr, bufferPixman, 0, 0, 0, 0, stampX, stampY,
                                 motifWidth, motifHeight);
        pixman_image_composite32(PIXMAN_OP_SRC, bufferPixman, nullptr, displayPixman, 0, 0, 0, 0, 0, 0, size.width,
                                 size.height);
    }
    void qpainterFrame()
    {
        {
            QPainter p(&bufferImage);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            qpainterZoom(p);
            p.drawImage(QPoint(stampX, stampY), motifImage);
        }
        QPainter p(&displayImage);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), bufferImage);
    }

    Size size;
    MemorySurface display, buffer;
    platform::DeferredBuffer pending;
    MemorySurface motif;
    // Four frames as the display's queue holds them between two presents,
    // the stamp moving a pixel a frame, and the pass that runs them.
    std::vector<platform::PendingFrame> fused;
    platform::FramePass fusedPass;
    QImage displayImage, bufferImage, motifImage;
    pixman_image_t* displayPixman = nullptr;
    pixman_image_t* bufferPixman = nullptr;
    pixman_image_t* motifPixman = nullptr;
    pixman_image_t* pixmanZoomSource = nullptr;
    int stampX = 0, stampY = 0, motifWidth = 0, motifHeight = 0;
};

// How many pixels of the peers' zoom differ from ours, printed once so that
// the comparison is known to be of the same work.
long differingPixels(Scene& s, const std::function<void(Scene&)>& zoom)
{
    s.ourZoom();
    const std::vector<std::uint32_t> ours(s.buffer.hdc().bits, s.buffer.hdc().bits + s.frameBytes() / 4);
    Scene::paint(s.buffer.hdc(), 7);
    zoom(s);
    long differing = 0;
    for (std::size_t i = 0; i < ours.size(); ++i)
        differing += ours[i] != s.buffer.hdc().bits[i];
    return differing;
}

void qpainterZoomAlone(Scene& s)
{
    QPainter p(&s.bufferImage);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    s.qpainterZoom(p);
}

template <typename Step>
void run(benchmark::State& state, Scene& s, Step step)
{
    for (auto _ : state) {
        step();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * s.size.width * s.size.height);
}

// Keeps the median of every benchmark as it reports, for the ratio lines.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& r : reports) {
            if (r.run_type != Run::RT_Aggregate)
                continue;
            const std::string& name = r.run_name.function_name;
            if (r.aggregate_name == "median")
                medians[name] = r.GetAdjustedRealTime();
            if (r.aggregate_name == "mean")
                means[name] = r.GetAdjustedRealTime();
            if (r.aggregate_name == "stddev" && means[name] > 0 && r.GetAdjustedRealTime() / means[name] > worstSpread) {
                worstSpread = r.GetAdjustedRealTime() / means[name];
                worstName = name;
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }
    std::map<std::string, double> medians; // microseconds
    std::map<std::string, double> means;
    // The largest coefficient of variation over the repetitions, a fraction.
    double worstSpread = 0;
    std::string worstName;
};

// A ratio line: A's time over B's, measured in interleaved pairs.
constexpr int kPairs = 41;
constexpr double kBatchSeconds = 0.010;

using Step = std::function<void()>;

// The time of one call of `step`, over a batch of `calls` after one call
// that brings its pixels back into the caches.
double timePerCall(const Step& step, int calls)
{
    step();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) {
        step();
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
}

// How many calls of `step` take about kBatchSeconds.
int callsPerBatch(const Step& step)
{
    const double one = timePerCall(step, 1);
    return int(std::clamp(kBatchSeconds / std::max(one, 1e-9), 1.0, double(1 << 20)));
}

// One ratio line: A's time over `times` B's, with the quotients of its
// pairs so far.
struct PairedRatio {
    PairedRatio(std::string label_, Step a_, Step b_, double times_)
        : label(std::move(label_)), a(std::move(a_)), b(std::move(b_)), times(times_)
    {
    }

    std::string label;
    Step a, b;
    double times;
    int callsA = 0, callsB = 0;
    std::vector<double> quotients;

    void pair()
    {
        const double timeA = timePerCall(a, callsA);
        const double timeB = timePerCall(b, callsB);
        quotients.push_back(timeA / (times * timeB));
    }
    double median() const { return quantile(0.5); }
    // The interquartile range of the quotients over their median.
    double spread() const { return (quantile(0.75) - quantile(0.25)) / median(); }
    double quantile(double q) const
    {
        std::vector<double> sorted = quotients;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::size_t(q * double(sorted.size() - 1) + 0.5)];
    }
};

// kPairs pairs of every line, the lines taking turns in an order shuffled
// each round.
void measure(std::vector<PairedRatio>& lines)
{
    for (PairedRatio& line : lines) {
        line.callsA = callsPerBatch(line.a);
        line.callsB = callsPerBatch(line.b);
    }
    std::vector<PairedRatio*> order;
    for (PairedRatio& line : lines)
        order.push_back(&line);
    std::mt19937 shuffle(1);
    for (int round = 0; round < kPairs; ++round) {
        std::shuffle(order.begin(), order.end(), shuffle);
        for (PairedRatio* line : order)
            line->pair();
    }
}

// Keeps the calling thread to the last processor it may run on; threads it
// started before keep all of them.
void keepToOneProcessor()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            pthread_setaffinity_np(pthread_self(), sizeof one, &one);
            return;
        }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    std::vector<std::unique_ptr<Scene>> scenes;
    for (const Size& size : kSizes)
        scenes.push_back(std::make_unique<Scene>(size));
    std::vector<std::unique_ptr<Scene>> passScenes;
    for (const Size& size : kPassSizes)
        passScenes.push_back(std::make_unique<Scene>(size));
    // The figures run on one processor, the band threads (started above) on
    // the others bench/run gives the program.
    keepToOneProcessor();

    for (auto& scene : scenes) {
        Scene& s = *scene;
        std::printf("zoom %s: pixman's differs from ours in %ld pixels, QPainter's in %ld\n", s.size.name().c_str(),
                    differingPixels(s, [](Scene& t) { t.pixmanZoom(); }), differingPixels(s, qpainterZoomAlone));
    }
    std::fflush(stdout);

    const struct Figure {
        const char* name;
        std::function<void(Scene&)> step;
    } figures[] = {
        {"memcpy", [](Scene& s) { std::memcpy(s.buffer.hdc().bits, s.display.hdc().bits, s.frameBytes()); }},
        {"stretch", [](Scene& s) { s.ourZoom(); }},
        {"pixman-stretch", [](Scene& s) { s.pixmanZoom(); }},
        {"qpainter-stretch", qpainterZoomAlone},
        {"frame", [](Scene& s) { s.ourFrame(); }},
        {"pixman-frame", [](Scene& s) { s.pixmanFrame(); }},
        {"qpainter-frame", [](Scene& s) { s.qpainterFrame(); }},
    };
    auto add = [](const std::string& name, Scene* s, std::function<void(Scene&)> step) {
        benchmark::RegisterBenchmark((name + "/" + s->size.name()).c_str(),
                                     [s, step](benchmark::State& state) { run(state, *s, [&] { step(*s); }); })
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime()
            ->MinTime(0.03)
            ->Repetitions(31)
            ->ReportAggregatesOnly(true);
    };
    for (auto& scene : scenes)
        for (const auto& f : figures)
            add(f.name, scene.get(), f.step);
    // Each beside a memcpy of its own scene, so that the one of 8K is there.
    const Figure passFigures[] = {
        {"pass-memcpy", figures[0].step},
        {"pass-frame", [](Scene& s) { s.ourPass(); }},
        {"pass-fused4", [](Scene& s) { s.ourFused(); }},
    };
    for (auto& scene : passScenes)
        for (const auto& f : passFigures)
            add(f.name, scene.get(), f.step);

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto median = [&](const std::string& figure, const Size& size) {
        const auto it = reporter.medians.find(figure + "/" + size.name());
        return it == reporter.medians.end() ? 0.0 : it->second;
    };
    // The ratio lines, each of its two figures timed in pairs; a figure that
    // did not run above (a filter) leaves its lines out.
    struct Ratio {
        const char* label;
        const char* a;
        const char* b;
        double times; // of B
    };
    std::vector<PairedRatio> lines;
    auto addLines = [&](const std::vector<std::unique_ptr<Scene>>& on, const auto& steps, const Ratio& r) {
        auto stepOf = [&](const char* name) {
            return std::find_if(std::begin(steps), std::end(steps),
                                [name](const Figure& f) { return std::strcmp(f.name, name) == 0; })
                ->step;
        };
        for (const auto& scene : on) {
            Scene* s = scene.get();
            if (median(r.a, s->size) <= 0 || median(r.b, s->size) <= 0)
                continue;
            lines.emplace_back(std::string(r.label) + " " + s->size.name(), [s, a = stepOf(r.a)] { a(*s); },
                               [s, b = stepOf(r.b)] { b(*s); }, r.times);
        }
    };
    for (const Ratio& r : {Ratio{"stretch/memcpy", "stretch", "memcpy", 1}, Ratio{"frame/2memcpy", "frame", "memcpy", 2},
                           Ratio{"pixman-stretch/stretch", "pixman-stretch", "stretch", 1},
                           Ratio{"qpainter-stretch/stretch", "qpainter-stretch", "stretch", 1},
                           Ratio{"pixman-frame/frame", "pixman-frame", "frame", 1},
                           Ratio{"qpainter-frame/frame", "qpainter-frame", "frame", 1}})
        addLines(scenes, figures, r);
    for (const Ratio& r : {Ratio{"frame/memcpy", "pass-frame", "pass-memcpy", 1},
                           Ratio{"fused4/memcpy", "pass-fused4", "pass-memcpy", 1}})
        addLines(passScenes, passFigures, r);
    measure(lines);
    for (const PairedRatio& line : lines)
        std::printf("ratio %s %.2f spread %.1f %%\n", line.label.c_str(), line.median(), 100 * line.spread());
    for (const Size& size : kSizes)
        if (const double frame = median("frame", size); frame > 0)
            std::printf("frame %s %.3f ms\n", size.name().c_str(), frame / 1000.0);
    for (const Size& size : kPassSizes)
        if (const double frame = median("pass-frame", size); frame > 0)
            std::printf("frame in one pass %s %.3f ms\n", size.name().c_str(), frame / 1000.0);
    for (const Size& size : kPassSizes)
        if (const double frames = median("pass-fused4", size); frames > 0)
            std::printf("four frames in one pass %s %.3f ms\n", size.name().c_str(), frames / 1000.0);
    // Other work on the machine shows as spread between repetitions; past a
    // few per cent the ratios above say more about it than about the copies.
    std::printf("spread largest %.1f %% (%s)\n", 100 * reporter.worstSpread, reporter.worstName.c_str());
    return 0;
}
