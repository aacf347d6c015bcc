// Qt's own connection to the X server, which the display's X11 units share
// with the window: their windows are children of Qt's, and their requests
// go out in order with Qt's own.
#pragma once

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace platform {

// Null where the application does not run on xcb.
inline xcb_connection_t* qtXcbConnection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace platform
