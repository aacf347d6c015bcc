// The frame in one pass against the three copies: composeFrame through a
// DeferredBuffer, frame after frame, gives the very pixels composeFrame gives
// through a buffer of memory, whatever the sizes, strides, clipping, motif
// and bands; and the buffer gives the three copies' result wherever it is
// used otherwise.
#include "effect/compositor.h"
#include "platform/core/ahead_pass.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

using platform::FramePass;
using platform::MemorySurface;
using platform::DeferredBuffer;
using platform::PendingFrame;
using platform::PixelView;
using platform::Surface;

namespace {

constexpr std::uint32_t kSentinel = 0xDEADBEu;

std::uint32_t scrambled(int x, int y, std::uint32_t seed)
{
    std::uint32_t v = std::uint32_t(y) * 0x10001u + std::uint32_t(x) * 0x9E3779B1u + seed * 0x85EBCA77u;
    v ^= v >> 15;
    v *= 0x2C1B3C6Du;
    v ^= v >> 12;
    return v & 0xFFFFFFu;
}

// A display of w x h pixels whose picture is pw x ph with padding between
// rows: smaller than the display where the window clips it, larger where a
// picture outgrew it. The allocation ends where the last row ends, so that
// the sanitizer build sees a read or write past it.
class TestDisplay final : public Surface {
public:
    TestDisplay(int w, int h, int pw, int ph, int pad)
        : m_width(w * 15), m_height(h * 15),
          m_pixels(ph > 0 ? std::size_t(pw + pad) * std::size_t(ph - 1) + std::size_t(pw) : 0, kSentinel),
          m_view{m_pixels.data(), pw, ph, pw + pad}
    {
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x)
                m_view.row(y)[x] = scrambled(x, y, 1);
    }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    PixelView hdc() override { return m_view; }
    const std::vector<std::uint32_t>& pixels() const { return m_pixels; }

private:
    int m_width, m_height;
    std::vector<std::uint32_t> m_pixels;
    PixelView m_view;
};

// A motif slot with the default frame around an mw x mh picture.
struct Motif {
    Motif(int mw, int mh) : slot((mw + 4) * 15, (mh + 4) * 15, 30)
    {
        const PixelView m = slot.hdc();
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x)
                m.row(y)[x] = scrambled(x, y, 2) | 0x1000000u;
    }
    MemorySurface slot;
};

// The first pixel where two displays differ, as a message.
testing::AssertionResult samePixels(const TestDisplay& got, const TestDisplay& want, int stride)
{
    if (got.pixels() == want.pixels())
        return testing::AssertionSuccess();
    for (std::size_t i = 0; i < got.pixels().size(); ++i)
        if (got.pixels()[i] != want.pixels()[i])
            return testing::AssertionFailure() << "first difference at x " << int(i) % stride << ", y "
                                               << int(i) / stride << ": " << std::hex << got.pixels()[i]
                                               << " instead of " << want.pixels()[i];
    return testing::AssertionFailure() << "sizes differ";
}

struct FrameCase {
    std::string name;
    int w, h;     // the display's size, pixels
    int pw, ph;   // its picture's
    int pad;      // padding between its rows
    int mw, mh;   // the motif picture's size
    double offX, offY; // where the drift starts
    int frames;
    int bands; // 0: as the pass decides; else forced from any size
    FramePass::Way way;
};

