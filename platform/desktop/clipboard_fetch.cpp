#include "platform/desktop/clipboard_fetch.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <qguiapplication_platform.h>

#include "platform/desktop/data_control.h"
#include "platform/desktop/wayland_data_device.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xcb/xcb.h>

namespace platform {

namespace {

using offers::Clock;
using offers::fetchWanted;
using offers::Fetched;
using offers::Gathered;
using offers::Outcome;
using offers::waitForInput;
using offers::wantedTypes;

// Why an offer is refused, in the program's translations.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(PictureOffer)
};
QString megabytes(std::int64_t bytes)
{
    return QString::number(bytes >> 20);
}

// The reason for an offer that could not be read, in the words of where it
// comes from.
QString reasonFor(Outcome outcome, OfferSource source, const OfferBounds& bounds)
{
    const QString seconds = QString::number(bounds.deadlineMs / 1000.0, 'g', 2);
    const bool drop = source == OfferSource::Drop;
    switch (outcome) {
    case Outcome::Silent:
        return drop ? Text::tr("The program it was dropped from did not answer within %1 s.").arg(seconds)
                    : Text::tr("The program holding the clipboard did not answer within %1 s.").arg(seconds);
    case Outcome::Stalled:
        return drop ? Text::tr("The program it was dropped from did not hand over the whole picture within %1 s.")
                          .arg(seconds)
                    : Text::tr("The program holding the clipboard did not hand over the whole picture within %1 s.")
                          .arg(seconds);
    case Outcome::TooLarge:
        return drop ? Text::tr("What was dropped is larger than %1 MB, the most a picture may have.")
                          .arg(megabytes(bounds.maxBytes))
                    : Text::tr("What the clipboard holds is larger than %1 MB, the most a picture may have.")
                          .arg(megabytes(bounds.maxBytes));
    case Outcome::Unreachable:
        return Text::tr("The clipboard cannot be read: there is no connection to the display.");
    case Outcome::Read:
    case Outcome::Unavailable:
    case Outcome::Cancelled:
        break;
    }
    return {};
}

PictureOffer refusedOffer(const QString& reason)
{
    PictureOffer offer;
    offer.reason = reason;
    return offer;
}

PictureOffer offerOf(const Fetched& fetched, OfferSource source, const OfferBounds& bounds)
{
    if (fetched.outcome != Outcome::Read)
        return refusedOffer(reasonFor(fetched.outcome, source, bounds));
    QMimeData mime;
    if (fetched.hasUriList)
        mime.setData(QStringLiteral("text/uri-list"), fetched.uriList);
    if (!fetched.type.isEmpty())
        mime.setData(fetched.type, fetched.bytes);
    return offeredPicture(mime, source);
}

} // namespace

// ---------------------------------------------------------------------------
// Reading a selection over our own X connection.
//
// The conversation, as the X selection rules have it:
//
//   us                                   the owner
//   ConvertSelection(sel, TARGETS) ----> puts the atoms it offers on our
//                                  <---- window's property, SelectionNotify
//   ConvertSelection(sel, image/png) --> puts the bytes there, or "INCR" and
//                                  <---- a lower bound of their size
//   (INCR) delete the property     ----> puts the next piece there
//                                  <---- PropertyNotify(new value)
//   ... read and delete each piece, until a piece of zero length.
//
// Every wait for the owner is a poll with what is left of the one deadline;
// the X server itself is taken to answer (it is the display the window is on).

