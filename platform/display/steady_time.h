// The steady clock the presents and the ticks are timed by, in nanoseconds.
#pragma once

#include "platform/core/tick_schedule.h"

#include <algorithm>
#include <chrono>

namespace platform {

inline TickSchedule::Nanoseconds steadyNow()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

constexpr TickSchedule::Nanoseconds kNanosecondsPerMs = 1'000'000;

// How far at lies ahead of now, for the ticks to be run by it; none when
// it has gone by.
inline std::chrono::nanoseconds aheadOf(TickSchedule::Nanoseconds at, TickSchedule::Nanoseconds now)
{
    return std::chrono::nanoseconds(std::max<TickSchedule::Nanoseconds>(0, at - now));
}

// Whole milliseconds from now to at, rounded down, for a QTimer: a hold
// ends up to a millisecond early rather than late (the ticks due by the
// target are run ahead anyway), and the watchdog alike.
inline int msUntil(TickSchedule::Nanoseconds at, TickSchedule::Nanoseconds now)
{
    return at > now ? int((at - now) / kNanosecondsPerMs) : 0;
}

} // namespace platform
