#include "tick_schedule.h"

namespace platform {

void TickSchedule::setPeriod(Nanoseconds period)
{
    m_period = period > 0 ? period : 1;
}

void TickSchedule::start(Nanoseconds now)
{
    m_running = true;
    m_next = now + m_period;
}

TickSchedule::Due TickSchedule::take(Nanoseconds now)
{
    if (!m_running || now < m_next)
        return {};
    const Nanoseconds all = (now - m_next) / m_period + 1;
    // The oldest beyond the bound are given up: the ticks that run are the
    // latest due, the nearest to the clock.
    const Nanoseconds skipped = all > kMostAtOnce ? all - kMostAtOnce : 0;
    const Due due{int(all - skipped), m_next + skipped * m_period};
    m_next += all * m_period;
    return due;
}

} // namespace platform
