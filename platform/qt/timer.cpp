/*
 * Turns a steady clock into ticks. The QTimer only wakes the code; the schedule decides how many
 * ticks a wake delivers. fire() and runDue() both end in deliver(), which emits timer() for the
 * due ticks, and setEnabled() starts or stops schedule and QTimer together.
 */
#include "timer.h"

#include "platform/display/steady_time.h"

#include <algorithm>

namespace platform {

Timer::Timer(QObject* parent) : QObject(parent), m_clock(steadyNow), m_schedule(kNanosecondsPerMs)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::fire);
}

int Timer::interval() const
{
    return m_timer.interval();
}

void Timer::setInterval(int ms)
{
    m_timer.setInterval(ms);
    m_schedule.setPeriod(TickSchedule::Nanoseconds(std::max(ms, 1)) * kNanosecondsPerMs);
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    ++m_starts;
    if (enabled) {
        // The count starts before the window system's timer, so that its
        // fires never come before the ticks they are for.
        m_schedule.start(m_clock());
        m_timer.start(); // restarts the interval when already running
    } else {
        m_schedule.stop();
        m_timer.stop();
    }
}

void Timer::setSteadyClock(SteadyClock clock)
{
    m_clock = clock ? std::move(clock) : SteadyClock(steadyNow);
    if (m_enabled)
        m_schedule.start(m_clock());
}

void Timer::fire()
{
    deliver(m_clock());
}

void Timer::runDue(std::chrono::nanoseconds ahead)
{
    if (m_enabled)
        deliver(m_clock() + std::max<TickSchedule::Nanoseconds>(0, ahead.count()));
}

void Timer::deliver(TickSchedule::Nanoseconds until)
{
    const TickSchedule::Nanoseconds now = m_clock();
    const TickSchedule::Due due = m_schedule.take(until);
    // A slot may call setEnabled(), which changes m_starts; the ticks left in this batch belong to
    // the old count and are dropped.
    const unsigned starts = m_starts;
    const double outer = m_lateness;
    for (int i = 0; i < due.count && m_starts == starts; ++i) {
        // With now at 50 ms, firstDue at 20 and a period of 10, the first two ticks are 0.03 and
        // 0.02 s late.
        m_lateness = double(now - (due.firstDue + i * m_schedule.period())) * 1e-9;
        ++m_ticks;
        emit timer();
    }
    m_lateness = outer;
}

} // namespace platform
