// Draws the five built-in motif pictures and the window icon.
//
//   make-motifs OUTDIR
//
// writes OUTDIR/motif1.jpg .. motif5.jpg (100 x 100 pixels, baseline JPEG,
// JFIF 1.02, 72 dpi), OUTDIR/icon.ico (32 x 32 and 16 x 16, 16 colours), and
// the desktop icon of the same sun: OUTDIR/icon-N.png for every size N of the
// icon theme (32-bit colour with alpha, each drawn at its size) and
// OUTDIR/icon.svg, the shapes themselves.
// Every pixel is computed from the constants in this file and the one
// pseudo-random sequence is seeded here, so every run writes the same bytes:
// the files in motifs/images are this program's output and a test holds them
// to it.
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kSide = 100; // every motif is kSide x kSide pixels
constexpr int kJpegQuality = 90;

int clampByte(double v)
{
    return std::clamp(int(std::lround(v)), 0, 255);
}

QImage blankPicture()
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// ---------------------------------------------------------------------------
// Motif 1: soft blotches of green, magenta, violet and orange.
//
// Each pixel is the weighted mean of a few coloured blobs, each weight a
// Gaussian of the distance to the blob's centre. Where one blob is near it
// dominates; between blobs the colours melt into each other, with no edge
// anywhere. Blobs wrap around the picture's edges so the blotches continue
// past the border and no corner falls into a flat dead zone.

struct Blob {
    double x, y; // centre in pixels
    double radius; // the distance at which the weight falls to 1/e
    QColor colour;
};

QImage drawBlotches()
{
    const QColor green(40, 205, 70);
    const QColor magenta(235, 35, 185);
    const QColor violet(125, 55, 225);
    const QColor orange(255, 145, 20);
    const Blob blobs[] = {
        {22, 24, 24, green},   {74, 18, 22, magenta}, {52, 52, 18, violet},
        {84, 72, 24, orange},  {20, 80, 22, magenta}, {56, 94, 18, green},
        {96, 38, 16, violet},  {4, 50, 16, orange},   {44, 6, 14, orange},
    };

    QImage image = blankPicture();
    for (int y = 0; y < kSide; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kSide; ++x) {
            double r = 0, g = 0, b = 0, total = 0;
            for (const Blob& blob : blobs) {
                // The nearest copy of the blob on a torus of the picture's size.
                double dx = std::abs(x + 0.5 - blob.x);
                double dy = std::abs(y + 0.5 - blob.y);
                dx = std::min(dx, kSide - dx);
                dy = std::min(dy, kSide - dy);
                const double d2 = (dx * dx + dy * dy) / (blob.radius * blob.radius);
                const double w = std::exp(-d2);
                r += w * blob.colour.red();
                g += w * blob.colour.green();
                b += w * blob.colour.blue();
                total += w;
            }
            line[x] = qRgb(clampByte(r / total), clampByte(g / total), clampByte(b / total));
        }
    }
    return image;
}

// ---------------------------------------------------------------------------
// Motif 2: a black sky with small white and grey stars.

// A fixed linear congruential sequence (Knuth's MMIX constants): the stars
// land in the same places on every run.
class StarDice {
public:
    int below(int n)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((m_state >> 33) % std::uint64_t(n));
    }

private:
    std::uint64_t m_state = 0x5157a125ULL;
};

QImage drawStars()
{
    constexpr int kStars = 48;
    QImage image = blankPicture();
    StarDice dice;
    for (int i = 0; i < kStars; ++i) {
        const int x = 1 + dice.below(kSide - 2);
        const int y = 1 + dice.below(kSide - 2);
        const int kind = dice.below(8); // 0..4 one pixel, 5..6 a pair, 7 a small cross
        const int brightness = 110 + dice.below(146); // 110..255, grey to white
        const QRgb core = qRgb(brightness, brightness, brightness);
        const int halo = brightness * 2 / 5;
        const QRgb glow = qRgb(halo, halo, halo);
        image.setPixel(x, y, core);
        if (kind == 5)
            image.setPixel(x + 1, y, core);
        else if (kind == 6)
            image.setPixel(x, y + 1, core);
        else if (kind == 7) {
            image.setPixel(x - 1, y, glow);
            image.setPixel(x + 1, y, glow);
            image.setPixel(x, y - 1, glow);
            image.setPixel(x, y + 1, glow);
        }
    }
    return image;
}

