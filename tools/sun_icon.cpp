#include "tools/sun_icon.h"

#include "tools/motif_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace makemotifs {

namespace {

constexpr int kDesignSize = 32; // the size at which the outline is sun.outline pixels

double distanceToSegment(double px, double py, double ax, double ay, double bx, double by)
{
    const double vx = bx - ax, vy = by - ay;
    const double t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
    return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
}

// Whether (u, v) lies in a ray, or within `grow` of one.
bool inRays(const SunShape& sun, double u, double v, double grow)
{
    const double step = 2 * std::numbers::pi / sun.rays;
    for (int k = 0; k < sun.rays; ++k) {
        // The ray's own frame: a along the ray, b across it.
        const double angle = k * step - std::numbers::pi / 2;
        const double a = u * std::cos(angle) + v * std::sin(angle);
        const double b = -u * std::sin(angle) + v * std::cos(angle);
        if (a >= sun.rayBase && a <= sun.rayTip) {
            const double halfWidth = sun.rayHalfWidth * (sun.rayTip - a) / (sun.rayTip - sun.rayBase);
            if (std::abs(b) <= halfWidth)
                return true;
        }
        if (grow > 0) {
            const double d = std::min(
                distanceToSegment(a, b, sun.rayBase, sun.rayHalfWidth, sun.rayTip, 0),
                distanceToSegment(a, b, sun.rayBase, -sun.rayHalfWidth, sun.rayTip, 0));
            if (d <= grow)
                return true;
        }
    }
    return false;
}

Ink sunInk(const SunShape& sun, double u, double v, double outline)
{
    const double d = std::hypot(u, v);
    Ink ink = Ink::Clear;
    if (inRays(sun, u, v, outline))
        ink = Ink::Black;
    if (inRays(sun, u, v, 0))
        ink = Ink::Yellow;
    if (d <= sun.ringOuter + outline)
        ink = Ink::Black;
    if (d <= sun.ringOuter)
        ink = Ink::White;
    if (d <= sun.ringInner)
        ink = Ink::Black;
    if (d <= sun.ringInner - outline)
        ink = Ink::Yellow;
    return ink;
}

} // namespace

IconImage drawSun(int size, const SunShape& sun)
{
    constexpr int kSub = 8;
    const double half = size / 2.0;
    const double outline = sun.outline / half;
    IconImage icon;
    icon.size = size;
    icon.index.assign(size_t(size * size), kBlackIndex);
    icon.clear.assign(size_t(size * size), true);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int counts[4] = {};
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const double u = (x + (sx + 0.5) / kSub) / half - 1;
                    const double v = (y + (sy + 0.5) / kSub) / half - 1;
                    ++counts[int(sunInk(sun, u, v, outline))];
                }
            }
            const auto i = size_t(y * size + x);
            if (counts[int(Ink::Clear)] * 2 >= kSub * kSub)
                continue;
            // Of the inks, the most; black wins a tie, so thin outlines hold.
            Ink best = Ink::Black;
            for (Ink ink : {Ink::Yellow, Ink::White}) {
                if (counts[int(ink)] > counts[int(best)])
                    best = ink;
            }
            icon.clear[i] = false;
            icon.index[i] = best == Ink::Black ? kBlackIndex : best == Ink::Yellow ? kYellowIndex : kWhiteIndex;
        }
    }
    return icon;
}

// At 16 x 16 a ray is two or three pixels long, too short for sampled
// outlines to leave any yellow in it, so this size is drawn pixel by pixel:
// K black, Y yellow, W white, . transparent.
IconImage smallSun()
{
    constexpr std::array<const char*, 16> kRows = {
        ".......KK.......",
        "..K...KYYK...K..",
        ".KYK.KKKKKK.KYK.",
        "..KYKKWWWWKKYK..",
        "...KKWWWWWWKK...",
        "..KKWWKKKKWWKK..",
        ".KKWWKYYYYKWWKK.",
        "KYKWWKYYYYKWWKYK",
        "KYKWWKYYYYKWWKYK",
        ".KKWWKYYYYKWWKK.",
        "..KKWWKKKKWWKK..",
        "...KKWWWWWWKK...",
        "..KYKKWWWWKKYK..",
        ".KYK.KKKKKK.KYK.",
        "..K...KYYK...K..",
        ".......KK.......",
    };
    IconImage icon;
    icon.size = 16;
    for (const char* row : kRows) {
        for (int x = 0; x < 16; ++x) {
            const char c = row[x];
            icon.clear.push_back(c == '.');
            icon.index.push_back(c == 'Y' ? kYellowIndex : c == 'W' ? kWhiteIndex : kBlackIndex);
        }
    }
    return icon;
}

