// The session bus, only where one exists: the address DBUS_SESSION_BUS_ADDRESS
// gives, or $XDG_RUNTIME_DIR/bus where that is a socket. Where neither is
// there, there is no session bus, and none is started: left to itself,
// libdbus would start one ("autolaunch") for the first part of Qt that asks
// (the accessibility bridge asks at start), and that bus would outlive the
// program.
#pragma once

#include <QDBusConnection>
#include <QString>

namespace platform {

// The session bus's address, or empty where there is none.
QString sessionBusAddress();

// Before the application object exists: DBUS_SESSION_BUS_ADDRESS is set to
// the bus chosen, or where there is none to an address no one can connect
// to, so that every part of the program, Qt's own included, uses that bus or
// none, and never starts one.
void settleSessionBus();

// The connection to the session bus, made on first use to the address
// chosen; a connection that is not connected where there is none.
QDBusConnection sessionBus();

} // namespace platform
