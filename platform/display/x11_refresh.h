// When the screen refreshes, as the X server tells it: the Present
// extension, asked on Qt's own xcb connection for a notification at the next
// refresh (PresentNotifyMSC), answers with the time of that refresh (its
// ust, microseconds of the monotonic clock) and the refresh's count (msc).
// Two answers a few refreshes apart give the refresh period as the server
// keeps it. Where there is no Present extension (or no X11), nothing is
// told.
#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

namespace platform {

class X11Refresh final : public QAbstractNativeEventFilter {
public:
    // refreshed(at, period): the screen refreshed at `at` (nanoseconds of
    // the steady clock); period is the refresh period in nanoseconds, 0
    // until two refreshes far enough apart have been seen.
    using Refreshed = std::function<void(std::int64_t at, std::int64_t period)>;
    explicit X11Refresh(Refreshed refreshed);
    ~X11Refresh() override;
    X11Refresh(const X11Refresh&) = delete;
    X11Refresh& operator=(const X11Refresh&) = delete;

    // Watches the refreshes of the screen window (an X window id) is on.
    void watch(unsigned window);
    // Asks for the time of the next refresh; the answer comes as an event.
    void ask();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    Refreshed m_refreshed;
    unsigned m_window = 0;
    unsigned m_eventId = 0;
    std::uint8_t m_opcode = 0; // the Present extension's, 0 without one
    bool m_installed = false;
    bool m_pending = false;
    std::uint32_t m_serial = 0;
    std::uint64_t m_firstUst = 0;
    std::uint64_t m_firstMsc = 0;
};

} // namespace platform
