// The drift's arithmetic, pinned with scripted draws.
#include "effect/drift.h"
#include "support/scripted_numbers.h"

#include <gtest/gtest.h>

#include <vector>

using effect::DriftState;

using testing_support::FixedClock;
using testing_support::ScriptedRandom;

// One axis: the offset and velocity before the tick, the draw for this axis,
// and what the tick leaves.
struct AxisCase {
    const char* name;
    double off, vel, draw;
    double wantOff, wantVel;
};

const AxisCase kAxisCases[] = {
    {"at rest, no nudge", 0, 0, 0.5, 0, 0},
    {"nudged right", 0, 0, 0.9, 1.0, 1.0},
    {"nudged left", 0, 0, 0.1, -1.0, -1.0},
    {"the largest nudge", 0, 0, 0.0, -1.25, -1.25},
    {"exactly on the upper edge does not bounce", 26, 1, 0.5, 27, 1},
    {"exactly on the lower edge does not bounce", -26, -1, 0.5, -27, -1},
    {"just past the edge bounces", 26.001, 1, 0.5, 26.001 - 1 - 0.8, -0.8},
    {"27 moving out at 1.5", 27, 1.5, 0.5, 24.3, -1.2},
    {"-27 moving out at -1", -27, -1, 0.5, -25.2, 0.8},
    // The nudge has already turned the velocity inwards: taking it back moves
    // the offset further out, and the damped velocity brings it back less.
    {"27 already moving in at -1", 27, -1, 0.5, 27.2, -0.8},
    // So fast that the upper bounce throws it past the lower edge, which
    // bounces it again in the same tick.
    {"a velocity above 52 bounces twice", 27, 60, 0.5, 53.4, 38.4},
    {"outside at rest stays outside", 30, 0, 0.5, 30, 0},
    {"nudge and bounce in one tick", 27, 1, 0.9, 27 - 2 - 1.6, -1.6},
};

TEST(Drift, AxisCases)
{
    for (int axis = 0; axis < 2; ++axis)
        for (const AxisCase& c : kAxisCases) {
            SCOPED_TRACE(testing::Message() << (axis ? "vertical: " : "horizontal: ") << c.name);
            DriftState s;
            FixedClock clock;
            ScriptedRandom random;
            (axis ? s.offY : s.offX) = c.off;
            (axis ? s.velY : s.velX) = c.vel;
            random.draws = axis ? std::deque<double>{0.5, c.draw} : std::deque<double>{c.draw, 0.5};

            effect::advanceDrift(s, clock, random);
            EXPECT_EQ(random.drawn, 2);

            EXPECT_NEAR(axis ? s.offY : s.offX, c.wantOff, 1e-12);
            EXPECT_NEAR(axis ? s.velY : s.velX, c.wantVel, 1e-12);
            EXPECT_EQ(axis ? s.offX : s.offY, 0.0);
            EXPECT_EQ(axis ? s.velX : s.velY, 0.0);
        }
}

TEST(Drift, ReseedsFromTheNegatedClockAndDrawsHorizontalFirst)
{
    DriftState s;
    FixedClock clock;
    ScriptedRandom random;
    clock.seconds = 3600.25f;
    random.draws = {0.9, 0.3, 0.7, 0.5};

    effect::advanceDrift(s, clock, random);
    EXPECT_DOUBLE_EQ(s.velX, 1.0);
    EXPECT_DOUBLE_EQ(s.velY, -0.5);

    clock.seconds = 3600.5f;
    effect::advanceDrift(s, clock, random);
    EXPECT_DOUBLE_EQ(s.velX, 1.5);
    EXPECT_DOUBLE_EQ(s.velY, -0.5);
    EXPECT_DOUBLE_EQ(s.offX, 2.5);
    EXPECT_DOUBLE_EQ(s.offY, -1.0);

    EXPECT_EQ(random.seeds, (std::vector<double>{-3600.25, -3600.5}));
}

TEST(Drift, RecentreZeroesMotionAndKeepsTheMotif)
{
    DriftState s{1, 2, 3, 4, 3};
    effect::recentre(s);
    EXPECT_EQ(s.velX, 0);
    EXPECT_EQ(s.velY, 0);
    EXPECT_EQ(s.offX, 0);
    EXPECT_EQ(s.offY, 0);
    EXPECT_EQ(s.chosen, 3);
}
