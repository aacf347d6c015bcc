// The present path's rules against a clock the test holds: on a grid of the
// refresh period, the targets one period apart, missed slots skipped, the
// update asked for the delivery delay ahead, the ticks each present carries,
// the watchdog, the least interval; paced by the window system, a present
// at each update request. Times in milliseconds, a 60 Hz screen.
#include "platform/core/present_schedule.h"
#include "platform/core/tick_schedule.h"

#include <gtest/gtest.h>

#include <vector>

using platform::PresentSchedule;
using platform::TickSchedule;
using Arrival = PresentSchedule::Arrival;
using State = PresentSchedule::State;

namespace {

constexpr PresentSchedule::Nanoseconds ms(double m)
{
    return PresentSchedule::Nanoseconds(m * 1e6 + (m < 0 ? -0.5 : 0.5));
}

double toMs(PresentSchedule::Nanoseconds ns)
{
    return double(ns) * 1e-6;
}

constexpr PresentSchedule::Nanoseconds kPeriod = 16'666'667; // 60 Hz

// One step of the path: a frame drawn at `drawn`, the update request
// delivered `delivery` after the ask (a negative one never comes: the
// watchdog's present). What the schedule says: when to ask, and the target.
struct Step {
    double drawn;
    double delivery;
    double askAt;
    double target;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// Runs the steps on a grid schedule and checks each ask and target.
void runSteps(PresentSchedule& schedule, const Case& c)
{
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i);
        const PresentSchedule::Nanoseconds askAt = schedule.request(ms(s.drawn));
        EXPECT_NEAR(toMs(askAt), s.askAt, 0.01);
        EXPECT_NEAR(toMs(schedule.target()), s.target, 0.01);
        EXPECT_EQ(schedule.state(), State::Held);
        schedule.asked(askAt);
        EXPECT_EQ(schedule.state(), State::Asked);
        const bool watchdog = s.delivery < 0;
        const PresentSchedule::Nanoseconds at = watchdog ? schedule.watchdogAt() : askAt + ms(s.delivery);
        EXPECT_NEAR(toMs(schedule.present(at, watchdog ? Arrival::Watchdog : Arrival::UpdateRequest)), s.target,
                    0.01);
        EXPECT_EQ(schedule.state(), State::Idle);
    }
}

} // namespace

