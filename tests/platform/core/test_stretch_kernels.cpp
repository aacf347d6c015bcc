// The fast block copies against the pixel-by-pixel reference copies: every
// row kernel of the stretch, and the plain copy's ways through memory (row by
// row, whole pictures at once, streaming stores for large blocks). The same
// pixels written, the same left alone, whatever the sizes, the clipping and
// the kernel.
#include "platform/core/pixels_reference.h"
#include "platform/core/stretch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr std::uint32_t kSentinel = 0xDEADBEu;

// A picture whose allocation ends where its last row ends, so that a read or
// a write past any row's last pixel runs off the allocation in the last row
// (which the sanitizer build reports). Rows may have padding between them.
struct Picture {
    Picture(int w, int h, int stridePad = 0)
        : pixels(h > 0 ? std::size_t(w + stridePad) * std::size_t(h - 1) + std::size_t(w) : 0, kSentinel),
          view{pixels.data(), w, h, w + stridePad}
    {
    }
    std::vector<std::uint32_t> pixels;
    PixelView view;
};

// Pixels that differ from their neighbours in every direction, so that any
// source pixel taken from the wrong place shows.
Picture scrambledSource(int w, int h, int stridePad = 0)
{
    Picture p(w, h, stridePad);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t v = std::uint32_t(y) * 0x10001u + std::uint32_t(x) * 0x9E3779B1u;
            v ^= v >> 15;
            v *= 0x2C1B3C6Du;
            v ^= v >> 12;
            p.view.row(y)[x] = v & 0xFFFFFFu;
        }
    return p;
}

struct Stretch {
    std::string name;
    int destinationWidth, destinationHeight; // the destination picture
    int x, y, width, height;                 // the destination block
    int sourcePictureWidth, sourcePictureHeight;
    int sourceX, sourceY, sourceWidth, sourceHeight; // the source block
};

// A whole picture of sw x sh enlarged into one of dw x dh, then the same as
// the zoom does it: the destination of the source's size, the block at -m.
void addSizeCases(std::vector<Stretch>& cases, int sw, int sh, int dw, int dh)
{
    const std::string size = std::to_string(sw) + "x" + std::to_string(sh) + "_to_" + std::to_string(dw) + "x" +
                             std::to_string(dh);
    cases.push_back({"whole_" + size, dw, dh, 0, 0, dw, dh, sw, sh, 0, 0, sw, sh});
    const int mx = (dw - sw) / 2;
    const int my = (dh - sh) / 2;
    cases.push_back({"centred_" + size, sw, sh, -mx, -my, dw, dh, sw, sh, 0, 0, sw, sh});
}

