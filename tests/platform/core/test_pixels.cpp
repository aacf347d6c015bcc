// The block copies on plain pixel buffers: clipping against both pictures,
// the stretch's sampling rule, and the rounding every position goes through.
#include "platform/core/pixels.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace platform;

namespace {

// Untouched pixels keep this value. The numbered sources below start at 0x10000 and stay far below
// it, so a copied pixel can't pass for one that was left alone.
constexpr std::uint32_t kSentinel = 0xDEADBEu;

struct Buffer {
    // The view points into the vector, so pixels has to stay declared before view: members are
    // initialised in that order. stridePad widens the rows in memory but not the view's width.
    Buffer(int w, int h, int stridePad = 0)
        : pixels(std::size_t(w + stridePad) * h, kSentinel), view{pixels.data(), w, h, w + stridePad} {}
    std::vector<std::uint32_t> pixels;
    PixelView view;
    std::uint32_t at(int x, int y) const { return view.row(y)[x]; }
};

// Source pixels name their own place, so a copied pixel says where it came from.
Buffer numberedSource(int w, int h)
{
    // Three extra pixels per row keep the sentinel, so a copy that steps by width instead of
    // stride picks up wrong values. Pixel (3, 2) holds 0x10203; names are unique across rows only
    // up to 256 columns, after which x carries into the row's byte.
    Buffer b(w, h, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.view.row(y)[x] = 0x10000u + std::uint32_t(y) * 0x100u + std::uint32_t(x);
    return b;
}

// One copy without scaling: the destination block, the source corner it starts from, and the
// rectangle that should survive clipping. Equal bounds, such as all zeros, mean that nothing may
// change.
struct BlitCase {
    const char* name;
    int x, y, w, h, sx, sy;
    // The destination pixels expected to change: [x0, x1) x [y0, y1).
    int x0, y0, x1, y1;
};

// Destination 8 x 6, source 4 x 3.
const BlitCase kBlitCases[] = {
    {"inside", 2, 1, 3, 2, 1, 1, 2, 1, 5, 3},
    {"whole source at the origin", 0, 0, 4, 3, 0, 0, 0, 0, 4, 3},
    {"touching the right and bottom edges", 4, 3, 4, 3, 0, 0, 4, 3, 8, 6},
    {"off the left", -2, 1, 4, 2, 0, 0, 0, 1, 2, 3},
    {"off the top", 1, -2, 3, 3, 0, 0, 1, 0, 4, 1},
    {"off the right", 6, 0, 4, 3, 0, 0, 6, 0, 8, 3},
    {"off the bottom", 0, 5, 4, 3, 0, 0, 0, 5, 4, 6},
    {"larger than the destination", -1, -1, 20, 20, 0, 0, 0, 0, 3, 2},
    {"source block past the source picture", 0, 0, 6, 5, 2, 1, 0, 0, 2, 2},
    {"source block before the source picture", 0, 0, 4, 3, -1, -2, 1, 2, 4, 3},
    {"fully off to the left", -10, 0, 4, 3, 0, 0, 0, 0, 0, 0},
    {"fully off below", 0, 6, 4, 3, 0, 0, 0, 0, 0, 0},
    {"source fully off", 0, 0, 4, 3, 4, 0, 0, 0, 0, 0},
    {"zero width", 1, 1, 0, 3, 0, 0, 0, 0, 0, 0},
    {"zero height", 1, 1, 3, 0, 0, 0, 0, 0, 0, 0},
    {"negative width", 3, 1, -2, 2, 0, 0, 0, 0, 0, 0},
    {"negative height", 1, 3, 2, -2, 0, 0, 0, 0, 0, 0},
    {"sizes that overflow an int", INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX, 0, 0, 0, 0, 0, 0},
    {"far negative origin, huge size", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 0, 0, 0, 0},
};

} // namespace

TEST(BitBlt, ClipsToDestinationAndSource)
{
    for (const BlitCase& c : kBlitCases) {
        SCOPED_TRACE(c.name);
        Buffer dst(8, 6, 2);
        const Buffer src = numberedSource(4, 3);
        // A block clipped away entirely still counts as success, so the result is true for every
        // case.
        EXPECT_TRUE(BitBlt(dst.view, c.x, c.y, c.w, c.h, src.view, c.sx, c.sy, SRCCOPY));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool copied = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                // Clipping must not shift the picture: for "off the left", x = -2 makes
                // destination column 0 take source column 0 + 2 + 0 = 2. The source position is
                // computed only for copied pixels, which keeps the subtraction away from the
                // INT_MIN origin, where it would overflow.
                const std::uint32_t want = copied ? src.at(x - c.x + c.sx, y - c.y + c.sy) : kSentinel;
                ASSERT_EQ(dst.at(x, y), want) << "at " << x << "," << y;
            }
        // The padding beyond each row is never written.
        for (int y = 0; y < 6; ++y)
            EXPECT_EQ(dst.view.row(y)[8], kSentinel);
    }
}