namespace {

// One reading of a selection: a connection and an unmapped window of our
// own on the display named by DISPLAY, as Qt's, and one deadline for all of it.
class XSelection {
public:
    XSelection(const OfferBounds& bounds, int cancelFd)
        : m_deadline(Clock::now() + std::chrono::milliseconds(bounds.deadlineMs)), m_maxBytes(bounds.maxBytes),
          m_cancelFd(cancelFd)
    {
        int screenNumber = 0;
        m_c = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_c))
            return;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_c));
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
            xcb_screen_next(&screens);
        if (screens.rem == 0)
            return;
        m_window = xcb_generate_id(m_c);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, screens.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        m_property = atom("QUORVANE_OFFER");
        m_incr = atom("INCR");
        m_connected = m_property != XCB_NONE && m_incr != XCB_NONE;
    }

    ~XSelection()
    {
        if (m_window != XCB_NONE && !xcb_connection_has_error(m_c))
            xcb_destroy_window(m_c, m_window);
        xcb_disconnect(m_c);
    }

    bool connected() const { return m_connected; }

    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return a;
    }

    bool hasOwner(xcb_atom_t selection)
    {
        xcb_get_selection_owner_reply_t* reply =
            xcb_get_selection_owner_reply(m_c, xcb_get_selection_owner(m_c, selection), nullptr);
        const bool owned = reply && reply->owner != XCB_NONE;
        std::free(reply);
        return owned;
    }

    // The atoms the owner offers; Silent when it does not say in time.
    Outcome targets(xcb_atom_t selection, xcb_timestamp_t time, std::vector<xcb_atom_t>& offered)
    {
        const xcb_atom_t targetsAtom = atom("TARGETS");
        QByteArray bytes;
        const Outcome got = convert(selection, targetsAtom, time, bytes);
        if (got == Outcome::Stalled)
            return Outcome::Silent;
        const auto* atoms = reinterpret_cast<const xcb_atom_t*>(bytes.constData());
        offered.assign(atoms, atoms + bytes.size() / sizeof(xcb_atom_t));
        return got;
    }

    // The selection converted to target, into bytes. An owner that declines
    // leaves bytes empty.
    Outcome convert(xcb_atom_t selection, xcb_atom_t target, xcb_timestamp_t time, QByteArray& bytes)
    {
        bytes.clear();
        xcb_convert_selection(m_c, m_window, selection, target, m_property, time);
        xcb_flush(m_c);
        xcb_atom_t property = XCB_NONE;
        const Outcome notified = waitFor([&](xcb_generic_event_t* e) {
            if ((e->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                return false;
            const auto* n = reinterpret_cast<xcb_selection_notify_event_t*>(e);
            if (n->requestor != m_window || n->selection != selection || n->target != target)
                return false;
            property = n->property;
            return true;
        });
        if (notified != Outcome::Read || property == XCB_NONE)
            return notified;

        xcb_get_property_reply_t* head = getProperty(false, 0, 1);
        if (!head)
            return Outcome::Stalled;
        const bool incremental = head->type == m_incr;
        const std::int64_t total = std::int64_t(xcb_get_property_value_length(head)) + head->bytes_after;
        uint32_t announced = 0;
        if (incremental && xcb_get_property_value_length(head) >= 4)
            std::memcpy(&announced, xcb_get_property_value(head), 4);
        std::free(head);

        if (!incremental) {
            if (total > m_maxBytes)
                return Outcome::TooLarge;
            xcb_get_property_reply_t* all = getProperty(true, 0, uint32_t((total + 3) / 4));
            if (!all)
                return Outcome::Stalled;
            bytes.append(static_cast<const char*>(xcb_get_property_value(all)), xcb_get_property_value_length(all));
            std::free(all);
            return Outcome::Read;
        }
        // The announced size is a lower bound: past the cap, nothing is
        // asked for; the owner waits for a deletion that never comes.
        if (announced > m_maxBytes)
            return Outcome::TooLarge;
        return readPieces(bytes);
    }

private:
    // The pieces of an INCR transfer, each deleted once read, which asks the
    // owner for the next; a piece of zero length ends it.
    Outcome readPieces(QByteArray& bytes)
    {
        Gathered gathered;
        if (!gathered.ok())
            return Outcome::Unreachable;
        const Outcome outcome = gatherPieces(gathered);
        if (outcome == Outcome::Read && !gathered.take(bytes))
            return Outcome::Unreachable;
        return outcome;
    }

    Outcome gatherPieces(Gathered& gathered)
    {
        xcb_delete_property(m_c, m_window, m_property);
        xcb_flush(m_c);
        for (;;) {
            const Outcome arrived = waitFor([&](xcb_generic_event_t* e) {
                if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                    return false;
                const auto* n = reinterpret_cast<xcb_property_notify_event_t*>(e);
                return n->window == m_window && n->atom == m_property && n->state == XCB_PROPERTY_NEW_VALUE;
            });
            if (arrived != Outcome::Read)
                return arrived;
            // No more than what still fits under the cap, and a word more
            // to tell a piece that goes past it.
            const std::int64_t room = m_maxBytes - gathered.size();
            const uint32_t words = uint32_t(std::min<std::int64_t>(room / 4 + 1, std::int64_t(1) << 24));
            xcb_get_property_reply_t* piece = getProperty(true, 0, words);
            if (!piece)
                return Outcome::Stalled;
            const int length = xcb_get_property_value_length(piece);
            const bool beyond = piece->bytes_after > 0 || length > room;
            const bool kept = beyond || gathered.append(xcb_get_property_value(piece), std::size_t(length));
            std::free(piece);
            if (beyond)
                return Outcome::TooLarge;
            if (!kept)
                return Outcome::Unreachable;
            if (length == 0)
                return Outcome::Read;
        }
    }

    xcb_get_property_reply_t* getProperty(bool remove, uint32_t offset, uint32_t words)
    {
        return xcb_get_property_reply(m_c,
                                      xcb_get_property(m_c, remove, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY,
                                                       offset, words),
                                      nullptr);
    }

    // Takes events until one is what matches() wants, the deadline passes
    // (Stalled) or the fetch is cancelled.
    template <typename Match>
    Outcome waitFor(Match matches)
    {
        for (;;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
                const bool wanted = matches(e);
                std::free(e);
                if (wanted)
                    return Outcome::Read;
            }
            if (xcb_connection_has_error(m_c))
                return Outcome::Unreachable;
            const Outcome ready = waitForInput(xcb_get_file_descriptor(m_c), m_deadline, m_cancelFd);
            if (ready != Outcome::Read)
                return ready;
        }
    }

    Clock::time_point m_deadline;
    std::int64_t m_maxBytes;
    int m_cancelFd;
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_property = XCB_NONE;
    xcb_atom_t m_incr = XCB_NONE;
    bool m_connected = false;
};

