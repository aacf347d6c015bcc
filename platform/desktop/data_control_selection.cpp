/*
 * Opens a Wayland connection for one read of the selection and closes it again.
 * readDataControlSelection drives a DataControlSelection in a fixed order: the constructor
 * connects and binds the globals, types() asks for the device and collects the offers, and
 * receive() fetches the data of one type through a pipe. The static listener functions get the
 * object back through their data pointer and fill its members while roundtrip() runs. One
 * m_limits, set up before connecting, serves all these steps.
 */
#include "platform/desktop/data_control_selection.h"

#include "platform/desktop/data_control_globals.h"
#include "platform/desktop/wayland_roundtrip.h"

#include <wayland-client.h>

#include <map>
#include <string>
#include <vector>

// The conversation with the compositor:
//
//   us                                         the compositor
//   get_data_device(seat)                ----> data_offer(offer), offer(type)...,
//                                        <---- selection(offer)
//   receive(offer, type, pipe)           ----> hands the pipe to the owner,
//   read the pipe to its end                   which writes into it
//
// The types come from the compositor; only the pipe waits for the owner, and
// it is read with what is left of the deadline, counted against the cap.

namespace platform::offers {

namespace {

// Owns the connection and the proxies made on it, hence no copying. Call types() once, and only if
// available(); call receive() only after types() has found a selection.
class DataControlSelection {
public:
    DataControlSelection(const OfferBounds& bounds, int cancelFd);
    ~DataControlSelection();
    DataControlSelection(const DataControlSelection&) = delete;
    DataControlSelection& operator=(const DataControlSelection&) = delete;

    // Whether the compositor lets a client read the selection this way.
    bool available() const { return m_available; }
    // The types of the selection's offer; empty when nothing is selected.
    Outcome types(std::vector<std::string>& types);
    // The selection's data of type, read from its pipe to the end.
    Outcome receive(const char* type, QByteArray& bytes);

private:
    static void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    static void onGlobalRemoved(void*, wl_registry*, uint32_t) {}
    static void onDataOffer(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer);
    static void onSelection(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer);
    static void onFinished(void*, zwlr_data_control_device_v1*) {}
    static void onPrimarySelection(void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*) {}
    static void onOfferType(void* data, zwlr_data_control_offer_v1* offer, const char* type);

    // libwayland keeps a pointer to a listener rather than a copy, so these must outlive the
    // proxies.
    static const wl_registry_listener kRegistryListener;
    static const zwlr_data_control_device_v1_listener kDeviceListener;
    static const zwlr_data_control_offer_v1_listener kOfferListener;

    Outcome roundtrip();

    ReadingLimits m_limits;
    wl_display* m_display = nullptr;
    wl_registry* m_registry = nullptr;
    data_control::Globals m_globals;
    zwlr_data_control_device_v1* m_device = nullptr;
    // Refers to an offer that m_offers owns, or is null when nothing is selected.
    zwlr_data_control_offer_v1* m_selection = nullptr;
    std::map<zwlr_data_control_offer_v1*, std::vector<std::string>> m_offers;
    bool m_available = false;
};

const wl_registry_listener DataControlSelection::kRegistryListener{onGlobal, onGlobalRemoved};
const zwlr_data_control_device_v1_listener DataControlSelection::kDeviceListener{onDataOffer, onSelection, onFinished,
                                                                                 onPrimarySelection};
const zwlr_data_control_offer_v1_listener DataControlSelection::kOfferListener{onOfferType};

DataControlSelection::DataControlSelection(const OfferBounds& bounds, int cancelFd)
    : m_limits(bounds, cancelFd)
{
    m_display = wl_display_connect(nullptr);
    if (!m_display)
        return;
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &kRegistryListener, this);
    // Asking for the registry makes the compositor announce its globals, so once a roundtrip
    // completes onGlobal has seen the ones present at the start.
    m_available = roundtrip() == Outcome::Complete && m_globals.complete();
}

DataControlSelection::~DataControlSelection()
{
    if (!m_display)
        return;
    // Proxies have to go before their connection does. The map also holds offers that never became
    // the selection or were replaced as such.
    for (auto& [offer, types] : m_offers)
        zwlr_data_control_offer_v1_destroy(offer);
    if (m_device)
        zwlr_data_control_device_v1_destroy(m_device);
    data_control::release(m_globals);
    if (m_registry)
        wl_registry_destroy(m_registry);
    // The destroy requests above may still be in the client's buffer; this sends them before the
    // connection closes.
    wl_display_flush(m_display);
    wl_display_disconnect(m_display);
}

void DataControlSelection::onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    data_control::bindGlobal(static_cast<DataControlSelection*>(data)->m_globals, registry, name, interface);
}