// ---------------------------------------------------------------------------
// Motif 3: a bevelled square seen from above.
//
//    +-------------+   a thin green outline; inside it four triangles meet
//    |\   light   /|   in the centre, lit from the top right:
//    | \         / |     top    light grey
//    |  \       /  |     right  a little less light
//    |black  light |     bottom dark grey
//    |  /       \  |     left   black
//    | /  dark   \ |
//    |/           \|
//    +-------------+

QImage drawBevel()
{
    constexpr int kOutline = 2; // pixels of green at each edge
    const QRgb top = qRgb(200, 200, 200);
    const QRgb right = qRgb(160, 160, 160);
    const QRgb bottom = qRgb(72, 72, 72);
    const QRgb left = qRgb(0, 0, 0);

    QImage image = blankPicture();
    for (int y = 0; y < kSide; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kSide; ++x) {
            // Offsets from the centre, doubled so that the centre of the
            // 100 x 100 picture, between pixels 49 and 50, is a whole number.
            const int dx = 2 * x + 1 - kSide;
            const int dy = 2 * y + 1 - kSide;
            // Ties on the diagonals go to the top and bottom faces.
            if (std::abs(dy) >= std::abs(dx))
                line[x] = dy < 0 ? top : bottom;
            else
                line[x] = dx > 0 ? right : left;
        }
    }
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 230, 0));
    painter.drawRect(0, 0, kSide, kOutline);
    painter.drawRect(0, kSide - kOutline, kSide, kOutline);
    painter.drawRect(0, 0, kOutline, kSide);
    painter.drawRect(kSide - kOutline, 0, kOutline, kSide);
    return image;
}

// ---------------------------------------------------------------------------
// Motif 4: dark blue at the top, through red, to yellow at the bottom.

QImage drawGradient()
{
    struct Stop {
        double at; // 0 is the top row, 1 the bottom row
        double r, g, b;
    };
    const Stop stops[] = {
        {0.00, 10, 10, 110},
        {0.50, 225, 20, 25},
        {1.00, 255, 235, 20},
    };

    QImage image = blankPicture();
    for (int y = 0; y < kSide; ++y) {
        const double t = double(y) / (kSide - 1);
        int i = 0;
        while (t > stops[i + 1].at)
            ++i;
        const Stop& a = stops[i];
        const Stop& b = stops[i + 1];
        const double f = (t - a.at) / (b.at - a.at);
        const QRgb colour = qRgb(clampByte(a.r + f * (b.r - a.r)), clampByte(a.g + f * (b.g - a.g)),
                                 clampByte(a.b + f * (b.b - a.b)));
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line, line + kSide, colour);
    }
    return image;
}

// ---------------------------------------------------------------------------
// Motif 5: rows of small characters on black, like code on a terminal.
//
// The characters come from a 3 x 5 bitmap font drawn here, so the picture
// does not depend on the fonts installed. Each character takes a cell of
// 4 x 7 pixels: the glyph, one column of space and two rows of line gap.

struct Glyph {
    char c;
    std::array<const char*, 5> rows;
};

// clang-format off
constexpr Glyph kFont[] = {
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "###", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'(', {".#.", "#..", "#..", "#..", ".#."}}, {')', {".#.", "..#", "..#", "..#", ".#."}},
    {'[', {"##.", "#..", "#..", "#..", "##."}}, {']', {".##", "..#", "..#", "..#", ".##"}},
    {'{', {".##", ".#.", "#..", ".#.", ".##"}}, {'}', {"##.", ".#.", "..#", ".#.", "##."}},
    {'<', {"..#", ".#.", "#..", ".#.", "..#"}}, {'>', {"#..", ".#.", "..#", ".#.", "#.."}},
    {'=', {"...", "###", "...", "###", "..."}}, {'+', {"...", ".#.", "###", ".#.", "..."}},
    {'-', {"...", "...", "###", "...", "..."}}, {'*', {"...", "#.#", ".#.", "#.#", "..."}},
    {';', {"...", ".#.", "...", ".#.", "#.."}}, {':', {"...", ".#.", "...", ".#.", "..."}},
    {',', {"...", "...", "...", ".#.", "#.."}}, {'.', {"...", "...", "...", "...", ".#."}},
    {'/', {"..#", "..#", ".#.", "#..", "#.."}}, {'_', {"...", "...", "...", "...", "###"}},
};
// clang-format on

const Glyph* glyphFor(char c)
{
    for (const Glyph& glyph : kFont) {
        if (glyph.c == c)
            return &glyph;
    }
    return nullptr;
}

