#include "frame_pass.h"

#include "stretch_plan.h"

#include <algorithm>
#include <array>
#include <barrier>
#include <condition_variable>
#include <cstring>
#include <utility>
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

// The tables of k frames' zooms composed, and the bands that run them.
struct ComposedZoom {
    bool built = false;
    detail::StretchPlan zoom;
    std::vector<Band> bands;
};

// One in-place pass as the bands see it, handed to each band's thread by
// value: the display whose rows they write, the part of it shown, the zoom
// they run, and where they wait for each other between their two steps
// (none for a pass in one band).
struct BandJob {
    PixelView display;
    int width = 0, height = 0;
    ComposedZoom* zoom = nullptr;
    std::barrier<>* meeting = nullptr;
};

// Band index of job: first the rows it reads from its neighbours are copied
// aside, then, once every band has done so, its own rows are written.
void runBand(const BandJob& job, int index);

} // namespace

struct FramePass::Plan {
    Geometry geometry{};
    bool built = false;
    bool inPlace = false;
    // Whether the tables read only the part shown, so that they compose.
    bool composes = false;
    // The part of the display the present shows, from the origin.
    int width = 0, height = 0;
    // Entry k - 1 holds the zoom of k frames.
    std::array<ComposedZoom, FramePass::kMostFramesAtOnce> composed;

    void build(const Geometry& g);
    // The zoom of k frames: its tables and bands are built on first use,
    // then kept until the geometry changes.
    ComposedZoom& composeZooms(int k);
    void buildBands(ComposedZoom& d) const;
    void buildBand(Band& band, const detail::StretchPlan& zoom, int pictureWidth) const;
};

void FramePass::Plan::build(const Geometry& g)
{
    geometry = g;
    built = true;
    composes = false;
    for (ComposedZoom& d : composed)
        d.built = false;
    width = std::min({g.bufferWidth, g.displayWidth, g.present.width});
    height = std::min({g.bufferHeight, g.displayHeight, g.present.height});
    // Rows that only enlarge advance their source by at most one row a row,
    // which the order of the rows relies on.
    inPlace = g.present.x == 0 && g.present.y == 0 && g.present.sourceX == 0 && g.present.sourceY == 0 &&
              width > 0 && height > 0 && g.zoom.height >= g.zoom.sourceHeight;
    if (!inPlace)
        return;
    // The zoom's tables for the part shown, read from the display's picture.
    detail::StretchPlan& zoom = composed[0].zoom;
    zoom.build({g.zoom.x, g.zoom.y, g.zoom.width, g.zoom.height, g.zoom.sourceX, g.zoom.sourceY, g.zoom.sourceWidth,
                g.zoom.sourceHeight, width, height, g.displayWidth, g.displayHeight, fastestStretchKernel()});
    // Every pixel shown must take its source from the display; one that
    // would show the buffer's own earlier pixel needs the buffer.
    inPlace = zoom.left() == 0 && zoom.top() == 0 && int(zoom.columns().size()) == width &&
              int(zoom.rows().size()) == height;
    if (!inPlace)
        return;
    // The tables never decrease, so the last entries are the largest.
    composes = zoom.columns().back() < width && zoom.rows().back() < height;
    buildBands(composed[0]);
    composed[0].built = true;
}

ComposedZoom& FramePass::Plan::composeZooms(int k)
{
    ComposedZoom& d = composed[std::size_t(k - 1)];
    if (d.built)
        return d;
    // k zooms: the source of a pixel is that of k - 1 zooms, looked up in
    // one zoom's tables.
    const ComposedZoom& before = composeZooms(k - 1);
    const detail::StretchPlan& one = composed[0].zoom;
    std::vector<std::int32_t> columns(before.zoom.columns());
    std::vector<std::int32_t> rows(before.zoom.rows());
    for (std::int32_t& c : columns)
        c = one.columns()[std::size_t(c)];
    for (std::int32_t& r : rows)
        r = one.rows()[std::size_t(r)];
    d.zoom.buildFromTables(0, 0, columns, rows, geometry.displayWidth, fastestStretchKernel());
    buildBands(d);
    d.built = true;
    return d;
}