void DataControlSelection::onDataOffer(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer)
{
    auto* self = static_cast<DataControlSelection*>(data);
    // Makes an empty entry at once, so that an offer which names no type is still destroyed at the
    // end.
    self->m_offers[offer];
    // The types follow as events of the offer itself, so its listener must be set here, before
    // those are dispatched; events for a proxy without a listener are dropped.
    zwlr_data_control_offer_v1_add_listener(offer, &kOfferListener, self);
}

void DataControlSelection::onSelection(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer)
{
    static_cast<DataControlSelection*>(data)->m_selection = offer;
}

void DataControlSelection::onOfferType(void* data, zwlr_data_control_offer_v1* offer, const char* type)
{
    static_cast<DataControlSelection*>(data)->m_offers[offer].emplace_back(type);
}

Outcome DataControlSelection::types(std::vector<std::string>& types)
{
    // A new device is told the current selection. For an offer A of text/plain and text/html,
    // onDataOffer adds A, onOfferType appends twice, onSelection points m_selection at A, and both
    // types are copied out. With nothing selected the outcome is still Complete and the caller's
    // vector is left as it was.
    m_device = zwlr_data_control_manager_v1_get_data_device(m_globals.manager, m_globals.seat);
    zwlr_data_control_device_v1_add_listener(m_device, &kDeviceListener, this);
    const Outcome got = roundtrip();
    if (got == Outcome::Complete && m_selection)
        types = m_offers[m_selection];
    return got;
}

Outcome DataControlSelection::receive(const char* type, QByteArray& bytes)
{
    const auto ask = [&](int writeEnd) {
        zwlr_data_control_offer_v1_receive(m_selection, type, writeEnd);
        // Until flushed, the request may sit in the client's buffer; the owner would then not get
        // the pipe, and the read would wait for data that nobody was asked to write.
        wl_display_flush(m_display);
    };
    return receiveThroughPipe(ask, m_limits, bytes);
}

Outcome DataControlSelection::roundtrip()
{
    const Waited waited = roundtripWithin(m_display, nullptr, m_display, m_limits.deadline, m_limits.cancelFd);
    return waited == Waited::Arrived ? Outcome::Complete : endedBy(waited);
}

} // namespace

Fetched readDataControlSelection(const OfferBounds& bounds, int cancelFd)
{
    Fetched fetched;
    DataControlSelection selection(bounds, cancelFd);
    if (!selection.available()) {
        fetched.outcome = Outcome::Unavailable;
        return fetched;
    }
    std::vector<std::string> types;
    fetched.outcome = selection.types(types);
    if (fetched.outcome != Outcome::Complete)
        return fetched;
    // The index i given to the callback counts in this list, not in the offered types. The list
    // stays alive through the call, which keeps constData() valid for receive().
    const std::vector<QByteArray> wanted = wantedTypes();
    return fetchWanted(offeredAmong(types), [&](std::size_t i, QByteArray& bytes) {
        return selection.receive(wanted[i].constData(), bytes);
    });
}

} // namespace platform::offers