std::vector<FrameCase> frameCases()
{
    using W = FramePass::Way;
    std::vector<FrameCase> c;
    // Whole pictures from one pixel to 4K, tight and padded: in place.
    const struct {
        int w, h, frames;
    } sizes[] = {{1, 1, 8}, {2, 2, 8}, {3, 5, 8},     {7, 3, 8},       {8, 9, 8},        {31, 7, 10},
                 {61, 61, 10}, {100, 80, 12}, {454, 305, 12}, {455, 306, 12}, {1920, 1080, 4}, {3840, 2160, 2}};
    for (const auto& s : sizes)
        for (int pad : {0, 5}) {
            if (s.w >= 1920 && pad)
                continue;
            c.push_back({std::to_string(s.w) + "x" + std::to_string(s.h) + (pad ? "_padded" : ""), s.w, s.h, s.w,
                         s.h, pad, 100, 100, 0.5, -0.5, s.frames, 0, W::InPlace});
        }
    // Stamps half off each side and at the corners, wholly off, oversized
    // and empty motifs, on a 200 x 150 display (cx 48, cy 23).
    const struct {
        const char* name;
        double offX, offY;
        int mw, mh;
    } stamps[] = {
        {"stamp_half_off_the_left", -100, 0, 100, 100},  {"stamp_half_off_the_right", 100, 0, 100, 100},
        {"stamp_half_off_the_top", 0, -75, 100, 100},    {"stamp_half_off_the_bottom", 0, 75, 100, 100},
        {"stamp_off_a_corner", -100.5, 75.5, 100, 100},  {"stamp_wholly_off", 400, -300, 100, 100},
        {"motif_larger_than_the_display", 0, 0, 300, 220}, {"motif_empty", 0, 0, 0, 0},
        {"motif_one_pixel", 3.5, 2.5, 1, 1},
    };
    for (const auto& s : stamps)
        c.push_back({s.name, 200, 150, 200, 150, 3, s.mw, s.mh, s.offX, s.offY, 8, 0, W::InPlace});
    // .5 ties of the centring terms: cx 175.5 and cy 100.5.
    c.push_back({"ties_of_the_centre", 455, 305, 455, 305, 0, 100, 100, 0.5, 1.5, 8, 0, W::InPlace});

    // Pictures other than the display's size. More than about half of it
    // still reads only the display; less shows pixels only the buffer has.
    c.push_back({"picture_narrower_by_a_third", 200, 150, 134, 150, 2, 40, 40, 0, 0, 10, 0, W::InPlace});
    c.push_back({"picture_lower_by_a_third", 200, 150, 200, 100, 0, 40, 40, 0, 0, 10, 0, W::InPlace});
    c.push_back({"picture_narrower_than_half", 200, 150, 80, 150, 2, 40, 40, 0, 0, 10, 0, W::ThreeCopies});
    c.push_back({"picture_lower_than_half", 200, 150, 200, 60, 0, 40, 40, 0, 0, 10, 0, W::ThreeCopies});
    c.push_back({"picture_a_sliver", 300, 200, 3, 2, 0, 100, 100, 0, 0, 6, 0, W::ThreeCopies});
    c.push_back({"picture_wider_than_the_display", 120, 90, 150, 110, 1, 40, 40, 0, 0, 10, 0, W::InPlace});
    c.push_back({"picture_wider_stamp_past_the_display", 120, 90, 150, 110, 1, 40, 40, 60, 45, 10, 0, W::InPlace});
    c.push_back({"picture_empty", 120, 90, 0, 0, 0, 40, 40, 0, 0, 3, 0, W::ThreeCopies});
    c.push_back({"display_of_no_size", 0, 0, 0, 0, 0, 40, 40, 0, 0, 3, 0, W::ThreeCopies});

    // Bands forced at small sizes: bands thinner than the rows they borrow,
    // a band on each side of the fixed row, a padded picture.
    c.push_back({"bands_3_at_454x305", 454, 305, 454, 305, 0, 100, 100, 1.5, -2.5, 10, 3, W::InPlace});
    c.push_back({"bands_4_at_61x40_padded", 61, 40, 61, 40, 3, 20, 20, 0, 0, 10, 4, W::InPlace});
    c.push_back({"bands_4_at_7x5", 7, 5, 7, 5, 0, 2, 2, 0, 0, 8, 4, W::InPlace});
    c.push_back({"bands_2_at_1920x1080", 1920, 1080, 1920, 1080, 0, 100, 100, 0, 0, 3, 2, W::InPlace});
    return c;
}

} // namespace

