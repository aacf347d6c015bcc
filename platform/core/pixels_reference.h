// The block copies written the plainest way, pixel by pixel, straight from
// their contract in pixels.h. They are the oracle the fast copies are tested
// and benchmarked against; nothing in the program draws with them.
#pragma once

#include "pixels.h"

namespace platform::reference {

bool BitBlt(const PixelView& destination, int x, int y, int width, int height,
            const PixelView& source, int sourceX, int sourceY, std::uint32_t rop);

bool StretchBlt(const PixelView& destination, int x, int y, int width, int height,
                const PixelView& source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, std::uint32_t rop);

} // namespace platform::reference