void FramePass::Plan::buildBands(ComposedZoom& d) const
{
    const Geometry& g = geometry;
    const bool banded = g.bands > 1 && std::size_t(width) * std::size_t(height) >= g.bandPixels;
    const int count = banded ? std::min(g.bands, height) : 1;
    d.bands.resize(std::size_t(count));
    for (int b = 0; b < count; ++b) {
        d.bands[std::size_t(b)].begin = int(std::int64_t(height) * b / count);
        d.bands[std::size_t(b)].end = int(std::int64_t(height) * (b + 1) / count);
        buildBand(d.bands[std::size_t(b)], d.zoom, g.displayWidth);
    }
}

void FramePass::Plan::buildBand(Band& band, const detail::StretchPlan& zoom, int pictureWidth) const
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
// thread. Started once per band count; a pass wakes them with its job, and a
// barrier stands between the bands' two steps and at the end.
class FramePass::BandWorkers {
public:
    explicit BandWorkers(int bands) : m_barrier(bands)
    {
        for (int b = 1; b < bands; ++b)
            m_workers.emplace_back([this, b] { work(b); });
    }
    ~BandWorkers()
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
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    int bands() const { return int(m_workers.size()) + 1; }

    // Runs job's every band, each with a copy of job that meets at this
    // pool's barrier; returns when all are done.
    void run(BandJob job)
    {
        job.meeting = &m_barrier;
        {
            std::lock_guard lock(m_mutex);
            m_job = job;
            ++m_generation;
        }
        m_start.notify_all();
        runBand(job, 0);
        m_barrier.arrive_and_wait();
    }

private:
    void work(int band)
    {
        long seen = 0;
        for (;;) {
            BandJob job;
            {
                std::unique_lock lock(m_mutex);
                m_start.wait(lock, [&] { return m_generation != seen; });
                seen = m_generation;
                if (m_stop)
                    return;
                job = m_job;
            }
            runBand(job, band);
            m_barrier.arrive_and_wait();
        }
    }

    std::barrier<> m_barrier;
    std::mutex m_mutex;
    // The pass being run, written under the mutex before the workers wake.
    BandJob m_job;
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
    run(&frame, 1, display);
}

void FramePass::run(const PendingFrame* frames, int count, const PixelView& display)
{
    // Runs of frames of one geometry, each in passes of at most the most at
    // once.
    for (int i = 0; i < count;) {
        const int n = sameGeometry(frames + i, count - i);
        runGroup(frames + i, n, display);
        i += n;
    }
}

int FramePass::sameGeometry(const PendingFrame* frames, int count)
{
    int n = 1;
    while (n < count && n < kMostFramesAtOnce && frames[n].bufferWidth == frames[0].bufferWidth &&
           frames[n].bufferHeight == frames[0].bufferHeight && frames[n].zoom == frames[0].zoom &&
           frames[n].present == frames[0].present)
        ++n;
    return n;
}

void FramePass::plan(const PendingFrame& first, const PixelView& display)
{
    const Geometry g{first.bufferWidth, first.bufferHeight, first.zoom, first.present, display.width,
                     display.height, m_bandPixels, m_bands};
    if (!m_plan->built || !(m_plan->geometry == g))
        m_plan->build(g);
}

void FramePass::run(const PendingFrame* frames, int count, const PixelView& source, const PixelView& display)
{
    const int n = count > 0 ? sameGeometry(frames, count) : 0;
    if (n > 0)
        plan(frames[0], display);
    if (n == 0 || !m_plan->inPlace || !(n == 1 || m_plan->composes)) {
        BitBlt(display, 0, 0, display.width, display.height, source, 0, 0, SRCCOPY);
        run(frames, count, display);
        return;
    }
    // 1. The zoom of the n frames, composed, from source into the part
    //    shown; what lies beyond that part is source's, as it was.
    const PixelView shown{display.bits, m_plan->width, m_plan->height, display.stride};
    m_plan->composeZooms(n).zoom.run(shown, source);
    BitBlt(display, m_plan->width, 0, display.width - m_plan->width, display.height, source, m_plan->width, 0,
           SRCCOPY);
    BitBlt(display, 0, m_plan->height, m_plan->width, display.height - m_plan->height, source, 0, m_plan->height,
           SRCCOPY);
    // 2. The stamps, as in place; then the frames after, in place.
    stampAll(frames, n, display);
    m_last = {Way::InPlace, 1, n};
    if (n < count)
        run(frames + n, count - n, display);
}