TEST(FramePass, SameAsTheThreeCopies)
{
    for (const FrameCase& c : frameCases()) {
        SCOPED_TRACE(c.name);
        TestDisplay want(c.w, c.h, c.pw, c.ph, c.pad);
        TestDisplay got(c.w, c.h, c.pw, c.ph, c.pad);
        MemorySurface memoryBuffer(c.w * 15, c.h * 15);
        DeferredBuffer deferredBuffer(c.w * 15, c.h * 15);
        if (c.bands)
            deferredBuffer.pass().setBands(0, c.bands);
        Motif motif(c.mw, c.mh);

        // Offsets drift by whole and half pixels in both directions, so the
        // stamp moves and the trails of earlier frames are zoomed on.
        for (int i = 0; i < c.frames; ++i) {
            const double offX = c.offX + (i % 5 - 2) * 1.5;
            const double offY = c.offY + (i % 3 - 1) * 2.5;
            effect::composeFrame({want, memoryBuffer, motif.slot}, offX, offY);
            effect::composeFrame({got, deferredBuffer, motif.slot}, offX, offY);
            ASSERT_TRUE(samePixels(got, want, c.pw + c.pad)) << "after frame " << i + 1;
        }
        EXPECT_EQ(deferredBuffer.pass().lastWay(), c.way);
        if (c.bands && c.way == FramePass::Way::InPlace) {
            EXPECT_EQ(deferredBuffer.pass().lastBands(), std::min(c.bands, c.h));
        }
    }
}

// A display that keeps the frames handed to it in a queue, as the window's
// display keeps those between two presents, and carries them out together.
class QueuedDisplay final : public Surface {
public:
    QueuedDisplay(int w, int h, int pw, int ph, int pad) : pixels(w, h, pw, ph, pad) {}
    int width() const override { return pixels.width(); }
    int height() const override { return pixels.height(); }
    PixelView hdc() override { return pixels.hdc(); }
    void takeFrame(const PendingFrame& frame, FramePass& pass) override
    {
        ASSERT_TRUE(queue.push(frame, pass));
        this->pass = &pass;
    }
    void present() { queue.runOn(pixels.hdc()); }

    TestDisplay pixels;
    platform::FrameQueue queue;
    FramePass* pass = nullptr;
};

// k frames queued and carried out together, k from 1 to 8, give the pixels
// of k frames one by one, in every case of the table above: the zooms
// composed and each stamp carried through the zooms after it, in one pass
// where the geometry allows, else one frame after the other. Two motifs
// take turns, so that each stamp is known by its pixels.
TEST(FramePass, QueuedFramesInOnePassSameAsOneByOne)
{
    for (const FrameCase& c : frameCases()) {
        SCOPED_TRACE(c.name);
        TestDisplay want(c.w, c.h, c.pw, c.ph, c.pad);
        QueuedDisplay got(c.w, c.h, c.pw, c.ph, c.pad);
        MemorySurface memoryBuffer(c.w * 15, c.h * 15);
        DeferredBuffer deferredBuffer(c.w * 15, c.h * 15);
        if (c.bands)
            deferredBuffer.pass().setBands(0, c.bands);
        Motif motifs[2] = {Motif(c.mw, c.mh), Motif(c.mh, c.mw)};
        platform::fill(motifs[1].slot.hdc(), 0x00A0B0C0u);

        int i = 0;
        for (int k = 1; k <= 8; ++k) {
            for (int j = 0; j < k; ++j, ++i) {
                const double offX = c.offX + (i % 5 - 2) * 1.5;
                const double offY = c.offY + (i % 3 - 1) * 2.5;
                Motif& motif = motifs[i % 2];
                effect::composeFrame({want, memoryBuffer, motif.slot}, offX, offY);
                effect::composeFrame({got, deferredBuffer, motif.slot}, offX, offY);
            }
            ASSERT_EQ(got.queue.size(), k);
            got.present();
            ASSERT_TRUE(samePixels(got.pixels, want, c.pw + c.pad)) << "after " << k << " frames queued";
            EXPECT_EQ(deferredBuffer.pass().lastWay(), c.way);
            EXPECT_EQ(deferredBuffer.pass().lastFrames(), c.way == FramePass::Way::InPlace ? k : 1)
                << "frames in the last pass, " << k << " queued";
        }
    }
}

