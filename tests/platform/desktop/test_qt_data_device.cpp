// Qt's data device switched off where the Qt that runs lets it be: by
// version, and the list of interfaces the variable names, which keeps what
// the user named.
#include "platform/desktop/qt_data_device.h"

#include <gtest/gtest.h>

namespace {

TEST(QtDataDevice, SwitchedOffFromQt68On)
{
    struct Row {
        const char* qt;
        bool honoured;
    };
    const Row rows[] = {
        {"6.4.2", false}, {"6.7.3", false}, {"6.8.0", true}, {"6.8.2", true}, {"6.10.1", true}, {"7.0.0", true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(platform::qtHonoursDisabledInterfaces(QVersionNumber::fromString(QLatin1String(row.qt))),
                  row.honoured)
            << row.qt;
}

TEST(QtDataDevice, AddedToWhatTheVariableNames)
{
    struct Row {
        const char* before;
        const char* after;
    };
    const Row rows[] = {
        {"", "wl_data_device_manager"},
        {"wp_viewporter", "wp_viewporter,wl_data_device_manager"},
        {"zxdg_decoration_manager_v1,wp_fractional_scale_manager_v1",
         "zxdg_decoration_manager_v1,wp_fractional_scale_manager_v1,wl_data_device_manager"},
        {"wl_data_device_manager", "wl_data_device_manager"},
        {"wp_viewporter,wl_data_device_manager", "wp_viewporter,wl_data_device_manager"},
        // A name that only begins like it is another interface.
        {"wl_data_device_manager_v2", "wl_data_device_manager_v2,wl_data_device_manager"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(platform::withDataDeviceDisabled(row.before), QByteArray(row.after)) << row.before;
}

} // namespace
