#include "frame_pass.h"

#include "stretch_plan.h"

#include <algorithm>
#include <barrier>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace platform {

namespace {

// Frames of this many pixels shown and more run in bands. On the development
// machine one thread carries out a 3840 x 2160 frame (8.3 million pixels) in
// 2.4-3.0 ms, well inside the 10 ms tick, and a 7680 x 4320 one (33 million)
// in about 11 ms, past it; four bands bring the latter to about 7 ms. Below
// this size bands would only save time the tick does not need, at the price
// of more processors busy, and at 454 x 305 they make a frame 3 times slower.
constexpr std::size_t kBandPixels = std::size_t(16) << 20;

// Bands of a large frame: four threads move a frame about three times as fast
// as one; more add little, the memory being the limit.
constexpr int kBandsAtMost = 4;

int defaultBands()
{
    const unsigned processors = std::thread::hardware_concurrency();
    return std::clamp(int(processors), 1, kBandsAtMost);
}

// Everything a pass's tables depend on: the frame but its stamp, and the
// size of the display's picture. Not its pixels, stride or address.
struct Geometry {
    int bufferWidth, bufferHeight;
    PendingFrame::Stretch zoom;
    PendingFrame::Copy present;
    int displayWidth, displayHeight;
    std::size_t bandPixels;
    int bands;

    bool operator==(const Geometry&) const = default;
};

// A run of rows a band writes one after the other, in one direction, all
// reading from one picture: the display itself, the rows the band copied
// aside from its neighbours, or the one row copied aside from the row being
// written (a row that is its own source).
struct Segment {
    enum class Source { Display, Borrowed, Own };
    bool upward; // bottom to top
    int first;   // the display row written first
    int count;
    int rows; // where its source rows start in Band::rows, in the order written
    Source source;
};

struct Band {
    int begin = 0, end = 0; // the display rows it writes
    // Rows written by other bands that this one reads, as they were before
    // the frame, each pictureWidth pixels.
    std::vector<std::int32_t> borrowed;
    std::vector<std::uint32_t> borrowedPixels;
    std::vector<std::uint32_t> ownRow;
    // The source row of each row written, as an index into the picture its
    // segment reads.
    std::vector<std::int32_t> rows;
    std::vector<Segment> segments;
};

} // namespace

struct FramePass::Plan {
    Geometry geometry{};
    bool built = false;
    bool inPlace = false;
    // The part of the display the present shows, from the origin.
    int width = 0, height = 0;
    detail::StretchPlan zoom;
    std::vector<Band> bands;

    void build(const Geometry& g);
    void buildBand(Band& band, int pictureWidth) const;
};

void FramePass::Plan::build(const Geometry& g)
{
    geometry = g;
    built = true;
    width = std::min({g.bufferWidth, g.displayWidth, g.present.width});
    height = std::min({g.bufferHeight, g.displayHeight, g.present.height});
    // Rows that only enlarge advance their source by at most one row a row,
    // which the order of the rows relies on.
    inPlace = g.present.x == 0 && g.present.y == 0 && g.present.sourceX == 0 && g.present.sourceY == 0 &&
              width > 0 && height > 0 && g.zoom.height >= g.zoom.sourceHeight;
    if (!inPlace)
        return;
    // The zoom's tables for the part shown, read from the display's picture.
    zoom.build({g.zoom.x, g.zoom.y, g.zoom.width, g.zoom.height, g.zoom.sourceX, g.zoom.sourceY, g.zoom.sourceWidth,
                g.zoom.sourceHeight, width, height, g.displayWidth, g.displayHeight, fastestStretchKernel()});
    // Every pixel shown must take its source from the display; one that
    // would show the buffer's own earlier pixel needs the buffer.
    inPlace = zoom.left() == 0 && zoom.top() == 0 && int(zoom.columns().size()) == width &&
              int(zoom.rows().size()) == height;
    if (!inPlace)
        return;

    const bool banded = g.bands > 1 && std::size_t(width) * std::size_t(height) >= g.bandPixels;
    const int count = banded ? std::min(g.bands, height) : 1;
    bands.resize(std::size_t(count));
    for (int b = 0; b < count; ++b) {
        bands[std::size_t(b)].begin = int(std::int64_t(height) * b / count);
        bands[std::size_t(b)].end = int(std::int64_t(height) * (b + 1) / count);
        buildBand(bands[std::size_t(b)], g.displayWidth);
    }
}