// A display with two pictures that take turns, as buffers of its own that
// a compositor shows: each present carries the frames out from the picture
// last shown into the other (FrameQueue::runFrom), which it then shows. The
// same pixels as carried out in place, for 1 to 8 frames a present, in
// every case of the table.
class SwappingDisplay final : public Surface {
public:
    SwappingDisplay(int w, int h, int pw, int ph, int pad)
        : pictures{TestDisplay(w, h, pw, ph, pad), TestDisplay(w, h, pw, ph, pad)}
    {
    }
    int width() const override { return shown().width(); }
    int height() const override { return shown().height(); }
    PixelView hdc() override { return pictures[m_shown].hdc(); }
    void takeFrame(const PendingFrame& frame, FramePass& pass) override { ASSERT_TRUE(queue.push(frame, pass)); }
    void present()
    {
        // The next picture holds something else: nothing of it may show.
        const int next = 1 - m_shown;
        for (int y = 0; y < pictures[next].hdc().height; ++y)
            std::fill_n(pictures[next].hdc().row(y), pictures[next].hdc().width, 0x00FF00FFu);
        queue.runFrom(pictures[m_shown].hdc(), pictures[next].hdc());
        m_shown = next;
    }
    const TestDisplay& shown() const { return pictures[m_shown]; }

    TestDisplay pictures[2];
    platform::FrameQueue queue;

private:
    int m_shown = 0;
};

TEST(FramePass, FramesFromThePictureLastShownSameAsInPlace)
{
    for (const FrameCase& c : frameCases()) {
        SCOPED_TRACE(c.name);
        TestDisplay want(c.w, c.h, c.pw, c.ph, c.pad);
        SwappingDisplay got(c.w, c.h, c.pw, c.ph, c.pad);
        MemorySurface memoryBuffer(c.w * 15, c.h * 15);
        DeferredBuffer deferredBuffer(c.w * 15, c.h * 15);
        Motif motifs[2] = {Motif(c.mw, c.mh), Motif(c.mh, c.mw)};
        platform::fill(motifs[1].slot.hdc(), 0x00A0B0C0u);

        int i = 0;
        for (int k : {1, 2, 3, 8, 0}) {
            for (int j = 0; j < k; ++j, ++i) {
                const double offX = c.offX + (i % 5 - 2) * 1.5;
                const double offY = c.offY + (i % 3 - 1) * 2.5;
                Motif& motif = motifs[i % 2];
                effect::composeFrame({want, memoryBuffer, motif.slot}, offX, offY);
                effect::composeFrame({got, deferredBuffer, motif.slot}, offX, offY);
            }
            got.present();
            ASSERT_TRUE(samePixels(got.shown(), want, c.pw + c.pad)) << "after " << k << " frames a present";
        }
    }
}

