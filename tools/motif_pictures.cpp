// Motifs 1 to 4 of make-motifs: blotches, stars, a bevel and a gradient.
#include "tools/motif_drawing.h"

#include <QColor>
#include <QPainter>

#include <cstdint>

namespace makemotifs {

// ---------------------------------------------------------------------------
// Motif 1: soft blotches of green, magenta, violet and orange.
//
// Each pixel is the weighted mean of a few coloured blobs, each weight a
// Gaussian of the distance to the blob's centre. Where one blob is near it
// dominates; between blobs the colours melt into each other, with no edge
// anywhere. Blobs wrap around the picture's edges so the blotches continue
// past the border and no corner falls into a flat dead zone.

namespace {

struct Blob {
    double x, y; // centre in pixels
    double radius; // the distance at which the weight falls to 1/e
    QColor colour;
};

} // namespace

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

namespace {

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

} // namespace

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

} // namespace makemotifs