std::vector<Stretch> stretchCases()
{
    std::vector<Stretch> cases;

    // Widths around the group sizes (4 and 8), below them, odd, and one
    // pixel; heights likewise, so rows repeat in every pattern.
    const int widths[] = {1, 2, 3, 4, 5, 7, 8, 9, 11, 15, 16, 17, 31, 33, 100};
    for (int sw : widths)
        for (int grow : {0, 1, 3, 7, 8, 9, 60})
            addSizeCases(cases, sw, 3, sw + grow, 5);
    for (int sh : {1, 2, 5, 9})
        for (int grow : {0, 1, 4, 60})
            addSizeCases(cases, 13, sh, 20, sh + grow);
    cases.push_back({"one_pixel_filling_a_block", 9, 9, 0, 0, 9, 9, 1, 1, 0, 0, 1, 1});
    cases.push_back({"twice_as_large_exactly", 26, 14, 0, 0, 26, 14, 13, 7, 0, 0, 13, 7});
    cases.push_back({"large_factor", 40, 3, 0, 0, 40, 3, 9, 1, 0, 0, 9, 1});

    // Clipping by the destination picture (40 x 30), block 60 x 40 from a
    // 45 x 33 source, placed everywhere around it.
    struct Place {
        const char* name;
        int x, y;
    };
    const Place places[] = {
        {"inside", 0, 0},           {"off_the_left", -7, 0},      {"off_the_top", 0, -5},
        {"off_the_right", 13, 0},   {"off_the_bottom", 0, 11},    {"off_every_side", -10, -5},
        {"far_off_the_left", -55, 0}, {"far_off_the_right", 39, 29}, {"wholly_off_the_left", -60, 0},
        {"wholly_off_the_right", 40, 0}, {"wholly_off_the_top", 0, -40}, {"wholly_off_the_bottom", 0, 30},
    };
    for (const Place& p : places)
        cases.push_back({std::string("destination_") + p.name, 40, 30, p.x, p.y, 60, 40, 45, 33, 0, 0, 45, 33});

    // Clipping by the source picture (45 x 33): the source block reaching
    // past it on each side or lying wholly outside it.
    const Place sources[] = {
        {"past_the_right", 20, 0},  {"past_the_bottom", 0, 20}, {"before_the_left", -9, 0},
        {"before_the_top", 0, -6},  {"past_every_side", -5, -4}, {"wholly_right", 45, 0},
        {"wholly_below", 0, 33},    {"wholly_left", -45, 0},     {"one_column_left", 44, 0},
    };
    for (const Place& p : sources)
        cases.push_back({std::string("source_") + p.name, 40, 30, -3, -2, 60, 40, 45, 33, p.x, p.y, 45, 33});
    // A source block larger than the source picture on both sides.
    cases.push_back({"source_block_around_the_picture", 40, 30, 0, 0, 40, 30, 12, 9, -4, -3, 20, 15});
    // Source and destination clipped together, the right edge of the source
    // falling inside a group.
    cases.push_back({"both_clipped", 31, 17, -11, -6, 57, 33, 29, 15, 3, 2, 29, 15});

    // Reductions, which only the portable kernel can do.
    cases.push_back({"reduction_across", 20, 10, 0, 0, 9, 10, 17, 10, 0, 0, 17, 10});
    cases.push_back({"reduction_both_ways", 40, 40, -2, -1, 33, 31, 100, 77, 0, 0, 100, 77});
    cases.push_back({"reduction_then_enlargement", 40, 40, 0, 0, 8, 30, 20, 10, 0, 0, 20, 10});

    // The zooms of the display: 60 pixels larger at (-30, -30).
    for (auto [w, h] : {std::pair{454, 305}, {1920, 1080}, {3840, 2160}})
        cases.push_back({"zoom_" + std::to_string(w) + "x" + std::to_string(h), w, h, -30, -30, w + 60, h + 60, w, h,
                         0, 0, w, h});
    return cases;
}

const char* kernelName(StretchKernel k)
{
    switch (k) {
    case StretchKernel::Portable:
        return "Portable";
    case StretchKernel::Ssse3:
        return "Ssse3";
    case StretchKernel::Avx2:
        return "Avx2";
    }
    return "?";
}

class StretchKernels : public testing::TestWithParam<StretchKernel> {
protected:
    void SetUp() override
    {
        if (!stretchKernelSupported(GetParam()))
            GTEST_SKIP() << "this processor does not run " << kernelName(GetParam());
    }

    // Runs the stretch with the kernel under test and with the reference on
    // two destinations alike, and compares every pixel of both allocations,
    // the padding between rows included.
    void expectSameAsReference(const Stretch& c, const Picture& source, int destinationPad)
    {
        Picture got(c.destinationWidth, c.destinationHeight, destinationPad);
        Picture want(c.destinationWidth, c.destinationHeight, destinationPad);
        ASSERT_TRUE(stretchBltWithKernel(GetParam(), got.view, c.x, c.y, c.width, c.height, source.view, c.sourceX,
                                         c.sourceY, c.sourceWidth, c.sourceHeight, SRCCOPY));
        reference::StretchBlt(want.view, c.x, c.y, c.width, c.height, source.view, c.sourceX, c.sourceY,
                              c.sourceWidth, c.sourceHeight, SRCCOPY);
        for (std::size_t i = 0; i < got.pixels.size(); ++i) {
            if (got.pixels[i] != want.pixels[i]) {
                const int stride = got.view.stride;
                FAIL() << "first difference at x " << int(i) % stride << ", y " << int(i) / stride << ": "
                       << std::hex << got.pixels[i] << " instead of " << want.pixels[i];
            }
        }
    }
};

TEST_P(StretchKernels, SameAsTheReference)
{
    for (const Stretch& c : stretchCases()) {
        SCOPED_TRACE(c.name);
        // Tightly packed, then with padding between the rows of both pictures.
        for (int pad : {0, 5}) {
            SCOPED_TRACE(testing::Message() << "row padding " << pad);
            const Picture source = scrambledSource(c.sourcePictureWidth, c.sourcePictureHeight, pad);
            expectSameAsReference(c, source, pad);
            if (HasFatalFailure())
                return;
        }
    }
}