// Frames whose zoom reads pixels beyond the part their present writes (a
// zoom from further right or further down, a present narrower or lower than
// the buffer) cannot be composed: those pixels never change, while the
// composed tables would read them as if they had. They run one after the
// other, as the three copies through a buffer give them.
TEST(FramePass, FramesReadingBeyondWhatTheyWriteRunOneByOne)
{
    struct Case {
        const char* name;
        PendingFrame::Stretch zoom;
        PendingFrame::Copy present;
    };
    const Case cases[] = {
        {"columns: from further right, a present narrower", {-30, -30, 160, 140, 20, 0, 100, 80}, {0, 0, 50, 80, 0, 0}},
        {"rows: from further down, a present lower", {-30, -30, 160, 140, 0, 20, 100, 80}, {0, 0, 100, 40, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Motif motif(10, 10);
        PendingFrame f;
        f.bufferWidth = 100;
        f.bufferHeight = 80;
        f.zoom = c.zoom;
        f.present = c.present;
        f.stamped = true;
        f.motif = motif.slot.hdc();
        std::vector<PendingFrame> frames(4, f);
        for (int i = 0; i < 4; ++i)
            frames[std::size_t(i)].stamp = {20 + 3 * i, 30 - 2 * i, 14, 14, 0, 0};

        TestDisplay want(100, 80, 100, 80, 0), got(100, 80, 100, 80, 0);
        MemorySurface buffer(1500, 1200);
        for (const PendingFrame& frame : frames) {
            platform::StretchBlt(buffer.hdc(), frame.zoom.x, frame.zoom.y, frame.zoom.width, frame.zoom.height,
                                 want.hdc(), frame.zoom.sourceX, frame.zoom.sourceY, frame.zoom.sourceWidth,
                                 frame.zoom.sourceHeight, platform::SRCCOPY);
            platform::BitBlt(buffer.hdc(), frame.stamp.x, frame.stamp.y, frame.stamp.width, frame.stamp.height,
                             frame.motif, 0, 0, platform::SRCCOPY);
            platform::BitBlt(want.hdc(), 0, 0, frame.present.width, frame.present.height, buffer.hdc(), 0, 0,
                             platform::SRCCOPY);
        }
        FramePass pass;
        pass.run(frames.data(), 4, got.hdc());
        EXPECT_TRUE(samePixels(got, want, 100));
        EXPECT_EQ(pass.lastWay(), FramePass::Way::InPlace);
        EXPECT_EQ(pass.lastFrames(), 1);
    }
}

// Frames handed to the worker are carried out there to the same pixels, and
// the motifs may change as soon as they are handed over: the worker reads
// copies of them.
TEST(AheadPass, SamePixelsOnTheWorkerWhateverTheMotifsDoMeanwhile)
{
    for (const int k : {1, 3, 8}) {
        SCOPED_TRACE(testing::Message() << k << " frames");
        // Large enough that the worker is still at it when the motifs change.
        TestDisplay want(1920, 1080, 1920, 1080, 0);
        QueuedDisplay got(1920, 1080, 1920, 1080, 0);
        MemorySurface memoryBuffer(1920 * 15, 1080 * 15);
        DeferredBuffer deferredBuffer(1920 * 15, 1080 * 15);
        Motif motifs[2] = {Motif(124, 84), Motif(84, 124)};
        platform::fill(motifs[1].slot.hdc(), 0x00A0B0C0u);
        for (int i = 0; i < k; ++i) {
            Motif& motif = motifs[i % 2];
            effect::composeFrame({want, memoryBuffer, motif.slot}, 2.5 * i - 3, 1.5 * i);
            effect::composeFrame({got, deferredBuffer, motif.slot}, 2.5 * i - 3, 1.5 * i);
        }
        platform::AheadPass ahead;
        ahead.start(got.queue, got.pixels.hdc());
        EXPECT_TRUE(got.queue.empty());
        for (Motif& motif : motifs)
            platform::fill(motif.slot.hdc(), 0);
        ahead.wait();
        EXPECT_FALSE(ahead.busy());
        EXPECT_TRUE(samePixels(got.pixels, want, 1920));
    }
}

// A queue takes at most 8 frames, all of one pass.
TEST(FrameQueue, BoundedAndOfOnePass)
{
    FramePass one, other;
    platform::FrameQueue queue;
    const PendingFrame frame;
    for (int i = 0; i < platform::FrameQueue::kCapacity; ++i)
        EXPECT_TRUE(queue.push(frame, one));
    EXPECT_FALSE(queue.push(frame, one));
    EXPECT_EQ(queue.size(), 8);
    queue.clear();
    EXPECT_TRUE(queue.empty());
    EXPECT_TRUE(queue.push(frame, one));
    EXPECT_FALSE(queue.push(frame, other));
    EXPECT_EQ(queue.size(), 1);
}

TEST(FramePass, LargeFramesRunInBandsAndSmallOnesDoNot)
{
    for (const auto& [w, h, banded] : {std::tuple{454, 305, false}, {3840, 2160, false}, {7680, 4320, true}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        MemorySurface display(w * 15, h * 15);
        DeferredBuffer buffer(w * 15, h * 15);
        Motif motif(100, 100);
        effect::composeFrame({display, buffer, motif.slot}, 0, 0);
        EXPECT_EQ(buffer.pass().lastWay(), FramePass::Way::InPlace);
        if (banded && std::thread::hardware_concurrency() > 1)
            EXPECT_GT(buffer.pass().lastBands(), 1);
        else
            EXPECT_EQ(buffer.pass().lastBands(), 1);
    }
}

// A display that draws inside its paint cycle keeps the frames handed to it
// and carries them out later, several in a row, on its pixels then.
TEST(FramePass, FramesKeptAndCarriedOutLater)
{
    class LaterDisplay final : public Surface {
    public:
        LaterDisplay() : pixels(454, 305, 454, 305, 0) {}
        int width() const override { return pixels.width(); }
        int height() const override { return pixels.height(); }
        PixelView hdc() override { return pixels.hdc(); }
        void takeFrame(const PendingFrame& frame, FramePass& pass) override
        {
            queued.push_back(frame);
            this->pass = &pass;
        }
        void paint()
        {
            for (const PendingFrame& f : queued)
                pass->run(f, pixels.hdc());
            queued.clear();
        }
        TestDisplay pixels;
        std::vector<PendingFrame> queued;
        FramePass* pass = nullptr;
    };

    TestDisplay want(454, 305, 454, 305, 0);
    MemorySurface memoryBuffer(454 * 15, 305 * 15);
    LaterDisplay got;
    DeferredBuffer deferredBuffer(454 * 15, 305 * 15);
    Motif motif(100, 100);
    for (int i = 0; i < 9; ++i) {
        effect::composeFrame({want, memoryBuffer, motif.slot}, i - 4.5, 4 - i);
        effect::composeFrame({got, deferredBuffer, motif.slot}, i - 4.5, 4 - i);
        // Untouched until the paint.
        if (i % 3 == 2) {
            got.paint();
            ASSERT_TRUE(samePixels(got.pixels, want, 454)) << "after frame " << i + 1;
        }
    }
}

// Every other use of the buffer gives the three copies' result: the display,
// another surface and the buffer itself end up as they would through a
// buffer of memory.
TEST(DeferredBuffer, OtherUsesGiveTheThreeCopiesResult)
{
    struct World {
        Surface& display;
        Surface& buffer;
        Surface& motif;
        Surface& other;
    };
    using Step = std::function<void(World&)>;
    const Step zoom = [](World& w) {
        platform::StretchBlt(w.buffer, -30, -30, 160, 140, w.display, 0, 0, 100, 80, platform::SRCCOPY);
    };
    const Step stamp = [](World& w) { platform::BitBlt(w.buffer, 20, 15, 44, 44, w.motif, 0, 0, platform::SRCCOPY); };
    const Step present = [](World& w) {
        platform::BitBlt(w.display, 0, 0, 100, 80, w.buffer, 0, 0, platform::SRCCOPY);
    };
    const Step readBuffer = [](World& w) {
        platform::BitBlt(w.other, 0, 0, 100, 80, w.buffer, 0, 0, platform::SRCCOPY);
    };
    const Step touchBuffer = [](World& w) { w.buffer.hdc(); };
    const Step drawOnDisplay = [](World& w) {
        platform::BitBlt(w.display, 5, 50, 44, 44, w.motif, 0, 0, platform::SRCCOPY);
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"a frame, then the buffer read", {zoom, stamp, present, readBuffer}},
        {"the buffer read after the zoom", {zoom, readBuffer, stamp, present}},
        {"hdc after the stamp", {zoom, stamp, touchBuffer, present}},
        {"the display drawn on between zoom and present", {zoom, stamp, drawOnDisplay, present}},
        {"two stamps", {zoom, stamp,
                        [](World& w) { platform::BitBlt(w.buffer, 60, 40, 44, 44, w.motif, 0, 0, platform::SRCCOPY); },
                        present}},
        {"a stamp before the zoom", {stamp, zoom, present}},
        {"two zooms", {zoom, zoom, stamp, present}},
        {"the zoom from another surface", {[](World& w) {
              platform::StretchBlt(w.buffer, -30, -30, 160, 140, w.other, 0, 0, 100, 80, platform::SRCCOPY);
          }, stamp, present}},
        {"the present off the origin", {zoom, stamp, [](World& w) {
              platform::BitBlt(w.display, 3, -2, 100, 80, w.buffer, 0, 0, platform::SRCCOPY);
          }}},
        {"the present onto another surface", {zoom, stamp, [](World& w) {
              platform::BitBlt(w.other, 0, 0, 100, 80, w.buffer, 0, 0, platform::SRCCOPY);
          }}},
        {"a zoom with another raster operation", {[](World& w) {
              platform::StretchBlt(w.buffer, -30, -30, 160, 140, w.display, 0, 0, 100, 80, 0x00EE0086);
          }, stamp, present}},
        {"a frame, then a zoom from another surface that leaves a border", {zoom, stamp, present, [](World& w) {
              platform::StretchBlt(w.buffer, 10, 10, 50, 40, w.other, 0, 0, 40, 30, platform::SRCCOPY);
          }, touchBuffer}},
        {"frames in a row, the buffer read between", {zoom, stamp, present, readBuffer, zoom, stamp, present,
                                                      zoom, present, touchBuffer}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDisplay wantDisplay(100, 80, 100, 80, 0), gotDisplay(100, 80, 100, 80, 0);
        TestDisplay wantOther(100, 80, 100, 80, 0), gotOther(100, 80, 100, 80, 0);
        MemorySurface memoryBuffer(1500, 1200);
        DeferredBuffer deferredBuffer(1500, 1200);
        Motif motif(40, 40);
        World want{wantDisplay, memoryBuffer, motif.slot, wantOther};
        World got{gotDisplay, deferredBuffer, motif.slot, gotOther};
        for (const Step& step : c.steps) {
            step(want);
            step(got);
        }
        EXPECT_TRUE(samePixels(gotDisplay, wantDisplay, 100));
        EXPECT_TRUE(samePixels(gotOther, wantOther, 100));
        const PixelView a = memoryBuffer.hdc();
        const PixelView b = deferredBuffer.hdc();
        ASSERT_EQ(a.width, b.width);
        ASSERT_EQ(a.height, b.height);
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                ASSERT_EQ(b.row(y)[x], a.row(y)[x]) << "buffer at " << x << "," << y;
    }
}

TEST(DeferredBuffer, ResizedIsBlackWithNothingPendingUnlessTheSizeStays)
{
    MemorySurface display(60 * 15, 40 * 15);
    platform::fill(display.hdc(), 0x123456);
    DeferredBuffer buffer(60 * 15, 40 * 15);
    platform::StretchBlt(buffer, -30, -30, 120, 100, display, 0, 0, 60, 40, platform::SRCCOPY);
    buffer.setSize(50 * 15, 30 * 15);
    const PixelView b = buffer.hdc();
    ASSERT_EQ(b.width, 50);
    ASSERT_EQ(b.height, 30);
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            ASSERT_EQ(b.row(y)[x], 0u);

    // The size it already has keeps the zoom.
    buffer.setSize(60 * 15, 40 * 15);
    platform::StretchBlt(buffer, -30, -30, 120, 100, display, 0, 0, 60, 40, platform::SRCCOPY);
    buffer.setSize(60 * 15, 40 * 15);
    const PixelView kept = buffer.hdc();
    for (int y = 0; y < kept.height; ++y)
        for (int x = 0; x < kept.width; ++x)
            ASSERT_EQ(kept.row(y)[x], 0x123456u);
}
