// The frame on real pixel buffers: where the motif lands, what the zoom covers.
#include "effect/compositor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <tuple>

using platform::MemorySurface;
using platform::PixelView;

namespace {

constexpr std::uint32_t kBlack = 0;

// The three surfaces of a frame for a display of w x h pixels and a motif
// slot with the default frame (2 px a side) around a picture of mw x mh.
struct Scene {
    Scene(int w, int h, int mw = 100, int mh = 100)
        : display(w * 15, h * 15), buffer(w * 15, h * 15), motif((mw + 4) * 15, (mh + 4) * 15, 30)
    {
        const PixelView m = motif.hdc();
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x)
                m.row(y)[x] = motifPixel(x, y);
    }
    static std::uint32_t motifPixel(int x, int y) { return 0x800000u | std::uint32_t(y) << 8 | std::uint32_t(x); }

    void frame(double offX = 0, double offY = 0) { effect::composeFrame({display, buffer, motif}, offX, offY); }
    std::uint32_t shown(int x, int y) { return display.hdc().row(y)[x]; }

    // The top left corner of the motif picture on the display, found by its pixels.
    std::pair<int, int> motifCorner()
    {
        const PixelView d = display.hdc();
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x)
                if (d.row(y)[x] == motifPixel(0, 0))
                    return {x, y};
        return {-1, -1};
    }

    MemorySurface display, buffer, motif;
};

} // namespace

TEST(Compositor, MotifLandsAtTheRoundedCentre)
{
    // 454 x 305 display, 104 x 104 slot: cx = 175, cy = 100.5, which rounds to 100.
    const struct { double offX, offY; int x, y; } cases[] = {
        {0, 0, 175, 100},
        {0, 1, 175, 102},   // 101.5 rounds to the even 102
        {0.5, 0, 176, 100}, // 175.5 -> 176
        {-0.5, 0, 174, 100}, // 174.5 -> 174
        {-26.6, 26.6, 148, 127},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offX << ", " << c.offY);
        Scene s(454, 305);
        s.frame(c.offX, c.offY);
        EXPECT_EQ(s.motifCorner(), std::make_pair(c.x, c.y));
        EXPECT_EQ(s.shown(c.x + 99, c.y + 99), Scene::motifPixel(99, 99));
        // The 4 pixel band beyond the picture copies nothing: the black under it stays.
        EXPECT_EQ(s.shown(c.x + 100, c.y + 50), kBlack);
        EXPECT_EQ(s.shown(c.x + 50, c.y + 100), kBlack);
        EXPECT_EQ(s.shown(c.x - 1, c.y), kBlack);
    }
}

TEST(Compositor, ClearedDisplayGivesTheMotifAloneOnBlack)
{
    Scene s(454, 305);
    platform::fill(s.buffer.hdc(), 0x123456); // whatever the buffer held before
    s.frame();
    const PixelView d = s.display.hdc();
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) {
            const bool inMotif = x >= 175 && x < 275 && y >= 100 && y < 200;
            ASSERT_EQ(d.row(y)[x], inMotif ? Scene::motifPixel(x - 175, y - 100) : kBlack) << x << "," << y;
        }
}

TEST(Compositor, ZoomCoversTheWholeBufferAndGrowsTheTrail)
{
    Scene s(454, 305);
    // A display whose pixels name their place, so the buffer tells which
    // display pixel each of its pixels came from.
    const PixelView d = s.display.hdc();
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            d.row(y)[x] = std::uint32_t(y) << 12 | std::uint32_t(x);
    platform::fill(s.buffer.hdc(), 0xFFFFFFFF);
    s.frame(400, 400); // motif far outside: only the zoom shows

    const PixelView b = s.buffer.hdc();
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            ASSERT_NE(b.row(y)[x], 0xFFFFFFFFu) << x << "," << y;
    // 454 x 305 into 514 x 365 at (-30, -30): buffer (0, 0) takes display
    // (26, 25), the centre stays put, the far corner takes (427, 279).
    EXPECT_EQ(b.row(0)[0], 25u << 12 | 26u);
    EXPECT_EQ(b.row(152)[227], 152u << 12 | 227u);
    EXPECT_EQ(b.row(304)[453], 279u << 12 | 427u);
    // And the frame was shown.
    EXPECT_EQ(s.shown(0, 0), 25u << 12 | 26u);
}

