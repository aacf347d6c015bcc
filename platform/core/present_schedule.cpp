#include "present_schedule.h"

#include <algorithm>

namespace platform {

namespace {

// The share of each new measurement in the delivery delay and in the
// interval between presents: a quarter, so one odd one moves them little and a lasting change is followed within a
// few presents.
constexpr PresentSchedule::Nanoseconds kDelayWeight = 4;

} // namespace

PresentSchedule::PresentSchedule(Pace pace, Nanoseconds period) : m_pace(pace), m_period(period > 0 ? period : 1)
{
}

void PresentSchedule::setPeriod(Nanoseconds period)
{
    if (period <= 0 || period == m_period)
        return;
    // The grid goes on from the last target, at the new spacing.
    if (m_anyPresent)
        m_phase = m_lastTarget;
    m_period = period;
}

void PresentSchedule::lockPhase(Nanoseconds refreshAt)
{
    m_phase = refreshAt;
    m_phaseKnown = true;
}

PresentSchedule::Nanoseconds PresentSchedule::slotFrom(Nanoseconds earliest) const
{
    // Half a period after the last target at the least: on a steady grid
    // that is the next slot, and after the grid moved onto the screen's
    // refreshes it keeps two presents from coming a moment apart.
    if (m_anyPresent)
        earliest = std::max(earliest, m_lastTarget + m_period / 2);
    if (earliest <= m_phase)
        return m_phase - (m_phase - earliest) / m_period * m_period;
    const Nanoseconds steps = (earliest - m_phase + m_period - 1) / m_period;
    return m_phase + steps * m_period;
}

PresentSchedule::Nanoseconds PresentSchedule::request(Nanoseconds now)
{
    if (m_state != State::Idle)
        return -1;
    Nanoseconds earliest = now;
    // From the last present's target, or from when it was shown where that
    // was later (a late paint, the watchdog's): counted from the target
    // alone, a present that came late would have the next close behind it.
    if (m_anyPresent && m_leastInterval > 0)
        earliest = std::max(earliest, std::max(m_lastTarget, m_lastShownAt) + m_leastInterval);
    m_state = State::Held;
    if (m_pace == Pace::WindowSystem) {
        m_target = earliest;
        return earliest;
    }
    // The paint lands a delivery delay after the ask: the first slot it can
    // reach.
    earliest = std::max(earliest, now + m_delay);
    if (!m_anyPresent && !m_phaseKnown) {
        m_phase = earliest; // the first present starts the grid
        m_phaseKnown = true;
    }
    m_target = slotFrom(earliest);
    return std::max(now, m_target - m_delay);
}

void PresentSchedule::asked(Nanoseconds now)
{
    if (m_state == State::Idle)
        return;
    m_state = State::Asked;
    m_askedAt = now;
}

PresentSchedule::Nanoseconds PresentSchedule::present(Nanoseconds now, Arrival arrival)
{
    if (m_state == State::Asked && arrival == Arrival::UpdateRequest && m_pace == Pace::Grid) {
        const Nanoseconds measured = std::clamp(now - m_askedAt, Nanoseconds(0), kMostDeliveryDelay);
        m_delay += (measured - m_delay) / kDelayWeight;
    }
    if (m_pace == Pace::WindowSystem && arrival == Arrival::UpdateRequest) {
        // A present at each update request: how far apart they come, counted
        // from the last that came the same way, not beyond the watchdog.
        const Nanoseconds measured = m_anyPresent ? std::clamp(now - m_lastTarget, m_period / 4, kWatchdog) : m_period;
        m_interval = m_interval > 0 ? m_interval + (measured - m_interval) / kDelayWeight : measured;
    }
    const Nanoseconds target = m_pace == Pace::Grid && m_state != State::Idle ? m_target : now;
    m_state = State::Idle;
    m_lastTarget = target;
    m_lastShownAt = now;
    m_anyPresent = true;
    return target;
}

} // namespace platform

namespace platform {

PresentSchedule::Nanoseconds PresentSchedule::nextExpected() const
{
    if (m_pace == Pace::Grid)
        return m_lastTarget + m_period;
    return m_lastTarget + std::max(m_interval > 0 ? m_interval : m_period, m_leastInterval);
}

} // namespace platform
