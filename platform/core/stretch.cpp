#include "stretch.h"

#include "clip.h"
#include "stretch_kernels.h"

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

namespace {

// Everything the tables of a stretch depend on: the two blocks, the sizes of
// the two pictures, and the kernel asked for. Not the pixels, the strides or
// the addresses, which the copy reads afresh every time.
struct StretchGeometry {
    int x, y, width, height;
    int sourceX, sourceY, sourceWidth, sourceHeight;
    int destinationPictureWidth, destinationPictureHeight;
    int sourcePictureWidth, sourcePictureHeight;
    StretchKernel kernel;

    bool operator==(const StretchGeometry&) const = default;
};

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

// One geometry's stretch worked out: which destination pixels change and the
// source pixel of each, as tables the row kernels read.
//
//     destination columns   m_left ... m_left + m_columns.size() - 1
//     destination rows      m_top  ... m_top + m_rows.size() - 1
//     source column of destination column m_left + j:   m_columns[j]
//     source row of destination row m_top + i:          m_rows[i]
//
// Both ranges are contiguous: the sampling rule never decreases, so the
// destination pixels whose source lies inside the source picture form one
// rectangle, and the copy writes exactly that rectangle.
class StretchPlan {
public:
    bool fits(const StretchGeometry& g) const { return m_built && m_geometry == g; }
    StretchKernel kernel() const { return m_kernel; }

    void build(const StretchGeometry& g)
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

        m_left = mapAxis(clipSpan(g.width, g.x, g.destinationPictureWidth, 0, g.width), g.x, g.sourceX,
                         g.sourceWidth, g.width, g.sourcePictureWidth, m_columns);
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

    void run(const PixelView& destination, const PixelView& source) const
    {
        if (m_rows.empty())
            return;
        detail::StretchTables t;
        t.left = m_left;
        t.top = m_top;
        t.count = int(m_columns.size());
        t.rowCount = int(m_rows.size());
        t.columns = m_columns.data();
        t.rows = m_rows.data();
        t.loads = m_loads.data();
        t.lanes = m_lanes.data();
        switch (m_kernel) {
        case StretchKernel::Avx2:
            detail::stretchAvx2(destination, source, t);
            break;
        case StretchKernel::Ssse3:
            detail::stretchSsse3(destination, source, t);
            break;
        case StretchKernel::Portable:
            detail::stretchPortable(destination, source, t);
            break;
        }
    }

private:
    // Appends to out the source index of every destination index in span
    // whose source index lies inside [0, sourceLimit), and returns the
    // destination position (start + index) of the first one.
    static int mapAxis(Span span, int start, int sourceStart, int sourceSize, int size, int sourceLimit,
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
    // - n destination pixels that take more than n source pixels, which only
    //   a reduction does. In an enlargement n consecutive destination pixels
    //   take at most n consecutive source pixels, so one load covers a group.
    //
    // A group loads from its first source column, or from n pixels before
    // the source row's end where that would read past it; either way every
    // source pixel of the group lies in the n loaded.
    bool planGroups(int n)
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

    StretchGeometry m_geometry{};
    bool m_built = false;
    StretchKernel m_kernel = StretchKernel::Portable;
    int m_left = 0;
    int m_top = 0;
    std::vector<std::int32_t> m_columns;
    std::vector<std::int32_t> m_rows;
    std::vector<std::int32_t> m_loads;
    std::vector<Lanes> m_lanes;
};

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
