/*
 * Keeps one flag, whether the watched window is wholly covered, in step with the X server's
 * events. watch() takes the window's id, adds the visibility events to its mask and installs the
 * filter once; nativeEventFilter() turns events for that id into the flag and calls back only when
 * it flips. Without a window or an xcb connection the id stays 0, which makes the filter pass
 * everything by.
 */
#include "x11_visibility.h"

#include "platform/display/qt_xcb.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform {

X11Visibility::X11Visibility(std::function<void()> changed) : m_changed(std::move(changed)) {}

X11Visibility::~X11Visibility()
{
    if (m_installed && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

void X11Visibility::watch(QWindow* window)
{
    m_window = window;
    m_id = 0;
    m_covered = false;
    xcb_connection_t* c = qtXcbConnection();
    if (!window || !c)
        return;
    // winId() creates the native window where there is none yet, so there is an id to select
    // events on.
    m_id = unsigned(window->winId());
    // The window's own event mask is Qt's: the visibility changes are added
    // to what it already selects, never put in its place.
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, m_id), nullptr), &std::free);
    if (!attributes)
        return;
    if (!(attributes->your_event_mask & XCB_EVENT_MASK_VISIBILITY_CHANGE)) {
        const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
        xcb_change_window_attributes(c, m_id, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
    }
    if (!m_installed) {
        qGuiApp->installNativeEventFilter(this);
        m_installed = true;
    }
}

bool X11Visibility::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (m_id == 0 || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_VISIBILITY_NOTIFY)
        return false;
    const auto* visibility = reinterpret_cast<const xcb_visibility_notify_event_t*>(event);
    if (visibility->window != m_id)
        return false;
    // Partly covered counts as not covered: a change from unobscured to partially obscured leaves
    // the flag false and calls nobody.
    const bool covered = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
    if (covered != m_covered) {
        m_covered = covered;
        if (m_changed)
            m_changed();
    }
    return false; // Qt's own handling goes on
}

} // namespace platform