// Reads one offer: the clipboard's (types asked of its owner) or a drop's
// (types as the drop gave them).
Fetched readX11Offer(const char* selectionName, xcb_timestamp_t time, const QStringList* dropTypes,
                     const OfferBounds& bounds, int cancelFd)
{
    Fetched fetched;
    XSelection x(bounds, cancelFd);
    if (!x.connected()) {
        fetched.outcome = Outcome::Unreachable;
        return fetched;
    }
    const xcb_atom_t selection = x.atom(selectionName);
    if (!x.hasOwner(selection))
        return fetched;

    const std::vector<QByteArray> wanted = wantedTypes();
    std::vector<xcb_atom_t> wantedAtoms;
    for (const QByteArray& name : wanted)
        wantedAtoms.push_back(x.atom(name.constData()));
    std::vector<bool> offered(wanted.size(), false);
    if (dropTypes) {
        for (std::size_t i = 0; i < wanted.size(); ++i)
            offered[i] = dropTypes->contains(QString::fromLatin1(wanted[i]));
    } else {
        std::vector<xcb_atom_t> targets;
        fetched.outcome = x.targets(selection, time, targets);
        if (fetched.outcome != Outcome::Read)
            return fetched;
        for (std::size_t i = 0; i < wanted.size(); ++i)
            offered[i] = std::find(targets.begin(), targets.end(), wantedAtoms[i]) != targets.end();
    }
    return fetchWanted(offered, [&](std::size_t i, QByteArray& bytes) {
        return x.convert(selection, wantedAtoms[i], time, bytes);
    });
}

} // namespace

