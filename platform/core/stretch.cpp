#include "stretch.h"

#include "stretch_plan.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

using detail::clipSpan;
using detail::Lanes;
using detail::Span;

bool stretchKernelSupported(StretchKernel kernel)
{
    switch (kernel) {
    case StretchKernel::Portable:
        return true;
#if defined(__x86_64__) || defined(__i386__)
    case StretchKernel::Ssse3:
        return __builtin_cpu_supports("ssse3");
    case StretchKernel::Avx2:
        return __builtin_cpu_supports("avx2");
#else
    case StretchKernel::Ssse3:
    case StretchKernel::Avx2:
        return false;
#endif
    }
    return false;
}

StretchKernel fastestStretchKernel()
{
    for (StretchKernel k : {StretchKernel::Avx2, StretchKernel::Ssse3})
        if (stretchKernelSupported(k))
            return k;
    return StretchKernel::Portable;
}

namespace detail {

namespace {

// Group sizes of the vector kernels, in pixels.
int groupSize(StretchKernel kernel)
{
    switch (kernel) {
    case StretchKernel::Avx2:
        return 8;
    case StretchKernel::Ssse3:
        return 4;
    case StretchKernel::Portable:
        break;
    }
    return 0;
}

} // namespace

void StretchPlan::build(const StretchGeometry& g)
{
    m_geometry = g;
    m_built = true;
    // clear() keeps the capacity: a new geometry of a size seen before
    // allocates nothing.
    m_columns.clear();
    m_rows.clear();
    m_loads.clear();
    m_lanes.clear();
    m_kernel = StretchKernel::Portable;

    m_left = mapAxis(clipSpan(g.width, g.x, g.destinationPictureWidth, 0, g.width), g.x, g.sourceX, g.sourceWidth,
                     g.width, g.sourcePictureWidth, m_columns);
    m_top = mapAxis(clipSpan(g.height, g.y, g.destinationPictureHeight, 0, g.height), g.y, g.sourceY,
                    g.sourceHeight, g.height, g.sourcePictureHeight, m_rows);
    if (m_columns.empty() || m_rows.empty()) {
        m_columns.clear();
        m_rows.clear();
        return;
    }
    if (stretchKernelSupported(g.kernel) && planGroups(groupSize(g.kernel)))
        m_kernel = g.kernel;
}

void StretchPlan::buildFromTables(int left, int top, const std::vector<std::int32_t>& columns,
                                  const std::vector<std::int32_t>& rows, int sourcePictureWidth, StretchKernel kernel)
{
    m_geometry = {};
    m_geometry.sourcePictureWidth = sourcePictureWidth;
    m_geometry.kernel = kernel;
    m_built = false;
    m_columns.assign(columns.begin(), columns.end());
    m_rows.assign(rows.begin(), rows.end());
    m_loads.clear();
    m_lanes.clear();
    m_kernel = StretchKernel::Portable;
    m_left = left;
    m_top = top;
    if (m_columns.empty() || m_rows.empty()) {
        m_columns.clear();
        m_rows.clear();
        return;
    }
    if (stretchKernelSupported(kernel) && planGroups(groupSize(kernel)))
        m_kernel = kernel;
}

StretchTables StretchPlan::tables() const
{
    StretchTables t;
    t.left = m_left;
    t.top = m_top;
    t.count = int(m_columns.size());
    t.rowCount = int(m_rows.size());
    t.columns = m_columns.data();
    t.rows = m_rows.data();
    t.loads = m_loads.data();
    t.lanes = m_lanes.data();
    return t;
}

void StretchPlan::run(const PixelView& destination, const PixelView& source) const
{
    if (!m_rows.empty())
        runStretchKernel(m_kernel, destination, source, tables());
}

void runStretchKernel(StretchKernel kernel, const PixelView& destination, const PixelView& source,
                      const StretchTables& t)
{
    switch (kernel) {
    case StretchKernel::Avx2:
        stretchAvx2(destination, source, t);
        break;
    case StretchKernel::Ssse3:
        stretchSsse3(destination, source, t);
        break;
    case StretchKernel::Portable:
        stretchPortable(destination, source, t);
        break;
    }
}

// Appends to out the source index of every destination index in span whose
// source index lies inside [0, sourceLimit), and returns the destination
// position (start + index) of the first one.
int StretchPlan::mapAxis(Span span, int start, int sourceStart, int sourceSize, int size, int sourceLimit,
                         std::vector<std::int32_t>& out)
{
    int first = 0;
    for (int j = span.begin; j < span.end; ++j) {
        const std::int64_t s = std::int64_t(sourceStart) + stretchSourceIndex(j, sourceSize, size);
        if (s < 0)
            continue;
        if (s >= sourceLimit)
            break;
        if (out.empty())
            first = start + j;
        out.push_back(std::int32_t(s));
    }
    return first;
}

// Fills the load columns and permute controls of the vector kernel with
// groups of n pixels. False where it cannot serve this geometry:
//
// - fewer than n pixels in a row, or in the source picture's row;
// - n destination pixels that take more than n source pixels, which only a
//   reduction does. In an enlargement n consecutive destination pixels take
//   at most n consecutive source pixels, so one load covers a group.
//
// A group loads from its first source column, or from n pixels before the
// source row's end where that would read past it; either way every source
// pixel of the group lies in the n loaded.
bool StretchPlan::planGroups(int n)
{
    const int count = int(m_columns.size());
    const int limit = m_geometry.sourcePictureWidth;
    if (n == 0 || count < n || limit < n)
        return false;
    const int groups = (count + n - 1) / n;
    m_loads.resize(std::size_t(groups));
    m_lanes.resize(std::size_t(groups));
    for (int g = 0; g < groups; ++g) {
        const int d = std::min(g * n, count - n);
        const std::int32_t first = m_columns[std::size_t(d)];
        if (m_columns[std::size_t(d + n - 1)] - first >= n) {
            m_loads.clear();
            m_lanes.clear();
            return false;
        }
        const std::int32_t load = std::min(first, limit - n);
        m_loads[std::size_t(g)] = load;
        Lanes& lanes = m_lanes[std::size_t(g)];
        std::memset(lanes.bytes, 0, sizeof lanes.bytes);
        for (int k = 0; k < n; ++k) {
            const auto lane = std::uint8_t(m_columns[std::size_t(d + k)] - load);
            if (n == 8) {
                // vpermd: one 32-bit lane number per pixel, little endian.
                lanes.bytes[4 * k] = lane;
            } else {
                // pshufb: the four byte numbers of each pixel.
                for (int b = 0; b < 4; ++b)
                    lanes.bytes[4 * k + b] = std::uint8_t(4 * lane + b);
            }
        }
    }
    return true;
}

} // namespace detail