// ---------------------------------------------------------------------------
// The desktop icon: the same sun, smooth. Each pixel is sampled as the ICO's
// are, but every sample counts: its colour is the mean of the inks that cover
// it and its alpha the share of it that they cover. The outline scales with
// the icon, one pixel at the 32 x 32 design size. At 16 x 16 the hand-drawn
// sun is the better picture, as in the ICO.

namespace {

QRgb inkColour(Ink ink)
{
    return kPalette[ink == Ink::Yellow ? kYellowIndex : ink == Ink::White ? kWhiteIndex : kBlackIndex];
}

} // namespace

QImage smoothSun(int size, const SunShape& sun)
{
    // 8 x 8 samples give 64 levels of coverage; above 64 px a pixel is so small
    // a part of an edge that 4 x 4 look the same and cost a quarter.
    const int sub = size <= 64 ? 8 : 4;
    const double half = size / 2.0;
    const double outline = sun.outline / (kDesignSize / 2.0);
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            int covered = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < sub; ++sy) {
                for (int sx = 0; sx < sub; ++sx) {
                    const double u = (x + (sx + 0.5) / sub) / half - 1;
                    const double v = (y + (sy + 0.5) / sub) / half - 1;
                    const Ink ink = sunInk(sun, u, v, outline);
                    if (ink == Ink::Clear)
                        continue;
                    const QRgb c = inkColour(ink);
                    ++covered;
                    r += qRed(c);
                    g += qGreen(c);
                    b += qBlue(c);
                }
            }
            if (covered == 0) {
                line[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            const auto mean = [covered](int sum) { return (sum + covered / 2) / covered; };
            line[x] = qRgba(mean(r), mean(g), mean(b), clampByte(255.0 * covered / (sub * sub)));
        }
    }
    return image;
}

QImage iconImage(const IconImage& icon)
{
    QImage image(icon.size, icon.size, QImage::Format_ARGB32);
    for (int y = 0; y < icon.size; ++y) {
        for (int x = 0; x < icon.size; ++x) {
            const auto i = size_t(y * icon.size + x);
            image.setPixel(x, y, icon.clear[i] ? qRgba(0, 0, 0, 0) : kPalette[icon.index[i]]);
        }
    }
    return image;
}

namespace {

std::string svgNumber(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

} // namespace

// The sun as SVG in the units of sunInk(), the centre at 0 and the edges at
// -1 and 1, painted in sunInk()'s order: the outlined rays, the rays, then the
// discs from the outside in. A ray's outline is a stroke of twice the outline
// width under the ray, so what shows of it is the outline outside the ray.
std::string sunSvg(const SunShape& sun)
{
    const double outline = sun.outline / (kDesignSize / 2.0);
    std::string rays;
    const double step = 2 * std::numbers::pi / sun.rays;
    for (int k = 0; k < sun.rays; ++k) {
        const double angle = k * step - std::numbers::pi / 2;
        const double c = std::cos(angle), s = std::sin(angle);
        const auto point = [&](double a, double b) { return svgNumber(a * c - b * s) + "," + svgNumber(a * s + b * c); };
        rays += "    <polygon points=\"" + point(sun.rayBase, sun.rayHalfWidth) + " " + point(sun.rayTip, 0) + " " +
                point(sun.rayBase, -sun.rayHalfWidth) + "\"/>\n";
    }
    const auto disc = [](double radius, const char* fill) {
        return "  <circle r=\"" + svgNumber(radius) + "\" fill=\"" + fill + "\"/>\n";
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"-1 -1 2 2\">\n"
           "  <g fill=\"#000000\" stroke=\"#000000\" stroke-width=\"" + svgNumber(2 * outline) +
           "\" stroke-linejoin=\"round\">\n" + rays + "  </g>\n"
           "  <g fill=\"#ffff00\">\n" + rays + "  </g>\n" +
           disc(sun.ringOuter + outline, "#000000") + disc(sun.ringOuter, "#ffffff") +
           disc(sun.ringInner, "#000000") + disc(sun.ringInner - outline, "#ffff00") + "</svg>\n";
}

} // namespace makemotifs
