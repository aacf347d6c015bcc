// The window system's own ways to keep the screensaver away, behind
// WindowSystemInhibit: X11's screen saver extension, and Wayland's idle
// inhibit on the window's surface, reached through Qt's own connection.
#include "screensaver_inhibit.h"

#include "idle-inhibit-unstable-v1-client-protocol.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <wayland-client.h>

#include <cstring>

namespace platform {

namespace {

// X11: the X server's screen saver, and DPMS with it, goes off as the hold
// begins and stays off while held.
// The server counts the suspends of each client and ends them when the client
// goes, so a program that dies lets the screen saver come again.
class X11ScreenSaverSuspend final : public WindowSystemInhibit {
public:
    explicit X11ScreenSaverSuspend(Display* display) : m_display(display) {}
    ~X11ScreenSaverSuspend() override { setHeld(false); }

    void setHeld(bool held) override
    {
        if (held == m_held)
            return;
        int event = 0;
        int error = 0;
        if (!XScreenSaverQueryExtension(m_display, &event, &error))
            return;
        XScreenSaverSuspend(m_display, held ? True : False);
        // A suspend keeps a screen saver that is on already on: it is
        // turned off as the hold begins, as a key press would.
        if (held)
            XResetScreenSaver(m_display);
        XFlush(m_display);
        m_held = held;
    }

private:
    Display* m_display;
    bool m_held = false;
};

// Wayland: an idle inhibitor on the window's surface, which the compositor
// honours while the surface is visible. The manager is bound on an event
// queue of our own, on Qt's connection, so that Qt never sees its events.
class WaylandIdleInhibit final : public WindowSystemInhibit {
public:
    WaylandIdleInhibit(wl_display* display, QWidget& window) : m_display(display), m_window(window)
    {
        m_queue = wl_display_create_queue(m_display);
        // The registry is made on our queue from the start, through a
        // wrapper: none of its events can reach Qt's queue first.
        auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(m_display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), m_queue);
        m_registry = wl_display_get_registry(wrapper);
        wl_proxy_wrapper_destroy(wrapper);
        wl_registry_add_listener(m_registry, &kRegistryListener, this);
        wl_display_roundtrip_queue(m_display, m_queue);
    }

    ~WaylandIdleInhibit() override
    {
        setHeld(false);
        if (m_manager)
            zwp_idle_inhibit_manager_v1_destroy(m_manager);
        wl_registry_destroy(m_registry);
        wl_display_flush(m_display);
        wl_event_queue_destroy(m_queue);
    }

    void setHeld(bool held) override
    {
        if (held == (m_inhibitor != nullptr))
            return;
        if (!held) {
            zwp_idle_inhibitor_v1_destroy(m_inhibitor);
            m_inhibitor = nullptr;
        } else {
            QWindow* window = m_window.windowHandle();
            auto* surface = window && m_manager ? static_cast<wl_surface*>(
                                                      QGuiApplication::platformNativeInterface()->nativeResourceForWindow(
                                                          "surface", window))
                                                : nullptr;
            if (!surface)
                return;
            m_inhibitor = zwp_idle_inhibit_manager_v1_create_inhibitor(m_manager, surface);
        }
        wl_display_flush(m_display);
    }

private:
    static void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
    {
        auto* self = static_cast<WaylandIdleInhibit*>(data);
        if (!self->m_manager && std::strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) == 0)
            self->m_manager = static_cast<zwp_idle_inhibit_manager_v1*>(
                wl_registry_bind(registry, name, &zwp_idle_inhibit_manager_v1_interface, 1));
    }
    static void onGlobalRemoved(void*, wl_registry*, uint32_t) {}
    static const wl_registry_listener kRegistryListener;

    wl_display* m_display;
    QWidget& m_window;
    wl_event_queue* m_queue = nullptr;
    wl_registry* m_registry = nullptr;
    zwp_idle_inhibit_manager_v1* m_manager = nullptr;
    zwp_idle_inhibitor_v1* m_inhibitor = nullptr;
};

const wl_registry_listener WaylandIdleInhibit::kRegistryListener{onGlobal, onGlobalRemoved};

} // namespace

std::unique_ptr<WindowSystemInhibit> WindowSystemInhibit::forPlatform(QWidget& window)
{
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!gui)
        return nullptr;
    if (auto* x11 = gui->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->display())
        return std::make_unique<X11ScreenSaverSuspend>(x11->display());
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        if (auto* display = native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
                                   : nullptr)
            return std::make_unique<WaylandIdleInhibit>(display, window);
    }
    return nullptr;
}

} // namespace platform
