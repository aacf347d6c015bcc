// The window's periodic timer, whose ticks follow the clock.
#pragma once

#include "platform/core/tick_schedule.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

// The periodic timer: interval in milliseconds, enabled or not. Enabling
// starts the count of ticks afresh; ticks come on the window's thread.
//
// Ticks follow the clock, not the fires of the window system's timer: each
// fire delivers timer() once for every tick that has fallen due since the
// last (TickSchedule: at most 10 at once, older ones given up), so a fire
// that comes late, behind a slow present, loses no ticks. While one is
// delivered, lateness() tells how long ago it fell due. While the timer is
// disabled no tick falls due.
class Timer final : public QObject {
    Q_OBJECT
public:
    using SteadyClock = std::function<TickSchedule::Nanoseconds()>;

    explicit Timer(QObject* parent = nullptr);
    int interval() const;
    void setInterval(int ms);
    bool isEnabled() const { return m_enabled; }
    // Milliseconds until the window system's timer next fires, -1 when
    // disabled.
    int remainingTime() const { return m_timer.remainingTime(); }
    void setEnabled(bool enabled);

    // Seconds since the tick being delivered fell due; 0 outside a delivery.
    // A tick run ahead of its time (runDue) is late by a negative amount.
    double lateness() const { return m_lateness; }

    // Runs now every tick that falls due by ahead from now, as a fire would:
    // for a present that is to carry them.
    void runDue(std::chrono::nanoseconds ahead);
    // How many ticks have been delivered.
    std::uint64_t ticks() const { return m_ticks; }

    // The steady clock the ticks are counted by: the system's monotonic
    // clock, or one a test sets (the count then starts afresh from it).
    void setSteadyClock(SteadyClock clock);

signals:
    void timer();

private:
    void fire();
    // Delivers the ticks due by until.
    void deliver(TickSchedule::Nanoseconds until);

    QTimer m_timer;
    bool m_enabled = false;
    SteadyClock m_clock;
    TickSchedule m_schedule;
    // Counts the starts and stops, so that a delivery that restarts the
    // timer ends the ticks of the fire it came in.
    unsigned m_starts = 0;
    double m_lateness = 0;
    std::uint64_t m_ticks = 0;
};

} // namespace platform
