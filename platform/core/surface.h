// A picture surface as the effect sees it: an outer size in twips and a drawing
// handle over its pixels. The window's picture controls implement it on Qt; a
// MemorySurface implements it on plain memory for the tests, the benchmarks and
// the headless renderer.
#pragma once

#include "pixels.h"

#include <vector>

namespace platform {

class Surface {
public:
    virtual ~Surface() = default;

    // Outer size in twips, frame included.
    virtual int width() const = 0;
    virtual int height() const = 0;

    // The drawing handle: the surface's picture, origin at the picture's top
    // left corner (inside any frame).
    virtual PixelView hdc() = 0;

    // Told after a block copy has drawn onto the surface. A visible surface
    // schedules its repaint here; the copies themselves never paint.
    virtual void drawn() {}
};

// The block copies between surfaces: the same as those on pixel views, and the
// destination is told that it was drawn on.
bool BitBlt(Surface& destination, int x, int y, int width, int height,
            Surface& source, int sourceX, int sourceY, std::uint32_t rop);
bool StretchBlt(Surface& destination, int x, int y, int width, int height,
                Surface& source, int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                std::uint32_t rop);

// A frameless surface over memory of its own. Sizes are set in twips; the
// picture is px(width) x px(height) pixels, black when (re)sized.
class MemorySurface final : public Surface {
public:
    MemorySurface() = default;
    MemorySurface(int widthTwips, int heightTwips, int frameTwips = 0);

    // Sets the outer size; the picture is the outer size less the frame on
    // both sides, cleared to black.
    void setSize(int widthTwips, int heightTwips);

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    PixelView hdc() override;

private:
    int m_width = 0;
    int m_height = 0;
    int m_frame = 0;
    PixelView m_view;
    std::vector<std::uint32_t> m_pixels;
};

} // namespace platform