// The tables are kept from one stretch to the next: a change of any one part
// of the geometry must give fresh ones, and the same geometry over other
// pixels, other strides or another kernel must read those.
TEST_P(StretchKernels, TablesFollowEveryChangeOfGeometry)
{
    const Stretch base{"base", 40, 30, -5, -4, 50, 38, 40, 30, 0, 0, 40, 30};
    std::vector<Stretch> sequence = {base};
    auto vary = [&](const char* name, auto change) {
        Stretch c = base;
        c.name = name;
        change(c);
        sequence.push_back(c);
        sequence.push_back(base);
    };
    vary("x", [](Stretch& c) { c.x = -4; });
    vary("y", [](Stretch& c) { c.y = -3; });
    vary("width", [](Stretch& c) { c.width = 51; });
    vary("height", [](Stretch& c) { c.height = 39; });
    vary("sourceX", [](Stretch& c) { c.sourceX = 1; });
    vary("sourceY", [](Stretch& c) { c.sourceY = 1; });
    vary("sourceWidth", [](Stretch& c) { c.sourceWidth = 39; });
    vary("sourceHeight", [](Stretch& c) { c.sourceHeight = 29; });
    vary("destination picture width", [](Stretch& c) { c.destinationWidth = 39; });
    vary("destination picture height", [](Stretch& c) { c.destinationHeight = 29; });
    vary("source picture width", [](Stretch& c) { c.sourcePictureWidth = 33; });
    vary("source picture height", [](Stretch& c) { c.sourcePictureHeight = 20; });

    for (const Stretch& c : sequence) {
        SCOPED_TRACE(c.name);
        const Picture source = scrambledSource(c.sourcePictureWidth, c.sourcePictureHeight);
        expectSameAsReference(c, source, 0);
    }

    // The same geometry again, over new pixels with other strides.
    SCOPED_TRACE("same geometry, other pixels and strides");
    Picture source = scrambledSource(base.sourcePictureWidth, base.sourcePictureHeight, 7);
    for (std::uint32_t& p : source.pixels)
        p ^= 0x5A5A5Au;
    expectSameAsReference(base, source, 3);
}

TEST_P(StretchKernels, VectorKernelsServeEnlargementsOnly)
{
    const Picture source = scrambledSource(454, 305);
    Picture destination(454, 305);
    ASSERT_TRUE(stretchBltWithKernel(GetParam(), destination.view, -30, -30, 514, 365, source.view, 0, 0, 454, 305,
                                     SRCCOPY));
    EXPECT_EQ(lastStretchKernel(), GetParam());

    // Reducing, n destination pixels may take more than n source pixels.
    ASSERT_TRUE(stretchBltWithKernel(GetParam(), destination.view, 0, 0, 300, 305, source.view, 0, 0, 454, 305,
                                     SRCCOPY));
    EXPECT_EQ(lastStretchKernel(), StretchKernel::Portable);

    // Rows shorter than a group of 8.
    ASSERT_TRUE(stretchBltWithKernel(GetParam(), destination.view, 0, 0, 7, 10, source.view, 0, 0, 5, 8, SRCCOPY));
    EXPECT_EQ(lastStretchKernel(), GetParam() == StretchKernel::Ssse3 ? StretchKernel::Ssse3 : StretchKernel::Portable);
}

TEST_P(StretchKernels, EmptyBlocksAndOtherRasterOperationsDrawNothing)
{
    const Picture source = scrambledSource(8, 8);
    const PixelView none{nullptr, 8, 0, 8};
    const struct {
        int w, h, sw, sh;
        std::uint32_t rop;
        bool ok;
    } cases[] = {
        {0, 8, 8, 8, SRCCOPY, true},   {8, -1, 8, 8, SRCCOPY, true}, {8, 8, 0, 8, SRCCOPY, true},
        {8, 8, 8, -3, SRCCOPY, true},  {16, 16, 8, 8, 0x00EE0086, false},
    };
    for (const auto& c : cases) {
        Picture destination(16, 16);
        EXPECT_EQ(stretchBltWithKernel(GetParam(), destination.view, 0, 0, c.w, c.h, source.view, 0, 0, c.sw, c.sh,
                                       c.rop),
                  c.ok);
        EXPECT_TRUE(stretchBltWithKernel(GetParam(), destination.view, 0, 0, 16, 16, none, 0, 0, 8, 8, SRCCOPY));
        for (std::uint32_t p : destination.pixels)
            ASSERT_EQ(p, kSentinel);
    }
}

