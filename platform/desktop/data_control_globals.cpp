/*
 * Binds the first seat and the first data-control manager that a registry announces into a
 * Globals, and later destroys both; other globals, and further ones of these kinds, are passed
 * over.
 */
#include "platform/desktop/data_control_globals.h"

#include <cstring>

namespace platform::data_control {

void bindGlobal(Globals& globals, wl_registry* registry, uint32_t name, const char* interface)
{
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals.seat) {
        globals.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0 && !globals.manager) {
        globals.manager = static_cast<zwlr_data_control_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
    }
}

void release(Globals& globals)
{
    if (globals.manager)
        zwlr_data_control_manager_v1_destroy(globals.manager);
    if (globals.seat)
        wl_seat_destroy(globals.seat);
    // With the pointers null again, a second release does nothing and bindGlobal can bind anew.
    globals = Globals{};
}

} // namespace platform::data_control