// ---------------------------------------------------------------------------
// Reading the selection on Wayland over a connection of our own, with the
// data-control protocol where the compositor has it:
//
//   us                                         the compositor
//   get_data_device(seat)                ----> data_offer(offer), offer(type)...,
//                                        <---- selection(offer)
//   receive(offer, type, pipe)           ----> hands the pipe to the owner,
//   read the pipe to its end                   which writes into it
//
// The types come from the compositor; only the pipe waits for the owner, and
// it is read with what is left of the deadline, counted against the cap.

namespace {

class WaylandSelection {
public:
    WaylandSelection(const OfferBounds& bounds, int cancelFd)
        : m_deadline(Clock::now() + std::chrono::milliseconds(bounds.deadlineMs)), m_maxBytes(bounds.maxBytes),
          m_cancelFd(cancelFd)
    {
        m_display = wl_display_connect(nullptr);
        if (!m_display)
            return;
        m_registry = wl_display_get_registry(m_display);
        static const wl_registry_listener registryListener{
            [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
                auto* self = static_cast<WaylandSelection*>(data);
                if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->m_seat) {
                    self->m_seat = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
                } else if (const data_control::Interfaces* found = data_control::byManagerName(interface);
                           found && (!self->m_protocol || found == &data_control::kWlroots)) {
                    if (self->m_manager)
                        wl_proxy_destroy(self->m_manager);
                    self->m_protocol = found;
                    self->m_manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, found->manager, 1));
                }
            },
            [](void*, wl_registry*, uint32_t) {}};
        wl_registry_add_listener(m_registry, &registryListener, this);
        m_available = roundtrip() == Outcome::Read && m_seat && m_manager;
    }

    ~WaylandSelection()
    {
        if (!m_display)
            return;
        for (auto& [offer, types] : m_offers)
            destroy(offer, data_control::DestroyOffer);
        if (m_device)
            destroy(m_device, data_control::DestroyDevice);
        if (m_manager)
            destroy(m_manager, data_control::DestroyManager);
        if (m_seat)
            wl_proxy_destroy(m_seat);
        if (m_registry)
            wl_registry_destroy(m_registry);
        wl_display_flush(m_display);
        wl_display_disconnect(m_display);
    }

    // Whether the compositor lets a client read the selection this way.
    bool available() const { return m_available; }

    // The types of the selection's offer; empty when nothing is selected.
    Outcome types(std::vector<std::string>& types)
    {
        static const data_control::DeviceListener deviceListener{
            [](void* data, wl_proxy*, wl_proxy* offer) {
                auto* self = static_cast<WaylandSelection*>(data);
                self->m_offers[offer];
                static const data_control::OfferListener offerListener{
                    [](void* data, wl_proxy* offer, const char* type) {
                        static_cast<WaylandSelection*>(data)->m_offers[offer].emplace_back(type);
                    }};
                wl_proxy_add_listener(offer, reinterpret_cast<void (**)(void)>(
                                                 const_cast<data_control::OfferListener*>(&offerListener)),
                                      self);
            },
            [](void* data, wl_proxy*, wl_proxy* offer) { static_cast<WaylandSelection*>(data)->m_selection = offer; },
            [](void*, wl_proxy*) {},
            [](void*, wl_proxy*, wl_proxy*) {}};
        m_device = wl_proxy_marshal_flags(m_manager, data_control::GetDataDevice, m_protocol->device,
                                          wl_proxy_get_version(m_manager), 0, nullptr, m_seat);
        wl_proxy_add_listener(m_device,
                              reinterpret_cast<void (**)(void)>(const_cast<data_control::DeviceListener*>(&deviceListener)),
                              this);
        const Outcome got = roundtrip();
        if (got == Outcome::Read && m_selection)
            types = m_offers[m_selection];
        return got;
    }

    // The selection's data of type, read from its pipe to the end.
    Outcome receive(const char* type, QByteArray& bytes)
    {
        bytes.clear();
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            return Outcome::Unreachable;
        wl_proxy_marshal_flags(m_selection, data_control::Receive, nullptr, wl_proxy_get_version(m_selection), 0,
                               type, pipe[1]);
        wl_display_flush(m_display);
        ::close(pipe[1]);
        const Outcome outcome = offers::readPipe(pipe[0], m_deadline, m_maxBytes, m_cancelFd, bytes);
        ::close(pipe[0]);
        return outcome;
    }

