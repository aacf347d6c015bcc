// The Wayland data-control protocol, for a client that reads or sets the
// selection without a window of its own: in its wlroots form
// (zwlr_data_control_*_v1, sway and KDE) and as the later standard
// (ext_data_control_*_v1). Both have the same requests and events in the
// same order, so one set of opcodes and listeners serves either; only the
// interfaces' names differ.
//
//   manager  requests: create_data_source(new source), get_data_device(new device, seat), destroy
//   device   requests: set_selection(source?), destroy, set_primary_selection(source?)
//            events:   data_offer(new offer), selection(offer?), finished, primary_selection(offer?)
//   source   requests: offer(mime type), destroy
//            events:   send(mime type, fd), cancelled
//   offer    requests: receive(mime type, fd), destroy
//            events:   offer(mime type)
#pragma once

#include <wayland-client-core.h>

#include <cstdint>

namespace platform::data_control {

struct Interfaces {
    const wl_interface* manager;
    const wl_interface* device;
    const wl_interface* source;
    const wl_interface* offer;
};

// The wlroots protocol first, as more compositors have it today.
extern const Interfaces kWlroots;
extern const Interfaces kStandard;

// The interfaces whose manager is called name, or nullptr.
const Interfaces* byManagerName(const char* name);

enum ManagerRequest : uint32_t { CreateDataSource = 0, GetDataDevice = 1, DestroyManager = 2 };
enum DeviceRequest : uint32_t { SetSelection = 0, DestroyDevice = 1 };
enum SourceRequest : uint32_t { Offer = 0, DestroySource = 1 };
enum OfferRequest : uint32_t { Receive = 0, DestroyOffer = 1 };

// Listeners, in the order of the events above.
struct DeviceListener {
    void (*data_offer)(void* data, wl_proxy* device, wl_proxy* offer);
    void (*selection)(void* data, wl_proxy* device, wl_proxy* offer);
    void (*finished)(void* data, wl_proxy* device);
    void (*primary_selection)(void* data, wl_proxy* device, wl_proxy* offer);
};
struct SourceListener {
    void (*send)(void* data, wl_proxy* source, const char* mimeType, int32_t fd);
    void (*cancelled)(void* data, wl_proxy* source);
};
struct OfferListener {
    void (*offer)(void* data, wl_proxy* offer, const char* mimeType);
};

} // namespace platform::data_control
