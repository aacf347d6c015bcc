// Whether the window system Qt is about to start on can be opened, found out
// before the application object exists: QGuiApplication ends the program with
// abort() when no platform plugin it tries can start, and this says why
// beforehand, as a value the caller words. It needs only Qt Core's
// application object (for the plugin folders). The display it found open
// stays open in the answer until Qt has connected to it: an X server that
// resets when its last client leaves (a plain Xvfb, some greeters' servers)
// would otherwise be resetting just as Qt connects, and Qt would abort.
#pragma once

#include <QString>
#include <QStringList>

struct wl_display;
struct xcb_connection_t;

namespace platform {

// What the command line asks of Qt: the values of -platform, -display and
// -platformpluginpath as Qt reads them (the last of each), or empty.
struct DisplayRequest {
    QString platform;
    QString display;
    QString pluginPath;
};

// Where a name came from.
enum class NamedBy {
    Option,   // -platform or -display
    Variable, // QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY
    Default,  // neither: Qt's own choice (a platform), libwayland's (wayland-0)
};

enum class DisplayProblem {
    None,               // it can start (or no check can tell: another plugin)
    NoSuchPlatform,     // no installed platform plugin has the name
    NoDisplayVariables, // Qt's own choice, and neither DISPLAY nor WAYLAND_DISPLAY is set
    NoXDisplayNamed,    // xcb, with neither -display nor DISPLAY
    XDisplayUnreachable,
    WaylandUnreachable,
    NoWaylandRuntimeDir, // a socket named relative to XDG_RUNTIME_DIR, which is not set
    VulkanOnly,          // vkkhrdisplay, which shows Vulkan windows only
    VncPortTaken,        // vnc, whose port another program listens on
};

// The connection to the display a check opened, kept until it is let go or
// destroyed.
class HeldDisplay {
public:
    HeldDisplay() = default;
    HeldDisplay(xcb_connection_t* x, wl_display* wayland) : m_x(x), m_wayland(wayland) {}
    HeldDisplay(HeldDisplay&& other) noexcept;
    HeldDisplay& operator=(HeldDisplay&& other) noexcept;
    ~HeldDisplay() { release(); }
    void release();

private:
    xcb_connection_t* m_x = nullptr;
    wl_display* m_wayland = nullptr;
};

struct DisplayCheck {
    DisplayProblem problem = DisplayProblem::None;
    // NoSuchPlatform: the name as written, where it came from, and the names
    // the installed plugins go by, sorted.
    QString platform;
    NamedBy platformBy = NamedBy::Default;
    QStringList installed;
    // NoSuchPlatform: the Debian package that brings it, where it is not one
    // of Qt's own libraries; empty otherwise. With None, the same of the
    // first platform of the list where that is not installed and a later
    // one starts.
    QString package;
    // X/WaylandUnreachable, NoWaylandRuntimeDir: the display that could not
    // be opened, as named.
    QString display;
    NamedBy displayBy = NamedBy::Default;
    // WaylandUnreachable, NoWaylandRuntimeDir: the X display a later
    // platform of the list named and could not open either, or empty.
    QString alsoXDisplay;
    NamedBy alsoXDisplayBy = NamedBy::Default;
    // VncPortTaken: the port.
    int port = 0;

    // None: the platform of the list that can start, as written ("xcb",
    // "vnc:port=5901"), its place in the list, and where the list came from;
    // and the display the check opened there, held open.
    QString startsOn;
    qsizetype startsAt = 0;
    HeldDisplay held;
};

// The platforms Qt tries, in its order, are -platform's list, else
// QT_QPA_PLATFORM's, else Qt's own choice; any one that can start is enough.
// When none can, the first one's problem. Only Qt itself can tell whether the
// platforms that need a device (eglfs, linuxfb, ...) can start.
DisplayCheck checkDisplay(const DisplayRequest& request);

} // namespace platform
