#include "foreign_window.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {

namespace {

xcb_connection_t* connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

bool foreignWindowsReachable()
{
    return connection() != nullptr;
}

WId rootWindow()
{
    xcb_connection_t* c = connection();
    if (!c)
        return 0;
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

std::optional<QSize> foreignWindowSize(WId window)
{
    xcb_connection_t* c = connection();
    if (!c)
        return std::nullopt;
    // A window that is gone answers with an error, which is asked for here
    // and so never reaches Qt's handler.
    xcb_generic_error_t* error = nullptr;
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_drawable_t(window)), &error);
    std::free(error);
    if (!reply)
        return std::nullopt;
    const QSize size(reply->width, reply->height);
    std::free(reply);
    return size;
}

void embedInForeignWindow(QWidget& widget, WId host)
{
    // Bypassing the window manager matters for the root window only, whose
    // children it would otherwise frame.
    widget.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                          Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
    widget.winId(); // the widget's own window, made now
    widget.windowHandle()->setParent(QWindow::fromWinId(host));
    widget.move(0, 0);
}

} // namespace platform
