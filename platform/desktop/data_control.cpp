/*
 * Builds by hand the wl_interface tables that libwayland-client needs to marshal requests and
 * decode events for two protocols of the same shape. Protocol's constructor fills one set of
 * tables that refer to each other, once for each protocol. kWlroots and kStandard hand out
 * addresses inside those two objects, and byManagerName chooses between them.
 */
#include "platform/desktop/data_control.h"

#include <wayland-client-protocol.h>

#include <cstring>
#include <initializer_list>

namespace platform::data_control {

namespace {

// One protocol's interfaces; the types of each message's arguments point
// into the same protocol.
struct Protocol {
    wl_interface manager, device, source, offer;
    const wl_interface* managerCreate[1];
    const wl_interface* managerDevice[2];
    const wl_interface* sourceArg[1];
    const wl_interface* offerArg[1];
    // Two null entries, because libwayland expects one types entry for each argument and the
    // longest signature using this array, sh, has two.
    const wl_interface* none[2];
    // In a signature n is a new object, o an object, s a string and h a file descriptor; ? makes
    // the next argument nullable, and a leading number is the version that added the message.
    wl_message managerRequests[3];
    wl_message deviceRequests[3];
    wl_message deviceEvents[4];
    wl_message sourceRequests[2];
    wl_message sourceEvents[2];
    wl_message offerRequests[2];
    wl_message offerEvents[1];

    // The arrays take only the addresses of the four interfaces, which the body fills afterwards.
    // They point into this object, so a copy would still refer to the original.
    Protocol(const char* manager_, const char* device_, const char* source_, const char* offer_, int version)
        : managerCreate{&source}, managerDevice{&device, &wl_seat_interface}, sourceArg{&source}, offerArg{&offer},
          none{nullptr, nullptr},
          managerRequests{{"create_data_source", "n", managerCreate},
                          {"get_data_device", "no", managerDevice},
                          {"destroy", "", none}},
          deviceRequests{{"set_selection", "?o", sourceArg},
                         {"destroy", "", none},
                         {"set_primary_selection", version >= 2 ? "2?o" : "?o", sourceArg}},
          deviceEvents{{"data_offer", "n", offerArg},
                       {"selection", "?o", offerArg},
                       {"finished", "", none},
                       {"primary_selection", version >= 2 ? "2?o" : "?o", offerArg}},
          sourceRequests{{"offer", "s", none}, {"destroy", "", none}},
          sourceEvents{{"send", "sh", none}, {"cancelled", "", none}},
          offerRequests{{"receive", "sh", none}, {"destroy", "", none}},
          offerEvents{{"offer", "s", none}}
    {
        // A message's place in its array is its opcode, and each count must equal its array's
        // length.
        manager = {manager_, version, 3, managerRequests, 0, nullptr};
        device = {device_, version, 3, deviceRequests, 4, deviceEvents};
        source = {source_, 1, 2, sourceRequests, 2, sourceEvents};
        offer = {offer_, 1, 2, offerRequests, 1, offerEvents};
    }
};

const Protocol wlroots("zwlr_data_control_manager_v1", "zwlr_data_control_device_v1",
                       "zwlr_data_control_source_v1", "zwlr_data_control_offer_v1", 2);
const Protocol standard("ext_data_control_manager_v1", "ext_data_control_device_v1", "ext_data_control_source_v1",
                        "ext_data_control_offer_v1", 1);

} // namespace

const Interfaces kWlroots{&wlroots.manager, &wlroots.device, &wlroots.source, &wlroots.offer};
const Interfaces kStandard{&standard.manager, &standard.device, &standard.source, &standard.offer};

const Interfaces* byManagerName(const char* name)
{
    // The match is exact: ext_data_control_manager_v1 fails against kWlroots and then returns
    // kStandard.
    for (const Interfaces* i : {&kWlroots, &kStandard}) {
        if (std::strcmp(i->manager->name, name) == 0)
            return i;
    }
    return nullptr;
}

} // namespace platform::data_control
