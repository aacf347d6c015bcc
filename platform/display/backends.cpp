/*
 * Picks how the display's frames reach the screen, out of one constant table of back-ends.
 * askSituation gathers what the window system offers, from the Wayland registry or the X server's
 * extension data, and chooseBackend holds that answer against the rows, first the one asked for by
 * name, then in table order. A caller whose row could not be made sets that row's bit in leftOut
 * and calls again, which moves the choice on. The last row fits everywhere and cannot be left out,
 * so there is a row to return in every situation.
 */
#include "backends.h"

#include "platform/display/qt_xcb.h"
#include "platform/display/x11_present.h"
#include "platform/display/wayland_buffers.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>
#include <xcb/present.h>
#include <xcb/xcb.h>

#include <array>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

bool integerScale(double scale)
{
    return scale >= 1 && std::abs(scale - std::round(scale)) < 1e-6;
}

bool fitsWaylandBuffers(const DisplaySituation& s)
{
    // A fractional scale keeps Qt's paint: buffer_scale takes whole numbers.
    // Widgets over the display (-fps's box) would lie under its surface.
    return s.system == WindowSystem::Wayland && s.waylandSubsurfaces && integerScale(s.scale) && !s.widgetsOver;
}

bool fitsX11Present(const DisplaySituation& s)
{
    // At other scales Qt's paint pixel-doubles (or scales) the picture.
    return s.system == WindowSystem::X11 && s.x11Present && s.scale == 1;
}

bool fitsEverywhere(const DisplaySituation&)
{
    return true;
}

// The table. A back-end added is a unit of its own and a row here, at the
// place of the automatic choice's order it takes.
constexpr std::array kRows{
    BackendRow{"wayland-shm", DisplayWay::WaylandBuffers, Shown::OwnSurface, fitsWaylandBuffers, WaylandBuffers::make,
               "a subsurface with wl_shm buffers of its own"},
    BackendRow{"x11-present", DisplayWay::X11Present, Shown::OwnSurface, fitsX11Present, makeX11Present,
               "a child window presented with the Present extension"},
    BackendRow{"window", DisplayWay::OnWindow, Shown::QtPaint, fitsEverywhere, nullptr,
               "Qt's paint, on the window's pixels where it reaches them one to one"},
    BackendRow{"picture", DisplayWay::OwnPicture, Shown::QtPaint, fitsEverywhere, nullptr,
               "Qt's paint of a picture of its own"},
};
static_assert(kRows.size() <= 32, "leftOut has a bit a row");

bool usable(const BackendRow& row, std::size_t index, const DisplaySituation& s, std::uint32_t leftOut)
{
    // The shift binds before the mask: with leftOut 0b01, row 0 is passed over and row 1 is still
    // asked. The last row's bit is ignored.
    if (index + 1 < kRows.size() && (leftOut >> index & 1u))
        return false;
    if (row.shown == Shown::OwnSurface && !row.make)
        return false;
    return row.fits(s);
}

// Whether Qt's Wayland connection offers what a subsurface with buffers of
// its own needs, asked on a queue of its own.
bool waylandOffersSubsurfaces()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
    if (!display)
        return false;
    struct Seen {
        bool subcompositor = false;
        bool shm = false;
    } seen;
    static const wl_registry_listener listener{
        [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
            auto* s = static_cast<Seen*>(data);
            s->subcompositor |= std::strcmp(interface, wl_subcompositor_interface.name) == 0;
            s->shm |= std::strcmp(interface, wl_shm_interface.name) == 0;
        },
        [](void*, wl_registry*, uint32_t) {}};
    wl_event_queue* queue = wl_display_create_queue(display);
    // The registry inherits its queue from the proxy it is made through. The wrapper carries our
    // queue, so the display proxy Qt uses keeps its own and Qt's events are not dispatched here.
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    wl_registry_add_listener(registry, &listener, &seen);
    // Blocks until the compositor has answered, by which time the listener has been called for the
    // globals it announced; seen must live until then.
    const bool answered = wl_display_roundtrip_queue(display, queue) >= 0;
    // The proxies go before the queue they are attached to.
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapper);
    wl_event_queue_destroy(queue);
    return answered && seen.subcompositor && seen.shm;
}

bool x11OffersPresent()
{
    xcb_connection_t* c = qtXcbConnection();
    // The reply belongs to the connection's cache and must not be freed.
    const xcb_query_extension_reply_t* present = c ? xcb_get_extension_data(c, &xcb_present_id) : nullptr;
    return present && present->present;
}

} // namespace

std::span<const BackendRow> backendRows()
{
    return kRows;
}

const BackendRow* backendNamed(std::string_view name)
{
    for (const BackendRow& row : kRows)
        if (row.name == name)
            return &row;
    return nullptr;
}

// The reference is into the table itself, never a copy: Display compares its address with the
// current row's and subtracts backendRows().data() to get the row's bit.
const BackendRow& chooseBackend(const DisplaySituation& situation, std::uint32_t leftOut)
{
    // A name that matches no row, or whose row is not usable here, falls through to the automatic
    // order.
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (kRows[i].name == situation.requested && usable(kRows[i], i, situation, leftOut))
            return kRows[i];
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (usable(kRows[i], i, situation, leftOut))
            return kRows[i];
    return kRows.back();
}

DisplaySituation askSituation(const QWindow& window, const QWidget& display, std::string_view requested)
{
    DisplaySituation s;
    s.widgetsOver = !display.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
    s.scale = window.devicePixelRatio();
    s.requested = requested;
    const QString platform = QGuiApplication::platformName();
    // A prefix test, as Qt has several Wayland platform names, such as wayland-egl. On other
    // platforms system stays Other, which both own-surface rows refuse.
    if (platform.startsWith(QLatin1String("wayland"))) {
        s.system = WindowSystem::Wayland;
        s.waylandSubsurfaces = waylandOffersSubsurfaces();
    } else if (platform == QLatin1String("xcb")) {
        s.system = WindowSystem::X11;
        s.x11Present = x11OffersPresent();
    }
    return s;
}

} // namespace platform
