// A window another program owns, on X11 (the xcb platform): a screensaver's
// window, or the root window. Its size is read from the X server, since Qt
// tells nothing of a foreign window's changes; a window that is gone reads
// as no size. Only on the xcb platform; elsewhere there is no such window.
#pragma once

#include <QSize>
#include <QWindow>

#include <optional>

class QWidget;

namespace platform {

// Whether windows of other programs can be reached: the xcb platform.
bool foreignWindowsReachable();

// The root window of the default screen.
WId rootWindow();

// The window's size in pixels now, or nothing when it does not exist.
std::optional<QSize> foreignWindowSize(WId window);

// Makes widget, a top-level widget, a child window of host at its top left:
// frameless, never taking the focus, and leaving the pointer's and the
// keyboard's events to the host. Then show it and size it as the host.
void embedInForeignWindow(QWidget& widget, WId host);

} // namespace platform