private:
    // Sends what is queued and takes the compositor's events until it has
    // answered all of it.
    Outcome roundtrip()
    {
        bool done = false;
        wl_callback* sync = wl_display_sync(m_display);
        static const wl_callback_listener syncListener{
            [](void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }};
        wl_callback_add_listener(sync, &syncListener, &done);
        Outcome outcome = Outcome::Read;
        while (!done) {
            while (wl_display_prepare_read(m_display) != 0)
                wl_display_dispatch_pending(m_display);
            wl_display_flush(m_display);
            outcome = waitForInput(wl_display_get_fd(m_display), m_deadline, m_cancelFd);
            if (outcome != Outcome::Read) {
                wl_display_cancel_read(m_display);
                break;
            }
            if (wl_display_read_events(m_display) != 0 || wl_display_dispatch_pending(m_display) < 0) {
                outcome = Outcome::Unreachable;
                break;
            }
        }
        wl_callback_destroy(sync);
        return outcome;
    }

    void destroy(wl_proxy* proxy, uint32_t opcode)
    {
        wl_proxy_marshal_flags(proxy, opcode, nullptr, wl_proxy_get_version(proxy), WL_MARSHAL_FLAG_DESTROY);
    }

    Clock::time_point m_deadline;
    std::int64_t m_maxBytes;
    int m_cancelFd;
    wl_display* m_display = nullptr;
    wl_registry* m_registry = nullptr;
    wl_proxy* m_seat = nullptr;
    wl_proxy* m_manager = nullptr;
    const data_control::Interfaces* m_protocol = nullptr;
    wl_proxy* m_device = nullptr;
    wl_proxy* m_selection = nullptr;
    std::map<wl_proxy*, std::vector<std::string>> m_offers;
    bool m_available = false;
};

// The clipboard's offer, or Unavailable where the compositor has no
// data-control.
Fetched readWaylandOffer(const OfferBounds& bounds, int cancelFd)
{
    Fetched fetched;
    WaylandSelection w(bounds, cancelFd);
    if (!w.available()) {
        fetched.outcome = Outcome::Unavailable;
        return fetched;
    }
    std::vector<std::string> types;
    fetched.outcome = w.types(types);
    if (fetched.outcome != Outcome::Read)
        return fetched;
    const std::vector<QByteArray> wanted = wantedTypes();
    std::vector<bool> offered(wanted.size(), false);
    for (std::size_t i = 0; i < wanted.size(); ++i)
        offered[i] = std::find(types.begin(), types.end(), wanted[i].toStdString()) != types.end();
    return fetchWanted(offered,
                       [&](std::size_t i, QByteArray& bytes) { return w.receive(wanted[i].constData(), bytes); });
}

} // namespace


// ---------------------------------------------------------------------------
// The worker thread.

class OfferFetchRun {
public:
    template <typename Work>
    explicit OfferFetchRun(Work work) : m_cancel(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
        m_thread = std::thread([this, work] { work(m_cancel); });
    }
    ~OfferFetchRun()
    {
        const uint64_t one = 1;
        if (::write(m_cancel, &one, sizeof one) < 0) {
            // The thread then ends at the deadline.
        }
        m_thread.join();
        ::close(m_cancel);
    }

private:
    int m_cancel;
    std::thread m_thread;
};