// With no delivery delay (update requests come at once), the grid's rules
// alone.
TEST(PresentSchedule, GridTargetsOnePeriodApartAndMissedSlotsSkipped)
{
    const Case cases[] = {
        {"the first present starts the grid, each next one a period later",
         {{0, 0, 0, 0}, {5, 0, 16.67, 16.67}, {20, 0, 33.33, 33.33}, {40, 0, 50, 50}}},
        {"a frame right after a present waits a whole period: the hold",
         {{0, 0, 0, 0}, {0, 0, 16.67, 16.67}, {16.67, 0, 33.33, 33.33}}},
        {"a slot gone by is skipped, not pushed back",
         {{0, 0, 0, 0}, {20, 0, 33.33, 33.33}, {70, 0, 83.33, 83.33}}},
        {"a frame just past a slot takes the next, not a moment later",
         {{0, 0, 0, 0}, {16.7, 0, 33.33, 33.33}}},
        {"after a long pause the grid goes on in step",
         {{0, 0, 0, 0}, {10000.1, 0, 10016.67, 10016.67}, {10020, 0, 10033.33, 10033.33}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PresentSchedule schedule(PresentSchedule::Pace::Grid, kPeriod);
        runSteps(schedule, c);
    }
}

// The update is asked for as far ahead of the target as the window system
// took to deliver the last ones, so that the paint lands on the target; a
// slot that the delay no longer leaves time for is skipped.
TEST(PresentSchedule, UpdateAskedForTheDeliveryDelayAheadOfTheTarget)
{
    PresentSchedule schedule(PresentSchedule::Pace::Grid, kPeriod);
    // Deliveries of 5 ms: the measured delay follows them.
    double target = 0;
    for (int i = 0; i < 40; ++i) {
        const PresentSchedule::Nanoseconds askAt = schedule.request(ms(target + 1));
        target = toMs(schedule.target());
        schedule.asked(askAt);
        schedule.present(askAt + ms(5), Arrival::UpdateRequest);
    }
    EXPECT_NEAR(toMs(schedule.deliveryDelay()), 5, 0.05);
    const Step steps[] = {
        // Drawn 1 ms after the last target: asked for 5 ms ahead of the next.
        {target + 1, 5, target + 16.67 - 5, target + 16.67},
        // Drawn 12 ms before the next slot: 5 ms of delay still fit.
        {target + 16.67 + 4.6, 5, target + 33.33 - 5, target + 33.33},
        // Drawn 3 ms before it: too late for it, the one after.
        {target + 33.33 + 13.67, 5, target + 66.67 - 5, target + 66.67},
    };
    runSteps(schedule, {"5 ms deliveries", {std::begin(steps), std::end(steps)}});

    // A delivery that takes long (a busy moment) counts at most 8 ms.
    PresentSchedule slow(PresentSchedule::Pace::Grid, kPeriod);
    for (int i = 0; i < 40; ++i) {
        const PresentSchedule::Nanoseconds askAt = slow.request(ms(i * 100));
        slow.asked(askAt);
        slow.present(askAt + ms(90), Arrival::UpdateRequest);
    }
    EXPECT_NEAR(toMs(slow.deliveryDelay()), 8, 0.05);
}

// Presents asked for at each present for the next slot, each running the
// ticks (10 ms apart) due by its target: at 60 Hz they carry 2, 2, 1 ticks,
// five in every three presents, never 3 and never none, whatever the phase
// of the ticks against the grid, and however late the timer's own fires.
TEST(PresentSchedule, EachPresentCarriesTheTicksDueByItsTarget)
{
    for (const double phase : {0.0, 0.1, 3.3, 6.7, 9.9}) {
        SCOPED_TRACE(testing::Message() << "ticks start at " << phase << " ms");
        PresentSchedule schedule(PresentSchedule::Pace::Grid, kPeriod);
        TickSchedule ticks(ms(10));
        ticks.start(ms(phase));
        std::vector<int> carried;
        PresentSchedule::Nanoseconds now = ms(phase + 10);
        for (int i = 0; i < 300; ++i) {
            const PresentSchedule::Nanoseconds askAt = schedule.request(now);
            schedule.asked(askAt);
            now = askAt + ms(5); // the update request, 5 ms after the ask
            carried.push_back(ticks.take(std::max(now, schedule.target())).count);
            schedule.present(now, Arrival::UpdateRequest);
        }
        // The first few settle the delivery delay.
        std::vector<int> counts(4, 0);
        for (std::size_t i = 30; i < carried.size(); ++i)
            ++counts[std::size_t(std::min(carried[i], 3))];
        EXPECT_EQ(counts[0], 0);
        EXPECT_EQ(counts[3], 0);
        EXPECT_EQ(counts[2], 180);
        EXPECT_EQ(counts[1], 90);
        for (std::size_t i = 32; i < carried.size(); ++i)
            EXPECT_EQ(carried[i - 2] + carried[i - 1] + carried[i], 5) << "presents " << i - 2 << " to " << i;
    }
}

// A present asked for and not delivered happens 100 ms after the ask; its
// target is the slot it was for, and the next present takes the next slot
// after the time it came.
TEST(PresentSchedule, WatchdogPresentsWithinAHundredMilliseconds)
{
    PresentSchedule schedule(PresentSchedule::Pace::Grid, kPeriod);
    EXPECT_EQ(schedule.watchdogAt(), -1);
    const PresentSchedule::Nanoseconds askAt = schedule.request(ms(0));
    EXPECT_EQ(schedule.watchdogAt(), -1); // held, not yet asked
    schedule.asked(askAt);
    EXPECT_EQ(schedule.watchdogAt(), ms(100));
    EXPECT_EQ(schedule.request(ms(50)), -1); // a frame meanwhile: the present on its way shows it
    EXPECT_EQ(schedule.present(schedule.watchdogAt(), Arrival::Watchdog), ms(0));
    EXPECT_EQ(schedule.deliveryDelay(), 0); // the watchdog measures nothing
    EXPECT_NEAR(toMs(schedule.request(ms(100))), 100, 0.01);
    EXPECT_NEAR(toMs(schedule.target()), 100, 0.01);

    const Case unanswered{"the window system stops answering, then answers again",
                          {{0, -1, 0, 0}, {100, -1, 100, 100}, {200, 0, 200, 200}, {200, 0, 216.67, 216.67}}};
    PresentSchedule again(PresentSchedule::Pace::Grid, kPeriod);
    runSteps(again, unanswered);
}

// A least interval between presents (a screensaver's -delay) takes the first
// slot at least that far after the last target, or after the last present
// where that came later than its target.
TEST(PresentSchedule, LeastIntervalTakesTheFirstSlotFarEnough)
{
    const Case cases[] = {
        {"25 ms: every other slot", {{0, 0, 0, 0}, {1, 0, 33.33, 33.33}, {34, 0, 66.67, 66.67}}},
        {"16 ms: every slot", {{0, 0, 0, 0}, {1, 0, 16.67, 16.67}, {17, 0, 33.33, 33.33}}},
        {"100 ms: every sixth", {{0, 0, 0, 0}, {1, 0, 100, 100}, {101, 0, 200, 200}}},
        // The watchdog's present at 100 ms for the target at 0: the next is
        // 25 ms after that, not at the slot after 25.
        {"25 ms after a present that came late", {{0, -1, 0, 0}, {101, 0, 133.33, 133.33}}},
    };
    const double least[] = {25, 16, 100, 25};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        PresentSchedule schedule(PresentSchedule::Pace::Grid, kPeriod);
        schedule.setLeastInterval(ms(least[i]));
        runSteps(schedule, cases[i]);
    }
}

// Where the screen tells when it refreshes, the grid moves onto its
// refreshes, and never puts two presents less than half a period apart.
TEST(PresentSchedule, PhaseLockedToTheScreensRefresh)
{
    PresentSchedule schedule(PresentSchedule::Pace::Grid, kPeriod);
    schedule.lockPhase(ms(1005));
    const Case c{"refreshes at 5 ms past each 16.67",
                 {{0, 0, ms(1005 - 16.66666667 * 60) * 1e-6, ms(1005 - 16.66666667 * 60) * 1e-6},
                  {10, 0, 21.67, 21.67},
                  {30, 0, 38.33, 38.33}}};
    runSteps(schedule, c);
    // Moved by 8 ms after the last target at 38.33: the slot at 46.33 is
    // too near it, the next is taken.
    schedule.lockPhase(ms(46.33));
    EXPECT_NEAR(toMs(schedule.request(ms(40))), 63, 0.01);
}

// Paced by the window system (Wayland's frame callbacks), a frame asks at
// once and the present's target is when it comes; the next present is
// expected as far after the last as they have come apart (at first a
// period); a least interval still holds.
TEST(PresentSchedule, WindowSystemPaceAsksAtOnce)
{
    PresentSchedule schedule(PresentSchedule::Pace::WindowSystem, kPeriod);
    EXPECT_EQ(schedule.request(ms(3)), ms(3));
    schedule.asked(ms(3));
    EXPECT_EQ(schedule.present(ms(9), Arrival::UpdateRequest), ms(9));
    EXPECT_EQ(schedule.deliveryDelay(), 0);
    EXPECT_EQ(schedule.request(ms(9)), ms(9));
    schedule.cancel();
    EXPECT_EQ(schedule.state(), State::Idle);

    schedule.setLeastInterval(ms(40));
    EXPECT_EQ(schedule.request(ms(12)), ms(49));

    PresentSchedule paced(PresentSchedule::Pace::WindowSystem, kPeriod);
    paced.request(ms(0));
    paced.asked(ms(0));
    paced.present(ms(2), Arrival::UpdateRequest);
    EXPECT_NEAR(toMs(paced.nextExpected()), 2 + 16.67, 0.01);
    // A compositor that calls back every 25 ms.
    for (int i = 1; i <= 40; ++i) {
        paced.request(ms(2 + 25 * i - 20));
        paced.asked(ms(2 + 25 * i - 20));
        paced.present(ms(2 + 25 * i), Arrival::UpdateRequest);
    }
    EXPECT_NEAR(toMs(paced.nextExpected()), 2 + 25 * 41, 0.05);
}
