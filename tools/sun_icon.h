// The sun of the window icon and of the desktop icon, as shapes, and the
// images make-motifs draws of it.
#pragma once

#include <QImage>
#include <QRgb>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace makemotifs {

// ---------------------------------------------------------------------------
// The window icon: a yellow sun with pointed rays, a white ring and black
// outlines, on a transparent background, in the 16 colours of the classic
// 4-bit palette.
//
// The 32 x 32 sun is described as shapes in units of the icon's half-size (the
// centre at 0, the edges at -1 and 1) and sampled 8 x 8 times in every pixel;
// each pixel takes the ink that covers most of it, and no anti-aliasing
// colours creep in. The 16 x 16 sun is drawn by hand, see smallSun().

enum class Ink { Clear, Black, Yellow, White };

constexpr std::array<QRgb, 16> kPalette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),     qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128),   qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),     qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(0, 255, 255), qRgb(255, 255, 255),
};
constexpr std::uint8_t kBlackIndex = 0;
constexpr std::uint8_t kYellowIndex = 11;
constexpr std::uint8_t kWhiteIndex = 15;

struct SunShape {
    int rays;
    double rayTip; // radius of a ray's point
    double rayBase; // radius of a ray's base, hidden under the ring
    double rayHalfWidth; // half the width of a ray at its base
    double ringOuter;
    double ringInner; // the yellow face inside the ring
    double outline; // outline width in pixels
};

// One image of the icon: a palette index for every pixel, top row first, and
// whether it is transparent.
struct IconImage {
    int size = 0;
    std::vector<std::uint8_t> index;
    std::vector<bool> clear;
};

// The 32 x 32 image of the ICO, sampled from the shapes.
IconImage drawSun(int size, const SunShape& sun);
// The 16 x 16 image, drawn by hand.
IconImage smallSun();

// The desktop icon at a theme size, smooth, and an ICO image as such a picture.
QImage smoothSun(int size, const SunShape& sun);
QImage iconImage(const IconImage& icon);

// The sun's shapes as an SVG document.
std::string sunSvg(const SunShape& sun);

} // namespace makemotifs
