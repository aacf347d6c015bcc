// Qt's own Wayland data device, switched off where Qt lets a program do so.
//
// Qt makes a data device of its own on its connection, and on some
// compositors that one, not ours, gets what is offered: weston hands the
// clipboard's data only to the last offer it made of it (Qt's, its device
// being older than ours), kwin a drag only to a client's oldest device
// (Qt's). Qt then reads it on the GUI thread, one piece a second at most,
// with no bound in all and no cap. From Qt 6.8 on, QT_WAYLAND_DISABLED_INTERFACES
// names interfaces Qt does not bind (its registry handler passes over every
// global named in that comma-separated list, read once as the first global
// comes): naming wl_data_device_manager there before the application object
// exists leaves ours the only device, so ours takes every paste and the whole
// of every drop. The program offers nothing to other programs, so Qt's
// device is not missed.
#pragma once

#include <QByteArray>
#include <QVersionNumber>

namespace platform {

// Whether a Qt of this version passes over the interfaces its
// QT_WAYLAND_DISABLED_INTERFACES names.
bool qtHonoursDisabledInterfaces(const QVersionNumber& qt);

// The variable's value with Qt's data device manager added to what it
// names already.
QByteArray withDataDeviceDisabled(const QByteArray& disabled);

// Before the application object exists: Qt's data device off where the Qt
// that runs lets it be. Returns whether it is.
bool switchQtsDataDeviceOff();

// Whether switchQtsDataDeviceOff() did, in this process.
bool qtsDataDeviceIsOff();

} // namespace platform