void FramePass::runGroup(const PendingFrame* frames, int count, const PixelView& display)
{
    plan(frames[0], display);
    if (m_plan->inPlace && (count == 1 || m_plan->composes)) {
        runInPlace(frames, count, display);
        m_last = {Way::InPlace, int(m_plan->composeZooms(count).bands.size()), count};
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (m_plan->inPlace)
            runInPlace(frames + i, 1, display);
        else
            runThreeCopies(frames[i], display);
    }
    if (m_plan->inPlace)
        m_last = {Way::InPlace, int(m_plan->composeZooms(1).bands.size()), 1};
    else
        m_last = {Way::ThreeCopies, 0, 1};
}

void FramePass::runInPlace(const PendingFrame* frames, int count, const PixelView& display)
{
    const BandJob job{display, m_plan->width, m_plan->height, &m_plan->composeZooms(count)};
    const int bands = int(job.zoom->bands.size());
    if (bands > 1) {
        if (!m_bandWorkers || m_bandWorkers->bands() != bands) {
            m_bandWorkers.reset();
            m_bandWorkers = std::make_unique<BandWorkers>(bands);
        }
        m_bandWorkers->run(job);
    } else {
        runBand(job, 0);
    }
    stampAll(frames, count, display);
}

void FramePass::stampAll(const PendingFrame* frames, int count, const PixelView& display)
{
    // The stamps in order, each through the zooms after it; the last one
    // straight onto the picture.
    const PixelView shown{display.bits, m_plan->width, m_plan->height, display.stride};
    for (int i = 0; i < count; ++i) {
        const PendingFrame& f = frames[i];
        if (!f.stamped)
            continue;
        if (i + 1 < count)
            stampThrough(f, count - 1 - i, shown);
        else
            BitBlt(shown, f.stamp.x, f.stamp.y, f.stamp.width, f.stamp.height, f.motif, f.stamp.sourceX,
                   f.stamp.sourceY, SRCCOPY);
    }
}

namespace {

// The positions [first, last) of a never decreasing table whose entries lie
// in [begin, end).
std::pair<int, int> entriesWithin(const std::vector<std::int32_t>& table, std::int64_t begin, std::int64_t end)
{
    const auto from = std::lower_bound(table.begin(), table.end(), begin);
    const auto to = std::lower_bound(from, table.end(), end);
    return {int(from - table.begin()), int(to - table.begin())};
}

} // namespace

void FramePass::stampThrough(const PendingFrame& frame, int laterZooms, const PixelView& shown)
{
    const PendingFrame::Copy& s = frame.stamp;
    // The part of the stamp that lands: inside the picture shown, and from
    // inside the motif's picture.
    const detail::Span across = detail::clipSpan(s.width, s.x, shown.width, s.sourceX, frame.motif.width);
    const detail::Span down = detail::clipSpan(s.height, s.y, shown.height, s.sourceY, frame.motif.height);
    if (across.empty() || down.empty())
        return;
    // The pixels that the later zooms take from it, and where in the motif.
    const detail::StretchPlan& zoom = m_plan->composeZooms(laterZooms).zoom;
    const auto [left, right] = entriesWithin(zoom.columns(), std::int64_t(s.x) + across.begin,
                                             std::int64_t(s.x) + across.end);
    const auto [top, bottom] = entriesWithin(zoom.rows(), std::int64_t(s.y) + down.begin,
                                             std::int64_t(s.y) + down.end);
    if (left >= right || top >= bottom)
        return;
    m_stampColumns.resize(std::size_t(right - left));
    for (int x = left; x < right; ++x)
        m_stampColumns[std::size_t(x - left)] = zoom.columns()[std::size_t(x)] - s.x + s.sourceX;
    m_stampRows.resize(std::size_t(bottom - top));
    for (int y = top; y < bottom; ++y)
        m_stampRows[std::size_t(y - top)] = zoom.rows()[std::size_t(y)] - s.y + s.sourceY;
    detail::StretchTables t;
    t.left = left;
    t.top = top;
    t.count = right - left;
    t.rowCount = bottom - top;
    t.columns = m_stampColumns.data();
    t.rows = m_stampRows.data();
    detail::stretchPortable(shown, frame.motif, t);
}

