// The globals a data-control client binds of the compositor's registry: the
// first seat and the data-control manager (zwlr_data_control_manager_v1),
// whose code wayland-scanner generates from protocols/.
#pragma once

#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <wayland-client.h>

namespace platform::data_control {

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_data_control_manager_v1* manager = nullptr;

    bool complete() const { return seat && manager; }
};

// From a registry's global event: binds the global called interface where
// it is one of globals' and the first of its kind.
void bindGlobal(Globals& globals, wl_registry* registry, uint32_t name, const char* interface);

// Destroys what was bound.
void release(Globals& globals);

} // namespace platform::data_control