void FramePass::Plan::buildBand(Band& band, int pictureWidth) const
{
    const std::vector<std::int32_t>& source = zoom.rows();
    auto borrowed = [&](int s) { return s < height && (s < band.begin || s >= band.end); };

    band.borrowed.clear();
    band.rows.clear();
    band.segments.clear();
    // The source rows never decrease, so each borrowed row comes once, in order.
    for (int i = band.begin; i < band.end; ++i)
        if (const int s = source[std::size_t(i)]; borrowed(s) && (band.borrowed.empty() || band.borrowed.back() != s))
            band.borrowed.push_back(s);
    band.borrowedPixels.resize(band.borrowed.size() * std::size_t(pictureWidth));
    band.ownRow.resize(std::size_t(pictureWidth));

    auto add = [&](int i, bool upward) {
        const int s = source[std::size_t(i)];
        Segment::Source from = Segment::Source::Display;
        int index = s;
        const bool repeatsTheRowBefore = !band.segments.empty() && band.segments.back().upward == upward &&
                                         band.segments.back().source == Segment::Source::Display &&
                                         band.rows.back() == s;
        if (borrowed(s)) {
            from = Segment::Source::Borrowed;
            index = int(std::lower_bound(band.borrowed.begin(), band.borrowed.end(), s) - band.borrowed.begin());
        } else if (s == i && !repeatsTheRowBefore) {
            // The kernel copies a repeated row from the row written before
            // it, which needs nothing aside.
            from = Segment::Source::Own;
            index = 0;
        }
        if (band.segments.empty() || from == Segment::Source::Own || band.segments.back().source != from ||
            band.segments.back().upward != upward)
            band.segments.push_back({upward, i, 0, int(band.rows.size()), from});
        band.rows.push_back(index);
        ++band.segments.back().count;
    };
    // Source minus row never increases: the rows that read at or below
    // themselves come first, those that read above them after.
    int k = band.begin;
    while (k < band.end && source[std::size_t(k)] >= k)
        ++k;
    for (int i = band.end - 1; i >= k; --i)
        add(i, true);
    for (int i = band.begin; i < k; ++i)
        add(i, false);
}

// Worker threads for the bands but the first, which runs on the caller's
// thread. Started once per band count; a frame wakes them, and a barrier
// stands between the bands' two steps and at the end.
class FramePass::Threads {
public:
    Threads(int bands, void (*job)(void*, int), void* context) : m_barrier(bands), m_job(job), m_context(context)
    {
        for (int b = 1; b < bands; ++b)
            m_workers.emplace_back([this, b] { work(b); });
    }
    ~Threads()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
            ++m_generation;
        }
        m_start.notify_all();
        for (std::thread& t : m_workers)
            t.join();
    }
    Threads(const Threads&) = delete;
    Threads& operator=(const Threads&) = delete;

    int bands() const { return int(m_workers.size()) + 1; }

    // Runs the job for every band; returns when all are done.
    void run()
    {
        {
            std::lock_guard lock(m_mutex);
            ++m_generation;
        }
        m_start.notify_all();
        m_job(m_context, 0);
        m_barrier.arrive_and_wait();
    }

    // Waits until every band has got this far.
    void meet() { m_barrier.arrive_and_wait(); }

private:
    void work(int band)
    {
        long seen = 0;
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                m_start.wait(lock, [&] { return m_generation != seen; });
                seen = m_generation;
                if (m_stop)
                    return;
            }
            m_job(m_context, band);
            m_barrier.arrive_and_wait();
        }
    }

    std::barrier<> m_barrier;
    void (*m_job)(void*, int);
    void* m_context;
    std::mutex m_mutex;
    std::condition_variable m_start;
    long m_generation = 0;
    bool m_stop = false;
    std::vector<std::thread> m_workers;
};

FramePass::FramePass() : m_plan(std::make_unique<Plan>()), m_bandPixels(kBandPixels), m_bands(defaultBands()) {}

FramePass::~FramePass() = default;

void FramePass::setBands(std::size_t fromPixels, int bands)
{
    m_bandPixels = fromPixels;
    m_bands = std::max(1, bands);
}

