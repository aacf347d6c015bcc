/*
 * Answers every copy one pixel at a time, with no tables and no repeated-row shortcut. Both
 * functions turn away other raster operations first, clip the block to spans of offsets, then loop
 * over those offsets and address the pictures through row().
 */
#include "pixels_reference.h"

#include "clip.h"

namespace platform::reference {

using detail::clipSpan;
using detail::Span;

bool BitBlt(const PixelView& destination, int x, int y, int width, int height,
            const PixelView& source, int sourceX, int sourceY, std::uint32_t rop)
{
    if (rop != SRCCOPY)
        return false;
    // Spans hold offsets into the block, not picture positions. With width 10, x -3, a destination
    // 5 wide and sourceX 0 in a wide source, offsets 3 to 7 remain and land on columns 0 to 4.
    const Span cols = clipSpan(width, x, destination.width, sourceX, source.width);
    const Span rows = clipSpan(height, y, destination.height, sourceY, source.height);
    for (int i = rows.begin; i < rows.end; ++i)
        for (int j = cols.begin; j < cols.end; ++j)
            destination.row(y + i)[x + j] = source.row(sourceY + i)[sourceX + j];
    return true;
}

bool StretchBlt(const PixelView& destination, int x, int y, int width, int height,
                const PixelView& source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, std::uint32_t rop)
{
    if (rop != SRCCOPY)
        return false;
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return true;

    // Every destination pixel inside the destination picture, asked one by
    // one whether its source pixel lies inside the source picture.
    const Span cols = clipSpan(width, x, destination.width, 0, width);
    const Span rows = clipSpan(height, y, destination.height, 0, height);
    for (int i = rows.begin; i < rows.end; ++i) {
        // Summed in 64 bits, so a sourceY near the int limit cannot overflow before the range test
        // below.
        const std::int64_t sy = std::int64_t(sourceY) + stretchSourceIndex(i, sourceHeight, height);
        for (int j = cols.begin; j < cols.end; ++j) {
            const std::int64_t sx = std::int64_t(sourceX) + stretchSourceIndex(j, sourceWidth, width);
            if (sx >= 0 && sx < source.width && sy >= 0 && sy < source.height)
                destination.row(y + i)[x + j] = source.row(int(sy))[sx];
        }
    }
    return true;
}

} // namespace platform::reference
