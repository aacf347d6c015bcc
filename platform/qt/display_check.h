// Whether the window system Qt is about to start on can be opened, found out
// before the application object exists: QGuiApplication ends the program with
// abort() when no platform plugin it tries can start, and this says why
// beforehand, as a value the caller words. It needs only Qt Core's
// application object (for the plugin folders), and opens each display it
// checks once and closes it again.
#pragma once

#include <QString>
#include <QStringList>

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
};

struct DisplayCheck {
    DisplayProblem problem = DisplayProblem::None;
    // NoSuchPlatform: the name as written, where it came from, and the names
    // the installed plugins go by, sorted.
    QString platform;
    NamedBy platformBy = NamedBy::Default;
    QStringList installed;
    // X/WaylandUnreachable, NoWaylandRuntimeDir: the display that could not
    // be opened, as named.
    QString display;
    NamedBy displayBy = NamedBy::Default;
};

// The platforms Qt tries, in its order, are -platform's list, else
// QT_QPA_PLATFORM's, else Qt's own choice; any one that can start is enough.
// When none can, the first one's problem.
DisplayCheck checkDisplay(const DisplayRequest& request);

} // namespace platform