void FramePass::run(const PendingFrame& frame, const PixelView& display)
{
    const Geometry g{frame.bufferWidth, frame.bufferHeight, frame.zoom, frame.present, display.width,
                     display.height, m_bandPixels, m_bands};
    if (!m_plan->built || !(m_plan->geometry == g))
        m_plan->build(g);
    if (m_plan->inPlace) {
        runInPlace(frame, display);
        m_lastWay = Way::InPlace;
        m_lastBands = int(m_plan->bands.size());
    } else {
        runThreeCopies(frame, display);
        m_lastWay = Way::ThreeCopies;
        m_lastBands = 0;
    }
}

void FramePass::runInPlace(const PendingFrame& frame, const PixelView& display)
{
    m_display = display;
    const int bands = int(m_plan->bands.size());
    if (bands > 1) {
        if (!m_threads || m_threads->bands() != bands) {
            m_threads.reset();
            m_threads = std::make_unique<Threads>(bands, &FramePass::runBand, this);
        }
        m_threads->run();
    } else {
        runBand(this, 0);
    }
    if (frame.stamped) {
        const PixelView shown{display.bits, m_plan->width, m_plan->height, display.stride};
        BitBlt(shown, frame.stamp.x, frame.stamp.y, frame.stamp.width, frame.stamp.height, frame.motif,
               frame.stamp.sourceX, frame.stamp.sourceY, SRCCOPY);
    }
}

void FramePass::runBand(void* context, int index)
{
    auto& pass = *static_cast<FramePass*>(context);
    const Plan& plan = *pass.m_plan;
    Band& band = pass.m_plan->bands[std::size_t(index)];
    const PixelView& display = pass.m_display;
    const std::size_t rowBytes = std::size_t(display.width) * sizeof(std::uint32_t);

    // 1. The rows read from the neighbours, before any of them is written.
    for (std::size_t n = 0; n < band.borrowed.size(); ++n)
        std::memcpy(band.borrowedPixels.data() + n * std::size_t(display.width), display.row(band.borrowed[n]),
                    rowBytes);
    if (plan.bands.size() > 1)
        pass.m_threads->meet();

    // 2. The band's rows, each stretched from its source row. A run written
    //    bottom up sees the display upside down, so that the kernel's "row
    //    before" is the one written before.
    const PixelView down{display.bits, plan.width, plan.height, display.stride};
    const PixelView up{display.row(plan.height - 1), plan.width, plan.height, -display.stride};
    for (const Segment& s : band.segments) {
        detail::StretchTables t = plan.zoom.tables();
        t.top = s.upward ? plan.height - 1 - s.first : s.first;
        t.rowCount = s.count;
        t.rows = band.rows.data() + s.rows;
        PixelView from = display;
        switch (s.source) {
        case Segment::Source::Display:
            break;
        case Segment::Source::Borrowed:
            from = {band.borrowedPixels.data(), display.width, int(band.borrowed.size()), display.width};
            break;
        case Segment::Source::Own:
            std::memcpy(band.ownRow.data(), display.row(s.first), rowBytes);
            from = {band.ownRow.data(), display.width, 1, display.width};
            break;
        }
        detail::runStretchKernel(plan.zoom.kernel(), s.upward ? up : down, from, t);
    }
}

void FramePass::runThreeCopies(const PendingFrame& frame, const PixelView& display)
{
    const PixelView b = buffer(frame.bufferWidth, frame.bufferHeight);
    const PendingFrame::Stretch& z = frame.zoom;
    StretchBlt(b, z.x, z.y, z.width, z.height, display, z.sourceX, z.sourceY, z.sourceWidth, z.sourceHeight,
               SRCCOPY);
    if (frame.stamped) {
        const PendingFrame::Copy& s = frame.stamp;
        BitBlt(b, s.x, s.y, s.width, s.height, frame.motif, s.sourceX, s.sourceY, SRCCOPY);
    }
    const PendingFrame::Copy& p = frame.present;
    BitBlt(display, p.x, p.y, p.width, p.height, b, p.sourceX, p.sourceY, SRCCOPY);
}

PixelView FramePass::buffer(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    if (width != m_bufferWidth || height != m_bufferHeight || m_bufferPixels.empty()) {
        m_bufferPixels.assign(std::size_t(width) * std::size_t(height), 0u);
        m_bufferWidth = width;
        m_bufferHeight = height;
    }
    return {m_bufferPixels.data(), width, height, width};
}

void FramePass::releaseBuffer()
{
    std::vector<std::uint32_t>().swap(m_bufferPixels);
    m_bufferWidth = 0;
    m_bufferHeight = 0;
}

} // namespace platform