TEST(BitBlt, OtherRasterOperationsDrawNothing)
{
    // Both blocks fit their pictures, so only the raster operation can stop the drawing. False
    // marks an operation that is not carried out, unlike an empty block, which returns true.
    Buffer dst(4, 4);
    const Buffer src = numberedSource(4, 4);
    EXPECT_FALSE(BitBlt(dst.view, 0, 0, 4, 4, src.view, 0, 0, 0x00EE0086 /* SRCPAINT */));
    EXPECT_FALSE(StretchBlt(dst.view, 0, 0, 4, 4, src.view, 0, 0, 2, 2, 0));
    for (std::uint32_t p : dst.pixels)
        EXPECT_EQ(p, kSentinel);
}

TEST(BitBlt, EmptyPicturesDrawNothing)
{
    Buffer dst(4, 4);
    // The width stays 4 and only the height is zero, so having no rows must be enough to keep the
    // null pointer from being read or written.
    PixelView none{nullptr, 4, 0, 4};
    EXPECT_TRUE(BitBlt(dst.view, 0, 0, 4, 4, none, 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(none, 0, 0, 4, 4, dst.view, 0, 0, SRCCOPY));
    EXPECT_TRUE(StretchBlt(dst.view, -1, -1, 6, 6, none, 0, 0, 4, 4, SRCCOPY));
    EXPECT_TRUE(StretchBlt(none, -1, -1, 6, 6, dst.view, 0, 0, 4, 4, SRCCOPY));
    for (std::uint32_t p : dst.pixels)
        EXPECT_EQ(p, kSentinel);
}

// Destination pixel j takes the source pixel under its centre, (j + 0.5) * from / to. For 2 -> 3
// the centres fall at 0.33, 1.0 and 1.67; the middle one lies on a boundary and goes left, giving
// 0, 0, 1.
TEST(StretchBlt, SamplingRule)
{
    struct Row {
        int from, to;
        std::vector<int> columns;
    };
    const Row rows[] = {
        {1, 2, {0, 0}},
        {2, 3, {0, 0, 1}},
        {3, 5, {0, 0, 1, 2, 2}},
        {2, 4, {0, 0, 1, 1}},
        {4, 4, {0, 1, 2, 3}},
        {4, 2, {0, 2}}, // a centre on a boundary takes the pixel to its left
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.from << " -> " << r.to);
        const Buffer src = numberedSource(r.from, 1);
        Buffer dst(r.to, 1);
        ASSERT_TRUE(StretchBlt(dst.view, 0, 0, r.to, 1, src.view, 0, 0, r.from, 1, SRCCOPY));
        for (int j = 0; j < r.to; ++j) {
            // The index function and the copied pixels are held to the same table, so neither can
            // change its rule alone.
            EXPECT_EQ(stretchSourceIndex(j, r.from, r.to), r.columns[j]);
            EXPECT_EQ(dst.at(j, 0), src.at(r.columns[j], 0)) << "column " << j;
        }
    }
}

