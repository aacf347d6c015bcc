#include "surface.h"

#include <algorithm>

namespace platform {

bool BitBlt(Surface& destination, int x, int y, int width, int height,
            Surface& source, int sourceX, int sourceY, std::uint32_t rop)
{
    const bool ok = BitBlt(destination.hdc(), x, y, width, height, source.hdc(), sourceX, sourceY, rop);
    destination.drawn();
    return ok;
}

bool StretchBlt(Surface& destination, int x, int y, int width, int height,
                Surface& source, int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                std::uint32_t rop)
{
    const bool ok = StretchBlt(destination.hdc(), x, y, width, height, source.hdc(), sourceX, sourceY,
                               sourceWidth, sourceHeight, rop);
    destination.drawn();
    return ok;
}

MemorySurface::MemorySurface(int widthTwips, int heightTwips, int frameTwips)
    : m_frame(frameTwips)
{
    setSize(widthTwips, heightTwips);
}

void MemorySurface::setSize(int widthTwips, int heightTwips)
{
    m_width = widthTwips;
    m_height = heightTwips;
    const int w = std::max(0, px(widthTwips - 2 * m_frame));
    const int h = std::max(0, px(heightTwips - 2 * m_frame));
    m_pixels.assign(std::size_t(w) * std::size_t(h), 0u);
    m_view = {m_pixels.data(), w, h, w};
}

PixelView MemorySurface::hdc()
{
    return m_view;
}

} // namespace platform