OfferChannel defaultOfferChannel()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return OfferChannel::X11;
    if (platform.startsWith(QLatin1String("wayland")))
        return OfferChannel::Wayland;
    return OfferChannel::Qt;
}

OfferFetch::OfferFetch(QObject* parent) : OfferFetch(defaultOfferChannel(), OfferBounds{}, parent) {}

OfferFetch::OfferFetch(OfferChannel channel, OfferBounds bounds, QObject* parent)
    : QObject(parent), m_channel(channel), m_bounds(bounds)
{
    if (m_channel == OfferChannel::Wayland) {
        m_wayland = WaylandDataDevice::forApplication();
        if (m_wayland)
            connect(m_wayland.get(), &WaylandDataDevice::dropped, this, [this](const Fetched& fetched) {
                emit dropped(offerOf(fetched, OfferSource::Drop, m_bounds));
            });
        return;
    }
    // A drop's data is asked for with the time stamp of its drop message,
    // which Qt does not hand on: it is read off the message on its way in.
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = gui ? gui->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (m_channel != OfferChannel::X11 || !x11)
        return;
    xcb_connection_t* c = x11->connection();
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 8, "XdndDrop"), nullptr);
    m_dropAtom = reply ? reply->atom : 0;
    std::free(reply);
    if (m_dropAtom)
        gui->installNativeEventFilter(this);
}

OfferFetch::~OfferFetch()
{
    if (m_dropAtom && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    cancel();
}

bool OfferFetch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
        const auto* m = static_cast<const xcb_client_message_event_t*>(message);
        if (m->type == m_dropAtom && m->format == 32)
            m_dropTime = m->data.data32[2];
    }
    return false;
}

PictureOffer OfferFetch::capped(PictureOffer offer, OfferSource source) const
{
    if (offer.kind == OfferKind::Data && offer.bytes.size() > m_bounds.maxBytes)
        return refusedOffer(reasonFor(Outcome::TooLarge, source, m_bounds));
    return offer;
}

PictureOffer OfferFetch::takeDrop(const QMimeData& data, bool fromThisProcess)
{
    if (m_wayland && !fromThisProcess && !m_inDrop) {
        m_inDrop = true;
        Fetched taken;
        QEventLoop wait;
        m_wayland->readDrop(data.formats(), m_bounds, [&taken, &wait](const Fetched& fetched) {
            taken = fetched;
            wait.quit();
        });
        wait.exec();
        m_inDrop = false;
        if (taken.outcome != Outcome::Unavailable)
            return offerOf(taken, OfferSource::Drop, m_bounds);
        // Our device did not see this drag (kwin gives it to Qt's alone).
    }
    if (m_channel != OfferChannel::X11 || fromThisProcess || m_dropTime == 0)
        return throughQt(data, OfferSource::Drop);
    // A drop that comes while one is read is a program sending drops of its
    // own accord, not a person dragging.
    if (m_inDrop)
        return refusedOffer(Text::tr("What was dropped is not a picture."));
    m_inDrop = true;
    PictureOffer taken;
    QEventLoop wait;
    const QMetaObject::Connection c = connect(this, &OfferFetch::fetched, &wait, [&](const PictureOffer& offer) {
        taken = offer;
        wait.quit();
    });
    fetchDrop(data.formats(), m_dropTime);
    wait.exec();
    disconnect(c);
    m_inDrop = false;
    return taken;
}

