// Pixels, twips and the two block copies the effect draws with.
//
// Plain C++ with no window system in it: the effect engine, the tests, the
// benchmarks and the headless renderer all run on these over ordinary memory.
#pragma once

#include <cstdint>

namespace platform {

// 32-bit pixels stored 0x00RRGGBB (the layout of QImage::Format_RGB32).
// stride is in pixels, not bytes. A view with no pixels has width or height 0.
struct PixelView {
    std::uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;

    std::uint32_t* row(int y) const { return bits + static_cast<std::ptrdiff_t>(y) * stride; }
};

// Colours are written 0x00BBGGRR where the window's properties are given;
// pixels are 0x00RRGGBB. This is the one place that converts.
constexpr std::uint32_t pixelFromColour(std::uint32_t bgr)
{
    return ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

// Round to the nearest integer, ties to the even one. Every position and size
// handed to drawing goes through here.
int roundHalfEven(double v);

// Twips are 1/1440 inch; a pixel is 15 twips, fixed, whatever the display.
constexpr int kTwipsPerPixel = 15;
int px(double twips);

// The one raster operation the copies support: the destination is replaced by
// the source, no blending, no transparent colour.
constexpr std::uint32_t SRCCOPY = 0x00CC0020;

// Copies the width x height block at (sourceX, sourceY) of source to (x, y) of
// destination. Clipped to both: a destination pixel whose source pixel lies
// outside the source picture keeps its value. A zero or negative size, or a
// block wholly outside either picture, copies nothing. Returns false only for
// a raster operation other than SRCCOPY, which also copies nothing.
bool BitBlt(const PixelView& destination, int x, int y, int width, int height,
            const PixelView& source, int sourceX, int sourceY, std::uint32_t rop);

// The same with the source block scaled to the destination block by pixel
// replication; the sampling rule is written out above the definition. Source
// and destination are different pictures.
bool StretchBlt(const PixelView& destination, int x, int y, int width, int height,
                const PixelView& source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, std::uint32_t rop);

// Source column (or row) that destination column j of an unclipped block of
// destinationSize takes from a block of sourceSize. The sampling rule itself.
int stretchSourceIndex(int j, int sourceSize, int destinationSize);

// Fills the whole view with one pixel value.
void fill(const PixelView& view, std::uint32_t pixel);

} // namespace platform
