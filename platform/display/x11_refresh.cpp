/*
 * Asks the X server for the time of one refresh at a time and works out the refresh period from
 * the answers. watch() selects the completion events of a window and puts the object into Qt's
 * native event stream; ask() then sends a single request, whose answer nativeEventFilter() picks
 * out and passes to the callback. A request counts as pending until its answer comes, so watch()
 * has to go before ask(), and another time needs another ask().
 */
#include "x11_refresh.h"

#include "platform/display/qt_xcb.h"

#include <QGuiApplication>

#include <xcb/present.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

// The period is taken from refreshes at least this many apart, so that the
// server's microseconds give it to well under a microsecond a refresh.
constexpr std::uint64_t kRefreshesForPeriod = 30;

} // namespace

X11Refresh::X11Refresh(Refreshed refreshed) : m_refreshed(std::move(refreshed)) {}

X11Refresh::~X11Refresh()
{
    // qGuiApp is null once the application object is gone, and then there is no filter left to
    // remove.
    if (m_installed && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
    xcb_connection_t* c = qtXcbConnection();
    if (c && m_eventId) {
        xcb_present_select_input(c, m_eventId, m_window, XCB_PRESENT_EVENT_MASK_NO_EVENT);
        xcb_flush(c);
    }
}

void X11Refresh::watch(unsigned window)
{
    xcb_connection_t* c = qtXcbConnection();
    if (!c || window == m_window)
        return;
    if (m_eventId)
        xcb_present_select_input(c, m_eventId, m_window, XCB_PRESENT_EVENT_MASK_NO_EVENT);
    m_window = window;
    // The filter drops a late answer for the old window, so that answer could never clear the flag
    // and ask() would stay blocked. The base starts over too, as refresh counts of two windows
    // need not belong together.
    m_pending = false;
    m_firstUst = m_firstMsc = 0;
    const xcb_query_extension_reply_t* present = xcb_get_extension_data(c, &xcb_present_id);
    if (!present || !present->present)
        return;
    m_opcode = present->major_opcode;
    m_eventId = xcb_generate_id(c);
    xcb_present_select_input(c, m_eventId, m_window, XCB_PRESENT_EVENT_MASK_COMPLETE_NOTIFY);
    xcb_flush(c);
    if (!m_installed) {
        qGuiApp->installNativeEventFilter(this);
        m_installed = true;
    }
}

void X11Refresh::ask()
{
    xcb_connection_t* c = qtXcbConnection();
    if (!c || !m_opcode || !m_window || m_pending)
        return;
    m_pending = true;
    // The next refresh: the first msc past the present one with msc % 1 == 0.
    xcb_present_notify_msc(c, m_window, ++m_serial, 0, 1, 0);
    xcb_flush(c);
}

bool X11Refresh::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_opcode || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_GE_GENERIC)
        return false;
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    if (generic->extension != m_opcode || generic->event_type != XCB_PRESENT_EVENT_COMPLETE_NOTIFY)
        return false;
    const auto* complete = reinterpret_cast<const xcb_present_complete_notify_event_t*>(event);
    if (complete->window != m_window || complete->kind != XCB_PRESENT_COMPLETE_KIND_NOTIFY_MSC)
        return false;
    m_pending = false;
    std::int64_t period = 0;
    if (m_firstMsc == 0 || complete->msc < m_firstMsc) {
        m_firstUst = complete->ust;
        m_firstMsc = complete->msc;
    } else if (complete->msc - m_firstMsc >= kRefreshesForPeriod) {
        // The base stays put, so the average spans ever more refreshes. With 500000 microseconds
        // over 30 refreshes it is 500000 * 1000 / 30 = 16666666 ns.
        period = std::int64_t((complete->ust - m_firstUst) * 1000 / (complete->msc - m_firstMsc));
    }
    if (m_refreshed)
        m_refreshed(std::int64_t(complete->ust) * 1000, period);
    return true; // ours alone: Qt asked for none of these
}

} // namespace platform