QImage drawCode()
{
    constexpr int kCellWidth = 4;
    constexpr int kCellHeight = 7;
    constexpr int kLeft = 2;
    constexpr int kTop = 1;
    // 24 columns and 14 rows fill the picture.
    constexpr std::string_view kLines[] = {
        "0040 3F 00 A1 7C 9E 2B",
        "INT F(INT A[8]) {",
        "  FOR (I=0; I<8; I++) {",
        "    X[I] = A[I]*3+1;",
        "    IF (X[I]>42) {",
        "      Y = {0X1F, 0X2A};",
        "    }",
        "  }",
        "  RETURN X[7]-(Y[0]);",
        "}",
        "0058 [01] (FF) {B2} 7E",
        "CALL <MAIN> 0X00400",
        "MOV R1, [R0+16]",
        "JNZ 4E2C ; LOOP",
    };
    // Digits and brackets in green, letters and the rest in grey.
    const QRgb green = qRgb(40, 220, 60);
    const QRgb grey = qRgb(170, 170, 170);

    QImage image = blankPicture();
    for (int row = 0; row < int(std::size(kLines)); ++row) {
        const std::string_view line = kLines[row];
        for (int column = 0; column < int(line.size()); ++column) {
            const char c = line[size_t(column)];
            const Glyph* glyph = glyphFor(c);
            if (!glyph)
                continue; // a space
            const bool digitOrBracket = std::string_view("0123456789()[]{}<>").find(c) != std::string_view::npos;
            const QRgb ink = digitOrBracket ? green : grey;
            const int x0 = kLeft + column * kCellWidth;
            const int y0 = kTop + row * kCellHeight;
            for (int gy = 0; gy < 5; ++gy) {
                for (int gx = 0; gx < 3; ++gx) {
                    if (glyph->rows[size_t(gy)][gx] == '#' && x0 + gx < kSide && y0 + gy < kSide)
                        image.setPixel(x0 + gx, y0 + gy, ink);
                }
            }
        }
    }
    return image;
}

// ---------------------------------------------------------------------------
// JPEG: libjpeg directly, because Qt's writer cannot be told the JFIF version
// or the density.

bool writeJpeg(const QImage& picture, const std::string& path)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo); // baseline, Huffman, YCbCr, 8 bits per sample
    jpeg_set_quality(&cinfo, kJpegQuality, TRUE);
    cinfo.dct_method = JDCT_ISLOW; // the exact integer transform
    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 2;
    cinfo.density_unit = 1; // dots per inch
    cinfo.X_density = 72;
    cinfo.Y_density = 72;
    // Full-resolution colour: the pictures are small and have thin coloured
    // lines that 2 x 2 chroma subsampling would smear.
    for (int i = 0; i < cinfo.num_components; ++i) {
        cinfo.comp_info[i].h_samp_factor = 1;
        cinfo.comp_info[i].v_samp_factor = 1;
    }

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(buffer), std::streamsize(size));
    std::free(buffer);
    return bool(out);
}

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

// One image of the icon: a palette index for every pixel, top row first, and
// whether it is transparent.
struct IconImage {
    int size = 0;
    std::vector<std::uint8_t> index;
    std::vector<bool> clear;
};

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

void putLe16(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(std::uint8_t(v & 0xff));
    out.push_back(std::uint8_t((v >> 8) & 0xff));
}

void putLe32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    putLe16(out, v & 0xffff);
    putLe16(out, v >> 16);
}