// The zoom of the start-size display: 454 columns into 514 at -30.
TEST(StretchBlt, ZoomOfTheStartDisplay)
{
    // Two source rows shrink to one, whose centre lies on the boundary at 1.0, so row 0 is taken.
    // In that row the low 16 bits of a pixel are its column.
    const Buffer src = numberedSource(454, 2);

    Buffer whole(514, 1);
    StretchBlt(whole.view, 0, 0, 514, 1, src.view, 0, 0, 454, 2, SRCCOPY);
    std::vector<int> doubled;
    // Equal neighbours show a source column used twice. Columns 3 and 4 have centres at 3.09 and
    // 3.97, so source column 3 is the first to repeat; the list stops after four.
    for (int j = 1; j < 514; ++j)
        if (whole.at(j, 0) == whole.at(j - 1, 0) && doubled.size() < 4)
            doubled.push_back(int(whole.at(j, 0) & 0xFFFF));
    EXPECT_EQ(doubled, (std::vector<int>{3, 11, 18, 26}));
    EXPECT_EQ(whole.at(0, 0), src.at(0, 0));
    EXPECT_EQ(whole.at(513, 0), src.at(453, 0));

    // At -30 the mapping is that of the whole block; clipping only removes.
    Buffer shown(454, 1);
    // Destination column 0 is column 30 of the full block, with its centre at 30.5 * 454 / 514 =
    // 26.9, hence source column 26. Scaling the clipped block instead would change the ratio and
    // move the columns.
    StretchBlt(shown.view, -30, 0, 514, 1, src.view, 0, 0, 454, 2, SRCCOPY);
    EXPECT_EQ(shown.at(0, 0), src.at(26, 0));
    for (int j = 0; j < 454; ++j)
        ASSERT_EQ(shown.at(j, 0), whole.at(j + 30, 0));
}

TEST(StretchBlt, SourceOutsideItsPictureLeavesTheDestination)
{
    // Twice as large from a 4 x 4 block at (2, 2) of a 4 x 4 picture: only the
    // top-left 2 x 2 source pixels exist, so only a 4 x 4 destination corner changes.
    const Buffer src = numberedSource(4, 4);
    Buffer dst(8, 8);
    StretchBlt(dst.view, 0, 0, 8, 8, src.view, 2, 2, 4, 4, SRCCOPY);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // At exactly twice the size the centres fall at a quarter and three quarters of a
            // source pixel, never on a boundary, so plain halving gives the sampled index.
            const std::uint32_t want = (x < 4 && y < 4) ? src.at(2 + x / 2, 2 + y / 2) : kSentinel;
            ASSERT_EQ(dst.at(x, y), want) << x << "," << y;
        }
}

TEST(StretchBlt, ZeroAndNegativeSizesDrawNothing)
{
    const Buffer src = numberedSource(4, 4);
    // Each row is destination width and height, then source width and height. Negative sizes draw
    // nothing here, whereas the Windows function of the same name can mirror the picture.
    const int sizes[][4] = {{0, 4, 4, 4}, {4, 0, 4, 4}, {4, 4, 0, 4}, {4, 4, 4, 0}, {-4, 4, 4, 4}, {4, 4, -2, -2}};
    for (const auto& s : sizes) {
        Buffer dst(4, 4);
        EXPECT_TRUE(StretchBlt(dst.view, 0, 0, s[0], s[1], src.view, 0, 0, s[2], s[3], SRCCOPY));
        for (std::uint32_t p : dst.pixels)
            ASSERT_EQ(p, kSentinel);
    }
}

// Ties go to the even neighbour, so 1.5 and 2.5 both give 2; other values go to the nearest
// integer, also below zero.
TEST(Rounding, HalfToEvenAndTwips)
{
    const struct { double v; int want; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {100.5, 100}, {175.5, 176}, {174.5, 174},
        {100.49, 100}, {100.51, 101}, {-26.7, -27},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.v), c.want) << c.v;

    // Fifteen twips make one pixel: 6810 / 15 = 454. The quotient is rounded, not truncated, so 7
    // twips (0.47) give 0 and 8 (0.53) give 1.
    EXPECT_EQ(px(6810), 454);
    EXPECT_EQ(px(675), 45);
    EXPECT_EQ(px(705), 47);
    EXPECT_EQ(px(255), 17);
    EXPECT_EQ(px(1560), 104);
    EXPECT_EQ(px(22.5), 2);  // 1.5 px
    EXPECT_EQ(px(37.5), 2);  // 2.5 px
    EXPECT_EQ(px(7), 0);
    EXPECT_EQ(px(8), 1);
}

// Red and blue trade places while green stays in the middle byte. Pure green and grey look the
// same either way, so only the last three values can reveal a missing swap.
TEST(Colour, WindowColoursBecomePixels)
{
    EXPECT_EQ(pixelFromColour(0x00FF00), 0x00FF00u);
    EXPECT_EQ(pixelFromColour(0x404040), 0x404040u);
    EXPECT_EQ(pixelFromColour(0x0000FF), 0xFF0000u); // red is the low byte of a colour
    EXPECT_EQ(pixelFromColour(0xFF0000), 0x0000FFu);
    EXPECT_EQ(pixelFromColour(0x123456), 0x563412u);
}