INSTANTIATE_TEST_SUITE_P(, StretchKernels,
                         testing::Values(StretchKernel::Portable, StretchKernel::Ssse3, StretchKernel::Avx2),
                         [](const testing::TestParamInfo<StretchKernel>& info) { return kernelName(info.param); });

TEST(StretchKernelChoice, StretchBltRunsTheFastestKernel)
{
    EXPECT_TRUE(stretchKernelSupported(fastestStretchKernel()));
    EXPECT_TRUE(stretchKernelSupported(StretchKernel::Portable));

    const Picture source = scrambledSource(100, 50);
    Picture destination(100, 50);
    ASSERT_TRUE(StretchBlt(destination.view, -30, -30, 160, 110, source.view, 0, 0, 100, 50, SRCCOPY));
    EXPECT_EQ(lastStretchKernel(), fastestStretchKernel());
}

// The plain copy takes whole pictures without padding as one block, and
// blocks of 16 MiB and more with streaming stores that start on a 16-byte
// boundary; each way against the reference, with heads and tails that are not
// a whole number of vectors.
TEST(BitBltWays, SameAsTheReference)
{
    struct Copy {
        const char* name;
        int destinationWidth, destinationHeight, destinationPad;
        int sourceWidth, sourceHeight, sourcePad;
        int x, y, width, height, sourceX, sourceY;
    };
    const Copy copies[] = {
        {"whole picture, no padding", 37, 21, 0, 37, 21, 0, 0, 0, 37, 21, 0, 0},
        {"whole rows, padded source", 37, 21, 0, 37, 21, 3, 0, 0, 37, 21, 0, 0},
        {"whole rows, padded destination", 37, 21, 2, 37, 21, 0, 0, 0, 37, 21, 0, 0},
        {"part of each row", 37, 21, 0, 37, 21, 0, 0, 0, 36, 21, 1, 0},
        {"clipped on every side", 37, 21, 0, 40, 25, 0, -3, -2, 45, 30, 0, 0},
        {"one pixel", 5, 5, 0, 5, 5, 0, 4, 4, 1, 1, 0, 0},
        {"streamed whole pictures", 2051, 2049, 0, 2051, 2049, 0, 0, 0, 2051, 2049, 0, 0},
        {"streamed rows, odd start", 2051, 2049, 1, 2051, 2049, 0, 1, 0, 2050, 2049, 0, 0},
        {"streamed, source offset", 2100, 2049, 0, 2100, 2049, 0, 0, 0, 2100, 2049, 3, 1},
    };
    for (const Copy& c : copies) {
        SCOPED_TRACE(c.name);
        const Picture source = scrambledSource(c.sourceWidth, c.sourceHeight, c.sourcePad);
        Picture got(c.destinationWidth, c.destinationHeight, c.destinationPad);
        Picture want(c.destinationWidth, c.destinationHeight, c.destinationPad);
        ASSERT_TRUE(BitBlt(got.view, c.x, c.y, c.width, c.height, source.view, c.sourceX, c.sourceY, SRCCOPY));
        reference::BitBlt(want.view, c.x, c.y, c.width, c.height, source.view, c.sourceX, c.sourceY, SRCCOPY);
        ASSERT_TRUE(got.pixels == want.pixels);
    }
}

// A block moved within its own picture is copied as it was before the move,
// in every direction, large enough to stream or not, padded or not.
TEST(BitBltWays, BlockMovedWithinItsPicture)
{
    const struct {
        int dx, dy;
    } moves[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {3, 2}, {-2, -3}};
    for (int side : {64, 2100})
        for (int pad : {0, 3})
            for (const auto& m : moves) {
                SCOPED_TRACE(testing::Message() << side << " px, padding " << pad << ", by " << m.dx << "," << m.dy);
                Picture picture = scrambledSource(side, side, pad);
                const Picture before = scrambledSource(side, side, pad);
                Picture want = scrambledSource(side, side, pad);
                reference::BitBlt(want.view, m.dx, m.dy, side, side, before.view, 0, 0, SRCCOPY);
                ASSERT_TRUE(BitBlt(picture.view, m.dx, m.dy, side, side, picture.view, 0, 0, SRCCOPY));
                ASSERT_TRUE(picture.pixels == want.pixels);
            }
}

} // namespace