TEST(Compositor, MotifLargerThanTheDisplayLandsItsInsidePart)
{
    // 50 x 40 display, 104 x 104 slot: cx = -27, cy = -32.
    Scene s(50, 40);
    s.frame();
    EXPECT_EQ(s.shown(0, 0), Scene::motifPixel(27, 32));
    EXPECT_EQ(s.shown(49, 39), Scene::motifPixel(76, 71));
}

TEST(Compositor, DisplayOfNoHeightDrawsNothing)
{
    MemorySurface display(454 * 15, 0), buffer(454 * 15, 0), motif(1560, 1560, 30);
    effect::composeFrame({display, buffer, motif}, 3, -3);
    EXPECT_EQ(display.hdc().height, 0);
}

TEST(Compositor, ImportedPictureIsCentredByItsOuterBlock)
{
    // A 300 x 200 picture in a 304 x 204 slot on the start display:
    // cx = (454 - 304) / 2 = 75, cy = (305 - 204) / 2 = 50.5 -> 50.
    Scene s(454, 305, 300, 200);
    s.frame();
    EXPECT_EQ(s.motifCorner(), std::make_pair(75, 50));
}

// Counts every allocation the program makes, so a test can see that a frame
// makes none once the sizes are stable. Every form of operator new and delete
// is replaced, all on malloc and free: a sanitizer's own form beside one of
// these (gtest's sorts take the nothrow one) would be a mismatched pair.
namespace {
std::atomic<long> g_allocations{0};

void* counted(std::size_t size, std::align_val_t align) noexcept
{
    ++g_allocations;
    const auto alignment = static_cast<std::size_t>(align);
    void* p = nullptr;
    if (alignment <= alignof(std::max_align_t))
        p = std::malloc(size ? size : 1);
    else if (posix_memalign(&p, alignment, size ? size : 1) != 0)
        p = nullptr;
    return p;
}

void* countedOrThrow(std::size_t size, std::align_val_t align)
{
    if (void* p = counted(size, align))
        return p;
    throw std::bad_alloc();
}

constexpr auto kPlain = std::align_val_t{alignof(std::max_align_t)};
} // namespace

void* operator new(std::size_t n) { return countedOrThrow(n, kPlain); }
void* operator new[](std::size_t n) { return countedOrThrow(n, kPlain); }
void* operator new(std::size_t n, std::align_val_t a) { return countedOrThrow(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return countedOrThrow(n, a); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n, kPlain); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n, kPlain); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return counted(n, a); }
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return counted(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

TEST(Compositor, StableSizesAllocateNothing)
{
    for (const auto& size : {std::pair{454, 305}, std::pair{1920, 1080}, std::pair{31, 7}}) {
        const long empty = g_allocations;
        Scene s(size.first, size.second);
        ASSERT_GT(g_allocations, empty); // the count sees the surfaces' memory
        s.frame(1, 2); // the first frame of a geometry may work out its tables
        const long before = g_allocations;
        for (int i = 0; i < 20; ++i)
            s.frame(i % 5 - 2, 2 - i % 3);
        EXPECT_EQ(g_allocations - before, 0) << size.first << "x" << size.second;
    }
}

// The same through a buffer that keeps the copies pending and hands the
// frame to the display, in one band and in bands on threads.
TEST(Compositor, StableSizesAllocateNothingThroughADeferredBuffer)
{
    for (const auto& [w, h, bands] : {std::tuple{454, 305, 0}, {1920, 1080, 0}, {31, 7, 0}, {454, 305, 3}}) {
        Scene s(w, h);
        platform::DeferredBuffer buffer(w * 15, h * 15);
        if (bands)
            buffer.pass().setBands(0, bands);
        effect::composeFrame({s.display, buffer, s.motif}, 1, 2);
        const long before = g_allocations;
        for (int i = 0; i < 20; ++i)
            effect::composeFrame({s.display, buffer, s.motif}, i % 5 - 2, 2 - i % 3);
        EXPECT_EQ(g_allocations - before, 0) << w << "x" << h << ", bands " << bands;
        EXPECT_EQ(buffer.pass().lastWay(), platform::FramePass::Way::InPlace);
    }
}
