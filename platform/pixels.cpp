#include "pixels.h"

#include "clip.h"
#include "stretch.h"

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

using detail::clipSpan;
using detail::Span;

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
