// When the ticks of a periodic timer fall due, kept by the clock rather than
// by the timer's fires: a fire that comes late runs every tick that fell due
// since the one before, so a busy moment costs no ticks.
//
//     start         due     due     due     due
//       |-------|-------|-------|-------|------->  steady time, one period apart
//                                 ^ a fire here takes the three ticks due,
//                                   each knowing how late it is
//
// Plain numbers: the timer of the window system hands in the steady time of
// each fire, and a test hands in times of its own.
#pragma once

#include <cstdint>

namespace platform {

class TickSchedule {
public:
    using Nanoseconds = std::int64_t;

    // At most this many ticks run at one fire; older ones still due are
    // given up, so that a machine back from sleep does not race through the
    // ticks it missed.
    static constexpr int kMostAtOnce = 10;

    explicit TickSchedule(Nanoseconds period) : m_period(period > 0 ? period : 1) {}

    void setPeriod(Nanoseconds period);
    Nanoseconds period() const { return m_period; }

    // Counts afresh from now: the first tick falls due one period later.
    void start(Nanoseconds now);
    // No tick falls due until the next start.
    void stop() { m_running = false; }
    bool running() const { return m_running; }

    // The ticks due at a fire at now, oldest first: count of them, the first
    // due at firstDue and each next one a period later. Afterwards the next
    // tick falls due after now, one period after the last taken.
    struct Due {
        int count = 0;
        Nanoseconds firstDue = 0;
    };
    Due take(Nanoseconds now);

private:
    Nanoseconds m_period;
    Nanoseconds m_next = 0; // when the next tick falls due
    bool m_running = false;
};

} // namespace platform
