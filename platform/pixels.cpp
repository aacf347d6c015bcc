#include "pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

namespace {

// The half-open range [begin, end) of offsets i in [0, size) for which both
// destinationStart + i lies in [0, destinationLimit) and sourceStart + i lies
// in [0, sourceLimit). Computed in 64 bits so that no sum can overflow.
struct Span {
    int begin;
    int end;
    bool empty() const { return begin >= end; }
};

Span clipSpan(int size, int destinationStart, int destinationLimit, int sourceStart, int sourceLimit)
{
    const std::int64_t begin = std::max<std::int64_t>({0, -std::int64_t(destinationStart), -std::int64_t(sourceStart)});
    const std::int64_t end = std::min<std::int64_t>({size, std::int64_t(destinationLimit) - destinationStart,
                                                     std::int64_t(sourceLimit) - sourceStart});
    if (begin >= end)
        return {0, 0};
    return {int(begin), int(end)};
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

    const std::size_t bytes = std::size_t(cols.end - cols.begin) * sizeof(std::uint32_t);
    for (int i = rows.begin; i < rows.end; ++i) {
        std::uint32_t* to = destination.row(y + i) + x + cols.begin;
        const std::uint32_t* from = source.row(sourceY + i) + sourceX + cols.begin;
        std::memmove(to, from, bytes);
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
    if (rop != SRCCOPY)
        return false;
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return true;

    // Destination pixels inside the destination picture; whether their source
    // lies inside the source picture is asked pixel by pixel below.
    const Span cols = clipSpan(width, x, destination.width, 0, width);
    const Span rows = clipSpan(height, y, destination.height, 0, height);

    for (int i = rows.begin; i < rows.end; ++i) {
        const std::int64_t sy = std::int64_t(sourceY) + stretchSourceIndex(i, sourceHeight, height);
        if (sy < 0 || sy >= source.height)
            continue;
        const std::uint32_t* from = source.row(int(sy));
        std::uint32_t* to = destination.row(y + i);
        for (int j = cols.begin; j < cols.end; ++j) {
            const std::int64_t sx = std::int64_t(sourceX) + stretchSourceIndex(j, sourceWidth, width);
            if (sx >= 0 && sx < source.width)
                to[x + j] = from[sx];
        }
    }
    return true;
}

void fill(const PixelView& view, std::uint32_t pixel)
{
    for (int i = 0; i < view.height; ++i)
        std::fill_n(view.row(i), view.width, pixel);
}

} // namespace platform
