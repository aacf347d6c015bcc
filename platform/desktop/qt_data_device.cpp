#include "platform/desktop/qt_data_device.h"

#include <QList>
#include <QtGlobal>

namespace platform {

namespace {

constexpr char kVariable[] = "QT_WAYLAND_DISABLED_INTERFACES";
constexpr char kManager[] = "wl_data_device_manager";

// Set once, before the application object; read after.
bool s_off = false;

} // namespace

bool qtHonoursDisabledInterfaces(const QVersionNumber& qt)
{
    return qt >= QVersionNumber(6, 8);
}

QByteArray withDataDeviceDisabled(const QByteArray& disabled)
{
    const QList<QByteArray> named = disabled.split(',');
    if (named.contains(kManager))
        return disabled;
    return disabled.isEmpty() ? QByteArray(kManager) : disabled + ',' + kManager;
}

bool switchQtsDataDeviceOff()
{
    // The Qt that runs, not the one built against: the package depends on
    // Qt's exact version, a build from source may run on a newer one.
    if (!qtHonoursDisabledInterfaces(QVersionNumber::fromString(QLatin1String(qVersion()))))
        return false;
    qputenv(kVariable, withDataDeviceDisabled(qgetenv(kVariable)));
    s_off = true;
    return true;
}

bool qtsDataDeviceIsOff()
{
    return s_off;
}

} // namespace platform
