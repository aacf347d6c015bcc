// When the display presents: the rules of its present path as plain numbers,
// so that a test drives them with a clock of its own.
//
// On a grid (X11, where nothing paces the window's update requests), each
// present has a target, one refresh period after the target before it; a
// slot that has already gone by is skipped, never pushed back, so the
// presents stay in step with the screen however late one of them was:
//
//     target      target      (missed)    target
//       |-----------|-----------|-----------|------->  steady time, a period apart
//               ^ asked for here: the target less the delivery delay
//
// The update is asked for early by the delivery delay, the time the window
// system takes from the ask to the paint (Qt's xcb plugin waits a few
// milliseconds before it delivers an update request), measured on every
// present. Where the screen tells when it refreshes, the grid is moved onto
// its refreshes (lockPhase).
//
// Paced by the window system (Wayland, where the compositor's frame
// callbacks pace the requests), an update is asked for as soon as a frame is
// drawn, and the present's target is the time it comes.
//
// Either way a present asked for and not delivered within kWatchdog happens
// anyway, so a window system that stops answering costs a present in 100 ms,
// never the picture; and presents are never closer together than the least
// interval, when one is set, counted from when the last was shown where that
// was after its target.
#pragma once

#include <cstdint>

namespace platform {

class PresentSchedule {
public:
    using Nanoseconds = std::int64_t;

    enum class Pace { Grid, WindowSystem };
    enum class State {
        Idle,  // nothing to show, or shown
        Held,  // a frame waits for the time to ask for its present
        Asked, // the present is asked for and not yet delivered
    };

    // How long a present asked for waits for the window system at most.
    static constexpr Nanoseconds kWatchdog = 100'000'000;
    // The delivery delay is taken as at most this: a slow delivery (a busy
    // moment) must not have every later present asked for a period early.
    static constexpr Nanoseconds kMostDeliveryDelay = 8'000'000;

    PresentSchedule(Pace pace, Nanoseconds period);

    Pace pace() const { return m_pace; }
    State state() const { return m_state; }

    // The refresh period; 0 or less keeps the one it has.
    void setPeriod(Nanoseconds period);
    Nanoseconds period() const { return m_period; }
    // Presents come at least this far apart (0: no bound but the screen's).
    void setLeastInterval(Nanoseconds interval) { m_leastInterval = interval > 0 ? interval : 0; }
    // The screen refreshed at refreshAt: the grid's slots fall on its
    // refreshes from now on.
    void lockPhase(Nanoseconds refreshAt);

    // A frame was drawn at now. Returns the time to ask for its present (now
    // or later; the state is then Held until asked() is told), or -1 when a
    // present is already on its way, which will show it too.
    Nanoseconds request(Nanoseconds now);
    // The present was asked for at now: the watchdog runs from here.
    void asked(Nanoseconds now);
    // When the present asked for happens without the window system; -1
    // unless Asked.
    Nanoseconds watchdogAt() const { return m_state == State::Asked ? m_askedAt + kWatchdog : -1; }

    enum class Arrival { UpdateRequest, Watchdog };
    // The present asked for happens at now: returns its target, the time by
    // which the ticks it carries fell due. An update request is measured
    // for the delivery delay.
    Nanoseconds present(Nanoseconds now, Arrival arrival);

    // The present held or asked for is not to come (the window went away,
    // or nothing of it can be seen): Idle again, as if none had been asked.
    void cancel() { m_state = State::Idle; }

    // The target of the present held or asked for; -1 when Idle.
    Nanoseconds target() const { return m_state == State::Idle ? -1 : m_target; }
    // The delivery delay as measured so far.
    Nanoseconds deliveryDelay() const { return m_delay; }
    // When the present after the last one is to be expected: on a grid its
    // next slot; paced by the window system, as far after the last as the
    // presents have come apart of late (at first a period).
    Nanoseconds nextExpected() const;

private:
    // The first slot after the last target that is no sooner than earliest.
    Nanoseconds slotFrom(Nanoseconds earliest) const;

    Pace m_pace;
    Nanoseconds m_period;
    Nanoseconds m_leastInterval = 0;
    State m_state = State::Idle;
    bool m_anyPresent = false;
    bool m_phaseKnown = false;
    Nanoseconds m_phase = 0;      // a time on the grid
    Nanoseconds m_lastTarget = 0; // the target of the last present
    Nanoseconds m_lastShownAt = 0; // when the last present happened
    Nanoseconds m_target = 0;
    Nanoseconds m_askedAt = 0;
    Nanoseconds m_delay = 0;
    Nanoseconds m_interval = 0; // between presents paced by the window system
};

} // namespace platform
