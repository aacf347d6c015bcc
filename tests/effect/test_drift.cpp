// The drift's arithmetic, pinned with scripted draws.
#include "effect/drift.h"
#include "effect/tick.h"
#include "platform/core/surface.h"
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

// A tick run late reseeds from the clock as it read when the tick fell due:
// seconds since local midnight, so a tick due just before midnight and run
// just after it reads the day's last seconds, never a negative time.
TEST(Tick, LateTickReadsTheClockAsItWasAcrossMidnight)
{
    struct Case {
        const char* name;
        float now;
        double late;
        float then;
    };
    const Case cases[] = {
        {"in time", 3600.25f, 0, 3600.25f},
        {"half a second late", 3600.75f, 0.5, 3600.25f},
        {"due before midnight, run after it", 0.004f, 0.01, float(86400 - 0.006)},
        {"due a second before midnight, run at it", 0.0f, 1.0, 86399.0f},
        {"due at midnight, run just after", 0.25f, 0.25, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::MemorySurface display(60 * 15, 40 * 15), buffer(60 * 15, 40 * 15), motif(10 * 15, 10 * 15);
        DriftState s;
        FixedClock clock;
        ScriptedRandom random;
        clock.seconds = c.now;
        effect::tick(s, clock, random, {display, buffer, motif}, c.late);
        ASSERT_EQ(random.seeds.size(), 1u);
        EXPECT_FLOAT_EQ(float(-random.seeds[0]), c.then);
    }
}
