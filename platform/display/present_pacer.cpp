#include "present_pacer.h"

#include "platform/display/steady_time.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace platform {

PresentPacer::PresentPacer(PacedDisplay& display)
    : m_display(display),
      m_schedule(PresentSchedule::Pace::Grid, kDefaultPeriod),
      m_visibility([this] { visibilityChanged(); }),
      m_refresh([this](std::int64_t at, std::int64_t period) { refreshed(at, period); })
{
    m_hold.setSingleShot(true);
    m_hold.setTimerType(Qt::PreciseTimer);
    connect(&m_hold, &QTimer::timeout, this, &PresentPacer::ask);
    m_watchdog.setSingleShot(true);
    m_watchdog.setTimerType(Qt::PreciseTimer);
    connect(&m_watchdog, &QTimer::timeout, this, &PresentPacer::giveUpWaiting);
}

void PresentPacer::request(QWindow* window)
{
    attach(window);
    if (m_visibility.covered())
        return;
    const PresentSchedule::Nanoseconds now = steadyNow();
    takePeriod(*window);
    // The grid's phase follows the server's refreshes, asked for again
    // every so often.
    if (m_schedule.pace() == PresentSchedule::Pace::Grid && now - m_lockedAt > kRelockEvery)
        m_refresh.ask();
    const PresentSchedule::Nanoseconds askAt = m_schedule.request(now);
    if (askAt < 0)
        return;
    // On the grid, where the ask is the present, always from the event
    // loop: never inside the present before it.
    if (const int wait = msUntil(askAt, now); wait > 0 || m_schedule.pace() == PresentSchedule::Pace::Grid)
        m_hold.start(wait);
    else
        ask();
}

void PresentPacer::takePeriod(const QWindow& window)
{
    if (m_serverPeriod > 0) {
        m_schedule.setPeriod(m_serverPeriod);
        return;
    }
    const QScreen* screen = window.screen();
    const double rate = screen ? screen->refreshRate() : 0;
    m_schedule.setPeriod(rate >= 1 ? PresentSchedule::Nanoseconds(1e9 / rate) : kDefaultPeriod);
}

void PresentPacer::setPacedBy(PacedBy by)
{
    const auto pace = by == PacedBy::Surface ? PresentSchedule::Pace::WindowSystem : PresentSchedule::Pace::Grid;
    if (pace == m_schedule.pace())
        return;
    m_hold.stop();
    m_watchdog.stop();
    m_schedule = PresentSchedule(pace, m_schedule.period());
    m_lockedAt = 0;
}

void PresentPacer::frameDue()
{
    // Said from inside the ask (a surface that is free at once): the present
    // comes from the event loop, never inside the ask.
    if (m_asking) {
        QMetaObject::invokeMethod(this, [this] { frameDue(); }, Qt::QueuedConnection);
        return;
    }
    if (m_schedule.pace() != PresentSchedule::Pace::WindowSystem ||
        m_schedule.state() != PresentSchedule::State::Asked)
        return;
    m_watchdog.stop();
    presentDue(PresentSchedule::Arrival::UpdateRequest);
}

void PresentPacer::presented(std::int64_t at, std::int64_t period)
{
    (void)at;
    if (period > kDefaultPeriod / 4 && period < 4 * kDefaultPeriod)
        m_serverPeriod = period;
}

void PresentPacer::refreshed(std::int64_t at, std::int64_t period)
{
    m_lockedAt = steadyNow();
    // A period the server's clock gives as far off the screen's rate is
    // no refresh period (a server that fakes its refreshes slowly while
    // nothing is shown): Qt's figure stays.
    if (period > kDefaultPeriod / 4 && period < 4 * kDefaultPeriod)
        m_serverPeriod = period;
    m_schedule.lockPhase(at);
}

void PresentPacer::attach(QWindow* window)
{
    if (window == m_window)
        return;
    m_window = window;
    m_visibility.watch(window);
    if (window && m_schedule.pace() == PresentSchedule::Pace::Grid)
        m_refresh.watch(unsigned(window->winId()));
    m_serverPeriod = 0;
    m_lockedAt = 0;
    m_hold.stop();
    m_watchdog.stop();
    m_schedule.cancel();
}

void PresentPacer::ask()
{
    if (!m_window || m_schedule.state() != PresentSchedule::State::Held)
        return;
    const PresentSchedule::Nanoseconds now = steadyNow();
    m_schedule.asked(now);
    // On the grid the time to ask is the target itself: the present now.
    m_asking = true;
    const bool surfaceAsked = m_schedule.pace() == PresentSchedule::Pace::WindowSystem && m_display.askFrame();
    m_asking = false;
    if (!surfaceAsked) {
        presentDue(PresentSchedule::Arrival::UpdateRequest);
        return;
    }
    m_watchdog.start(msUntil(m_schedule.watchdogAt(), now));
}

void PresentPacer::giveUpWaiting()
{
    if (m_schedule.state() == PresentSchedule::State::Asked)
        presentDue(PresentSchedule::Arrival::Watchdog);
}

void PresentPacer::presentDue(PresentSchedule::Arrival arrival)
{
    const PresentSchedule::Nanoseconds now = steadyNow();
    // The ticks due by the target go into this present; the frames they
    // draw find it on its way and ask for no other.
    if (m_beforePresent)
        m_beforePresent(aheadOf(m_schedule.target(), now));
    m_schedule.present(now, arrival);
    // Nothing new (the ticks have stopped): no paint, and no next present.
    if (!m_display.hasFreshFrames())
        return;
    m_display.paintPresent();
    // The next present is asked for now, not at the next frame drawn: the
    // ticks it carries are run at its target, however late the timer's
    // fires come, so the grid's next slot is never missed for them.
    if (!m_window || !m_display.canBeSeen())
        return;
    request(m_window);
    // Paced by the window system: the ticks due by the next present are
    // run now and their frames carried out on the worker meanwhile.
    if (m_schedule.pace() == PresentSchedule::Pace::WindowSystem && m_beforePresent) {
        m_beforePresent(aheadOf(m_schedule.nextExpected(), steadyNow()));
        m_display.runAhead();
    }
}

void PresentPacer::visibilityChanged()
{
    if (m_visibility.covered()) {
        m_hold.stop();
        m_watchdog.stop();
        m_schedule.cancel();
    } else {
        m_display.uncovered();
    }
}

} // namespace platform