void OfferFetch::fetchClipboard()
{
    cancel();
    if (m_wayland) {
        m_running = true;
        m_cancel = std::make_shared<offers::Cancel>();
        const QPointer<OfferFetch> self(this);
        const unsigned generation = m_generation;
        return m_wayland->readSelection(m_bounds, m_cancel, [self, generation](const Fetched& fetched) {
            if (self && generation == self->m_generation)
                self->deliver(fetched.outcome == Outcome::Unavailable
                                  ? self->clipboardThroughQt()
                                  : offerOf(fetched, OfferSource::Clipboard, self->m_bounds));
        });
    }
    if (m_channel != OfferChannel::Qt)
        return readOnWorker(OfferSource::Clipboard, {}, XCB_CURRENT_TIME);
    m_running = true;
    const unsigned generation = m_generation;
    QMetaObject::invokeMethod(
        this,
        [this, generation, offer = clipboardThroughQt()] {
            if (generation == m_generation)
                deliver(offer);
        },
        Qt::QueuedConnection);
}

PictureOffer OfferFetch::clipboardThroughQt() const
{
    const QMimeData none;
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    return throughQt(clipboard ? *clipboard : none, OfferSource::Clipboard);
}

PictureOffer OfferFetch::throughQt(const QMimeData& offer, OfferSource source) const
{
    // offeredPicture() asks for the uri list and one picture type at most.
    const Clock::time_point start = Clock::now();
    const PictureOffer picture = capped(offeredPicture(offer, source), source);
    // Qt's Wayland reading gives up on a piece after 1 s without a byte and
    // hands back nothing: nothing after that long, of a type the owner
    // named, is the owner's silence, not an empty offer.
    constexpr auto qtPieceWait = std::chrono::milliseconds(1000);
    const std::vector<QByteArray> wanted = wantedTypes();
    const bool named = std::any_of(wanted.begin(), wanted.end(),
                                   [&](const QByteArray& type) { return offer.hasFormat(QString::fromLatin1(type)); });
    const bool nothing = picture.kind == OfferKind::Refused || (picture.kind == OfferKind::Data && picture.bytes.isEmpty());
    if (m_channel == OfferChannel::Wayland && nothing && named &&
        Clock::now() - start >= qtPieceWait - std::chrono::milliseconds(100))
        return refusedOffer(reasonFor(Outcome::Silent, source, OfferBounds{1000, m_bounds.maxBytes}));
    return picture;
}

void OfferFetch::fetchDrop(const QStringList& types, quint32 time)
{
    cancel();
    readOnWorker(OfferSource::Drop, types, time);
}

void OfferFetch::readOnWorker(OfferSource source, const QStringList& types, quint32 time)
{
    const OfferBounds bounds = m_bounds;
    const unsigned generation = m_generation;
    const bool wayland = m_channel == OfferChannel::Wayland;
    m_running = true;
    m_run = std::make_unique<OfferFetchRun>([this, bounds, generation, source, types, time, wayland](int cancelFd) {
        const bool drop = source == OfferSource::Drop;
        const Fetched fetched =
            wayland ? readWaylandOffer(bounds, cancelFd)
                    : readX11Offer(drop ? "XdndSelection" : "CLIPBOARD", time, drop ? &types : nullptr, bounds, cancelFd);
        if (fetched.outcome == Outcome::Cancelled)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, generation, fetched, bounds, source] {
                if (generation != m_generation)
                    return;
                // Where the compositor keeps the selection to itself, Qt
                // reads it, here.
                deliver(fetched.outcome == Outcome::Unavailable ? clipboardThroughQt()
                                                                : offerOf(fetched, source, bounds));
            },
            Qt::QueuedConnection);
    });
}

void OfferFetch::deliver(const PictureOffer& offer)
{
    ++m_generation;
    m_running = false;
    m_run.reset();
    emit fetched(offer);
}

void OfferFetch::cancel()
{
    if (m_cancel) {
        m_cancel->trigger();
        m_cancel.reset();
    }
    ++m_generation;
    m_running = false;
    m_run.reset();
}

bool OfferFetch::isRunning() const
{
    return m_running;
}

} // namespace platform