namespace {

using detail::StretchGeometry;
using detail::StretchPlan;

// The plan of the last stretch, one per thread. The copies are free functions
// on pixel views, which have nowhere to keep anything, and the program does
// the same one stretch every tick (the zoom) until the window is resized; so
// one entry keyed by the whole geometry hits on every frame but the first
// after a resize, holds a few kilobytes, and needs no owner, no eviction and
// no change to the surfaces. Per thread, so that copies on other threads
// (tests, tools) can neither race on it nor invalidate each other's tables.
thread_local StretchPlan t_lastPlan;

} // namespace

bool stretchBltWithKernel(StretchKernel kernel, const PixelView& destination, int x, int y, int width,
                          int height, const PixelView& source, int sourceX, int sourceY, int sourceWidth,
                          int sourceHeight, std::uint32_t rop)
{
    if (rop != SRCCOPY)
        return false;
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return true;

    const StretchGeometry g{x,          y,           width,       height, sourceX, sourceY, sourceWidth, sourceHeight,
                            destination.width, destination.height, source.width, source.height, kernel};
    if (!t_lastPlan.fits(g))
        t_lastPlan.build(g);
    t_lastPlan.run(destination, source);
    return true;
}

StretchKernel lastStretchKernel()
{
    return t_lastPlan.kernel();
}

} // namespace platform
