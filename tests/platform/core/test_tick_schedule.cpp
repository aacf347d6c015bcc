// The ticks due at each fire of a timer, by the clock: late fires take every
// tick they missed, a long gap at most ten of them, and a stop and start
// counts afresh. Times in milliseconds from the start, ticks of 10 ms.
#include "platform/core/tick_schedule.h"

#include <gtest/gtest.h>

#include <vector>

using platform::TickSchedule;

namespace {

constexpr TickSchedule::Nanoseconds ms(double m)
{
    return TickSchedule::Nanoseconds(m * 1e6);
}

// A fire at `at` ms and what it takes: the count, and how late the first of
// them is in ms (that of the others follows, 10 ms less each).
struct Fire {
    double at;
    int count;
    double firstLate;
};

struct Case {
    const char* name;
    std::vector<Fire> fires;
};

} // namespace

TEST(TickSchedule, FiresTakeTheTicksDueSinceTheLast)
{
    const Case cases[] = {
        {"in time", {{10, 1, 0}, {20, 1, 0}, {30, 1, 0}}},
        {"a little late, then early", {{10.4, 1, 0.4}, {19.9, 0, 0}, {20.1, 1, 0.1}}},
        {"before the first is due", {{0, 0, 0}, {9.99, 0, 0}, {10, 1, 0}}},
        {"a fire 35 ms late takes three, the next the fourth",
         {{10, 1, 0}, {45, 3, 25}, {50, 1, 0}}},
        {"the part of a period left over counts towards the next",
         {{27, 2, 17}, {30, 1, 0}, {39.5, 0, 0}, {41, 1, 1}}},
        {"ten at most, the older given up", {{10, 1, 0}, {1000, 10, 90}, {1010, 1, 0}}},
        {"exactly ten all taken", {{100, 10, 90}, {110, 1, 0}}},
        {"a gap of an hour", {{3600e3 + 5, 10, 95}, {3600e3 + 10, 1, 0}}},
        {"fires in a burst take nothing more", {{25, 2, 15}, {25, 0, 0}, {25.5, 0, 0}, {30, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TickSchedule schedule(ms(10));
        schedule.start(0);
        for (const Fire& f : c.fires) {
            SCOPED_TRACE(testing::Message() << "fire at " << f.at << " ms");
            const TickSchedule::Due due = schedule.take(ms(f.at));
            ASSERT_EQ(due.count, f.count);
            if (due.count > 0) {
                EXPECT_EQ(ms(f.at) - due.firstDue, ms(f.firstLate));
            }
        }
    }
}

TEST(TickSchedule, NoTickIsDueWhileStoppedAndAStartCountsAfresh)
{
    TickSchedule schedule(ms(10));
    EXPECT_EQ(schedule.take(ms(100)).count, 0) << "never started";

    schedule.start(ms(100));
    EXPECT_EQ(schedule.take(ms(115)).count, 1);
    schedule.stop();
    EXPECT_EQ(schedule.take(ms(500)).count, 0) << "stopped";

    // Started again at 500: nothing is owed for the time it stood, and the
    // first tick falls due a whole period later.
    schedule.start(ms(500));
    EXPECT_EQ(schedule.take(ms(509)).count, 0);
    EXPECT_EQ(schedule.take(ms(510)).count, 1);

    // A start while running (a relayout re-enables the timer) also counts
    // afresh, forgetting a tick almost due.
    schedule.start(ms(519));
    EXPECT_EQ(schedule.take(ms(525)).count, 0);
    const TickSchedule::Due due = schedule.take(ms(529));
    EXPECT_EQ(due.count, 1);
    EXPECT_EQ(due.firstDue, ms(529));
}