namespace {

void runBand(const BandJob& job, int index)
{
    const ComposedZoom& composed = *job.zoom;
    Band& band = job.zoom->bands[std::size_t(index)];
    const PixelView& display = job.display;
    const std::size_t rowBytes = std::size_t(display.width) * sizeof(std::uint32_t);

    // 1. The rows read from the neighbours, before any of them is written.
    for (std::size_t n = 0; n < band.borrowed.size(); ++n)
        std::memcpy(band.borrowedPixels.data() + n * std::size_t(display.width), display.row(band.borrowed[n]),
                    rowBytes);
    if (job.meeting)
        job.meeting->arrive_and_wait();

    // 2. The band's rows, each stretched from its source row. A run written
    //    bottom up sees the display upside down, so that the kernel's "row
    //    before" is the one written before.
    const PixelView down{display.bits, job.width, job.height, display.stride};
    const PixelView up{display.row(job.height - 1), job.width, job.height, -display.stride};
    for (const Segment& s : band.segments) {
        detail::StretchTables t = composed.zoom.tables();
        t.top = s.upward ? job.height - 1 - s.first : s.first;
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
        detail::runStretchKernel(composed.zoom.kernel(), s.upward ? up : down, from, t);
    }
}

} // namespace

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

// ---------------------------------------------------------------- FrameQueue

bool FrameQueue::push(const PendingFrame& frame, FramePass& pass)
{
    if (m_count == kCapacity || (m_count > 0 && m_pass != &pass))
        return false;
    m_pass = &pass;
    m_frames[std::size_t(m_count++)] = frame;
    return true;
}

void FrameQueue::copyMotifs(std::vector<std::vector<std::uint32_t>>& store)
{
    store.clear();
    // Frames in a row mostly share one motif: one copy serves them all.
    std::vector<std::pair<PixelView, std::size_t>> copied;
    for (int i = 0; i < m_count; ++i) {
        PendingFrame& frame = m_frames[std::size_t(i)];
        const PixelView motif = frame.motif;
        if (!frame.stamped || !motif.bits)
            continue;
        const auto same = std::find_if(copied.begin(), copied.end(), [&](const auto& c) {
            return c.first.bits == motif.bits && c.first.width == motif.width && c.first.height == motif.height &&
                   c.first.stride == motif.stride;
        });
        std::size_t index = same != copied.end() ? same->second : store.size();
        if (same == copied.end()) {
            std::vector<std::uint32_t>& pixels = store.emplace_back(std::size_t(motif.width) * std::size_t(motif.height));
            for (int y = 0; y < motif.height; ++y)
                std::copy_n(motif.row(y), motif.width, pixels.data() + std::size_t(y) * std::size_t(motif.width));
            copied.emplace_back(motif, index);
        }
        // A moved vector keeps its pixels where they were: the views stay good.
        frame.motif = {store[index].data(), motif.width, motif.height, motif.width};
    }
}

void FrameQueue::runFrom(const PixelView& source, const PixelView& display)
{
    if (m_count == 0) {
        BitBlt(display, 0, 0, display.width, display.height, source, 0, 0, SRCCOPY);
        return;
    }
    const int count = m_count;
    m_count = 0;
    m_pass->run(m_frames.data(), count, source, display);
}

void FrameQueue::runOn(const PixelView& display)
{
    if (m_count == 0)
        return;
    // Emptied first: the pass never hands frames back, but a queue that runs
    // is a queue that is done.
    const int count = m_count;
    m_count = 0;
    m_pass->run(m_frames.data(), count, display);
}

} // namespace platform
