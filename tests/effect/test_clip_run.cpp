// The ticks each frame of a clip carries: those due by its time, as the
// window's presents carry them.
#include "effect/clip_run.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RateCase {
    int rate;
    std::vector<long long> ticksByFrame; // after frames 1, 2, 3, ...
};

TEST(ClipRun, EachFrameCarriesTheTicksDueByItsTime)
{
    const RateCase cases[] = {
        {100, {1, 2, 3, 4}},
        {60, {1, 3, 5, 6, 8, 10}}, // 1, 2, 2, 1, 2, 2: as the presents at 60 Hz
        {50, {2, 4, 6}},
        {25, {4, 8, 12}},
        {24, {4, 8, 12, 16, 20, 25}}, // 4, 4, 4, 4, 4, 5
        {7, {14, 28, 42, 57}},        // more than a present's queue holds
        {1, {100, 200}},
    };
    for (const RateCase& c : cases)
        for (std::size_t k = 0; k < c.ticksByFrame.size(); ++k)
            EXPECT_EQ(effect::ClipRun::ticksBy(std::int64_t(k + 1), c.rate), c.ticksByFrame[k])
                << "rate " << c.rate << ", frame " << k + 1;
}

// Two runs of one setup give the same frames; another seed another picture.
TEST(ClipRun, TheSeedPinsTheFrames)
{
    std::vector<std::uint32_t> motif(8 * 6, 0x00FF8040);
    const platform::PixelView picture{motif.data(), 8, 6, 8};
    const auto frames = [&](int seed) {
        effect::ClipRun run({64, 48, 30, 0, picture, seed});
        std::vector<std::uint32_t> all;
        for (int k = 0; k < 20; ++k) {
            const platform::PixelView v = run.nextFrame();
            for (int y = 0; y < v.height; ++y)
                all.insert(all.end(), v.row(y), v.row(y) + v.width);
        }
        return all;
    };
    EXPECT_EQ(frames(7), frames(7));
    EXPECT_NE(frames(7), frames(8));
}

} // namespace