// One icon image as the ICO format stores it: a BITMAPINFOHEADER of twice the
// height, the palette, the 4-bit colour rows and the 1-bit AND mask, rows
// bottom up, each padded to 4 bytes. A transparent pixel has mask bit 1 and
// colour 0 (black), so the screen shows through unchanged.
std::vector<std::uint8_t> icoBitmap(const IconImage& icon)
{
    const int n = icon.size;
    const int colourStride = (n * 4 + 31) / 32 * 4;
    const int maskStride = (n + 31) / 32 * 4;
    std::vector<std::uint8_t> out;
    putLe32(out, 40); // biSize
    putLe32(out, std::uint32_t(n)); // biWidth
    putLe32(out, std::uint32_t(2 * n)); // biHeight: colour rows and mask rows
    putLe16(out, 1); // biPlanes
    putLe16(out, 4); // biBitCount
    putLe32(out, 0); // biCompression: BI_RGB
    putLe32(out, std::uint32_t((colourStride + maskStride) * n)); // biSizeImage
    putLe32(out, 0); // biXPelsPerMeter
    putLe32(out, 0); // biYPelsPerMeter
    putLe32(out, 16); // biClrUsed
    putLe32(out, 0); // biClrImportant
    for (QRgb c : kPalette) {
        out.push_back(std::uint8_t(qBlue(c)));
        out.push_back(std::uint8_t(qGreen(c)));
        out.push_back(std::uint8_t(qRed(c)));
        out.push_back(0);
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(size_t(colourStride), 0);
        for (int x = 0; x < n; ++x) {
            const auto i = size_t(y * n + x);
            const std::uint8_t index = icon.clear[i] ? kBlackIndex : icon.index[i];
            row[size_t(x / 2)] |= std::uint8_t(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(size_t(maskStride), 0);
        for (int x = 0; x < n; ++x) {
            if (icon.clear[size_t(y * n + x)])
                row[size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

bool writeIco(const std::vector<IconImage>& icons, const std::string& path)
{
    std::vector<std::vector<std::uint8_t>> bitmaps;
    for (const IconImage& icon : icons)
        bitmaps.push_back(icoBitmap(icon));

    std::vector<std::uint8_t> out;
    putLe16(out, 0); // reserved
    putLe16(out, 1); // type: icon
    putLe16(out, unsigned(icons.size()));
    std::uint32_t offset = std::uint32_t(6 + 16 * icons.size());
    for (size_t i = 0; i < icons.size(); ++i) {
        out.push_back(std::uint8_t(icons[i].size)); // width
        out.push_back(std::uint8_t(icons[i].size)); // height
        out.push_back(16); // colours in the palette
        out.push_back(0); // reserved
        putLe16(out, 1); // planes
        putLe16(out, 4); // bits per pixel
        putLe32(out, std::uint32_t(bitmaps[i].size()));
        putLe32(out, offset);
        offset += std::uint32_t(bitmaps[i].size());
    }
    for (const auto& bitmap : bitmaps)
        out.insert(out.end(), bitmap.begin(), bitmap.end());

    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return bool(file);
}


// ---------------------------------------------------------------------------
// The desktop icon: the same sun, smooth. Each pixel is sampled as the ICO's
// are, but every sample counts: its colour is the mean of the inks that cover
// it and its alpha the share of it that they cover. The outline scales with
// the icon, one pixel at the 32 x 32 design size. At 16 x 16 the hand-drawn
// sun is the better picture, as in the ICO.

constexpr int kThemeSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
constexpr int kDesignSize = 32; // the size at which the outline is sun.outline pixels

QRgb inkColour(Ink ink)
{
    return kPalette[ink == Ink::Yellow ? kYellowIndex : ink == Ink::White ? kWhiteIndex : kBlackIndex];
}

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

bool writePng(const QImage& image, const std::string& path)
{
    QImageWriter writer(QString::fromStdString(path), "png");
    writer.setQuality(0); // zlib at its strongest: the files are committed
    return writer.write(image);
}

std::string svgNumber(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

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

bool writeText(const std::string& text, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: make-motifs OUTDIR\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];

    const QImage pictures[] = {drawBlotches(), drawStars(), drawBevel(), drawGradient(), drawCode()};
    for (int i = 0; i < int(std::size(pictures)); ++i) {
        const std::string path = dir + "/motif" + std::to_string(i + 1) + ".jpg";
        if (!writeJpeg(pictures[i], path)) {
            std::fprintf(stderr, "make-motifs: cannot write %s\n", path.c_str());
            return 1;
        }
    }

    const SunShape sun{8, 0.97, 0.50, 0.20, 0.58, 0.40, 1.0};
    const std::string iconPath = dir + "/icon.ico";
    if (!writeIco({drawSun(32, sun), smallSun()}, iconPath)) {
        std::fprintf(stderr, "make-motifs: cannot write %s\n", iconPath.c_str());
        return 1;
    }
    for (int size : kThemeSizes) {
        const std::string path = dir + "/icon-" + std::to_string(size) + ".png";
        const QImage image = size == 16 ? iconImage(smallSun()) : smoothSun(size, sun);
        if (!writePng(image, path)) {
            std::fprintf(stderr, "make-motifs: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    const std::string svgPath = dir + "/icon.svg";
    if (!writeText(sunSvg(sun), svgPath)) {
        std::fprintf(stderr, "make-motifs: cannot write %s\n", svgPath.c_str());
        return 1;
    }
    return 0;
}
