// The pace of the display's presents: when the window is asked for the next,
// and what happens when it comes.
#pragma once

#include "platform/core/present_schedule.h"
#include "platform/display/x11_refresh.h"
#include "platform/display/x11_visibility.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>

class QWindow;

namespace platform {

// What the pacer asks of the display whose presents it paces.
class PacedDisplay {
public:
    // Whether frames were drawn onto it since its last present.
    virtual bool hasFreshFrames() const = 0;
    // Paints the present now: one paint of the display alone, one commit.
    virtual void paintPresent() = 0;
    // Whether it can be seen: shown, not minimised, exposed, uncovered.
    virtual bool canBeSeen() const = 0;
    // Has the frames waiting carried out off the window's thread, where the
    // way it draws in can, for the next present to show.
    virtual void runAhead() = 0;
    // Its window is no longer covered: the frames kept meanwhile are to be
    // presented.
    virtual void uncovered() = 0;
    // Asks its own surface to say when the next present may go
    // (PresentPacer::frameDue); false where it has none, and the window's
    // update request paces it.
    virtual bool askFrame() = 0;

protected:
    ~PacedDisplay() = default;
};

// Asks for the display's presents, when the schedule says, and hears when
// they come. The window's update requests are left to Qt (whose widgets
// window repaints them all): nothing here asks for them or consumes them.
// Where the display has a surface of its own that paces it (a Wayland
// subsurface's frame callbacks, X11's Present), its presents come when that
// surface says (frameDue); elsewhere they are timed here, on a grid of the
// screen's refresh period. The schedule's states:
//
//     Idle  --a frame drawn-->  Held  --the time to ask-->  Asked
//       ^                                                     |
//       +------- the surface's word, or none within 100 ms ---+
//
// (Timed here, the ask is the present: Asked lasts no time.) At the present
// the ticks due by its target are run first, so it carries them, then the
// display presents, and the next present is asked for at once. On the grid
// the targets lie a refresh period apart, moved onto the server's refreshes
// where the Present extension tells them (X11Refresh). Paced by its surface,
// the ticks due by the next expected present run right after a present, and
// their frames are carried out on a worker until the surface says the next
// may go (runAhead). A surface that never says (a compositor that stopped
// sending frame callbacks) costs one present in 100 ms, never the picture.
// While the window is wholly covered, nothing is asked for; uncovered, the
// frames kept meanwhile are presented.
class PresentPacer final : public QObject {
public:
    // Called just before a present with how far ahead of now its target
    // lies (0 when it is late).
    using BeforePresent = std::function<void(std::chrono::nanoseconds ahead)>;

    explicit PresentPacer(PacedDisplay& display);

    enum class PacedBy { Grid, Surface };
    // Whether the display's own surface paces it from now on, or the grid.
    void setPacedBy(PacedBy by);

    // A frame was drawn onto the display, shown in window: its present is
    // asked for, unless one is already on its way.
    void request(QWindow* window);

    // The display's own surface says the present asked for may go.
    void frameDue();
    // The display's own surface says a present reached the screen at `at`
    // (steady clock), the screen refreshing every period (0: not told).
    void presented(std::int64_t at, std::int64_t period);

    bool covered() const { return m_visibility.covered(); }
    void setBeforePresent(BeforePresent beforePresent) { m_beforePresent = std::move(beforePresent); }
    void setLeastInterval(std::chrono::nanoseconds interval) { m_schedule.setLeastInterval(interval.count()); }

private:
    // 60 Hz, where the screen does not tell its rate.
    static constexpr PresentSchedule::Nanoseconds kDefaultPeriod = 16'666'667;
    // How often the grid is moved onto the server's refreshes again: the
    // period's error adds up to well under a millisecond in that time.
    static constexpr PresentSchedule::Nanoseconds kRelockEvery = 1'000'000'000;

    void refreshed(std::int64_t at, std::int64_t period);
    void attach(QWindow* window);
    // Sets the schedule's period: the server's where it tells it, else Qt's.
    void takePeriod(const QWindow& window);
    void ask();
    void giveUpWaiting();
    // The present is due, by the update request or the watchdog.
    void presentDue(PresentSchedule::Arrival arrival);
    void visibilityChanged();

    PacedDisplay& m_display;
    QPointer<QWindow> m_window;
    PresentSchedule m_schedule;
    X11Visibility m_visibility;
    X11Refresh m_refresh;
    PresentSchedule::Nanoseconds m_serverPeriod = 0; // 0: not told
    PresentSchedule::Nanoseconds m_lockedAt = 0;     // when the server last told a refresh
    BeforePresent m_beforePresent;
    bool m_asking = false; // inside ask()
    QTimer m_hold;
    QTimer m_watchdog;
};

} // namespace platform
