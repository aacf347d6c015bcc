#include "pixels.h"

#include "clip.h"
#include "stretch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

int roundHalfEven(double v)
{
    // nearbyint rounds in the current mode, which is round-to-nearest-even
    // unless someone changed it; nothing in this program does.
    return static_cast<int>(std::nearbyint(v));
}

int px(double twips)
{
    return roundHalfEven(twips / kTwipsPerPixel);
}

using detail::clipSpan;
using detail::Span;

namespace {

// A copy of at least this many bytes writes with stores that bypass the
// caches. Its destination would push everything else out of the last-level
// cache anyway, and such stores skip reading every destination line before
// overwriting it, a third of the memory traffic of the copy. 16 MiB is beyond
// the share of a shared last-level cache that one core can count on: the
// present of a 3840 x 2160 frame (33 MB) streams, that of 1920 x 1080 (8 MB)
// stays in the cache, where the next frame reads it again. A constant rather
// than the cache size the system reports, which on virtual machines is often
// invented.
constexpr std::size_t kStreamingBytes = std::size_t(16) << 20;

#if defined(__SSE2__)
// Copies count pixels with non-temporal stores (movntdq). They are weakly
// ordered: the caller fences (sfence) once its last row is done.
void streamPixels(std::uint32_t* to, const std::uint32_t* from, std::size_t count)
{
    std::size_t i = 0;
    for (; i < count && (reinterpret_cast<std::uintptr_t>(to + i) & 15) != 0; ++i)
        to[i] = from[i];
    for (; i + 16 <= count; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 4));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 8));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 12));
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i), a);
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i + 4), b);
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i + 8), c);
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i + 12), d);
    }
    for (; i < count; ++i)
        to[i] = from[i];
}
#endif

// The bytes from the first pixel of a block of rows to one past its last.
struct Extent {
    std::uintptr_t begin, end;
    bool overlaps(const Extent& o) const { return begin < o.end && o.begin < end; }
};

Extent extentOf(const std::uint32_t* first, int rows, int stride, std::size_t count)
{
    const auto begin = reinterpret_cast<std::uintptr_t>(first);
    const std::size_t pixels = std::size_t(rows - 1) * std::size_t(stride) + count;
    return {begin, begin + pixels * sizeof(std::uint32_t)};
}

} // namespace

bool BitBlt(const PixelView& destination, int x, int y, int width, int height,
            const PixelView& source, int sourceX, int sourceY, std::uint32_t rop)
{
    if (rop != SRCCOPY)
        return false;
    const Span cols = clipSpan(width, x, destination.width, sourceX, source.width);
    const Span rows = clipSpan(height, y, destination.height, sourceY, source.height);
    if (cols.empty() || rows.empty())
        return true;

    const std::size_t count = std::size_t(cols.size());
    const int rowCount = rows.size();
    std::uint32_t* to = destination.row(y + rows.begin) + x + cols.begin;
    const std::uint32_t* from = source.row(sourceY + rows.begin) + sourceX + cols.begin;

    // Whole rows of two pictures without padding lie end to end: one block.
    const bool oneBlock = std::size_t(destination.stride) == count && std::size_t(source.stride) == count;
    const std::size_t rowsAtOnce = oneBlock ? std::size_t(rowCount) : 1;
    const std::size_t blockPixels = rowsAtOnce * count;
    const std::size_t blocks = oneBlock ? 1 : std::size_t(rowCount);

    const Extent into = extentOf(to, rowCount, destination.stride, count);
    const Extent outOf = extentOf(from, rowCount, source.stride, count);
    const bool overlapping = into.overlaps(outOf);
#if defined(__SSE2__)
    if (!overlapping && count * std::size_t(rowCount) * sizeof(std::uint32_t) >= kStreamingBytes) {
        for (std::size_t b = 0; b < blocks; ++b)
            streamPixels(to + b * std::size_t(destination.stride), from + b * std::size_t(source.stride), blockPixels);
        _mm_sfence();
        return true;
    }
#endif
    // A block moved within its own picture is copied as it was before the
    // move: memmove within a row, and rows last to first when moving down.
    const bool backwards = overlapping && into.begin > outOf.begin;
    for (std::size_t n = 0; n < blocks; ++n) {
        const std::size_t b = backwards ? blocks - 1 - n : n;
        std::memmove(to + b * std::size_t(destination.stride), from + b * std::size_t(source.stride),
                     blockPixels * sizeof(std::uint32_t));
    }
    return true;
}

// The stretch samples by pixel replication. Destination column j of the whole,
// unclipped destination block of width dw takes source column
//
//     s(j) = floor(((2j + 1) * sw - 1) / (2 * dw))
//
// that is, the source pixel under the centre of destination pixel j, with a
// centre that falls exactly on a boundary going to the left one. Rows alike.
// Enlarging 454 -> 514 thus doubles source columns 3, 11, 18, 26, ...:
//
//     destination   0 1 2 3 4 5 6 7 ...
//     source        0 1 2 3 3 4 5 6 ...
//
// The mapping belongs to the block, not to the visible part of it: clipping
// afterwards only removes pixels, so a block starting at -30 shows from its
// column 30 on, which takes source column 26.
int stretchSourceIndex(int j, int sourceSize, int destinationSize)
{
    const std::int64_t numerator = (2 * std::int64_t(j) + 1) * sourceSize - 1;
    return int(numerator / (2 * std::int64_t(destinationSize)));
}

bool StretchBlt(const PixelView& destination, int x, int y, int width, int height,
                const PixelView& source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, std::uint32_t rop)
{
    // The tables of source columns and rows and the row kernels are in
    // stretch.cpp; pixels_reference.cpp has the same copy pixel by pixel.
    return stretchBltWithKernel(fastestStretchKernel(), destination, x, y, width, height, source, sourceX,
                                sourceY, sourceWidth, sourceHeight, rop);
}

void fill(const PixelView& view, std::uint32_t pixel)
{
    for (int i = 0; i < view.height; ++i)
        std::fill_n(view.row(i), view.width, pixel);
}

} // namespace platform
