#include "platform/desktop/x11_selection.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <xcb/xcb.h>

namespace platform::offers {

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
        : m_limits(bounds, cancelFd)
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
        const Waited notified = waitFor([&](xcb_generic_event_t* e) {
            if ((e->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                return false;
            const auto* n = reinterpret_cast<xcb_selection_notify_event_t*>(e);
            if (n->requestor != m_window || n->selection != selection || n->target != target)
                return false;
            property = n->property;
            return true;
        });
        if (notified != Waited::Arrived)
            return endedBy(notified);
        if (property == XCB_NONE)
            return Outcome::Complete; // declined: nothing of this type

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
            if (total > m_limits.maxBytes)
                return Outcome::TooLarge;
            xcb_get_property_reply_t* all = getProperty(true, 0, uint32_t((total + 3) / 4));
            if (!all)
                return Outcome::Stalled;
            bytes.append(static_cast<const char*>(xcb_get_property_value(all)), xcb_get_property_value_length(all));
            std::free(all);
            return Outcome::Complete;
        }
        // The announced size is a lower bound: past the cap, nothing is
        // asked for; the owner waits for a deletion that never comes.
        if (announced > m_limits.maxBytes)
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
        if (outcome == Outcome::Complete && !gathered.take(bytes))
            return Outcome::Unreachable;
        return outcome;
    }

    Outcome gatherPieces(Gathered& gathered)
    {
        xcb_delete_property(m_c, m_window, m_property);
        xcb_flush(m_c);
        for (;;) {
            const Waited arrived = waitFor([&](xcb_generic_event_t* e) {
                if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                    return false;
                const auto* n = reinterpret_cast<xcb_property_notify_event_t*>(e);
                return n->window == m_window && n->atom == m_property && n->state == XCB_PROPERTY_NEW_VALUE;
            });
            if (arrived != Waited::Arrived)
                return endedBy(arrived);
            // No more than what still fits under the cap, and a word more
            // to tell a piece that goes past it.
            const std::int64_t room = m_limits.maxBytes - gathered.size();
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
                return Outcome::Complete;
        }
    }

    xcb_get_property_reply_t* getProperty(bool remove, uint32_t offset, uint32_t words)
    {
        return xcb_get_property_reply(m_c,
                                      xcb_get_property(m_c, remove, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY,
                                                       offset, words),
                                      nullptr);
    }

    // Takes events until one is what matches() wants (Arrived), the deadline
    // passes or the fetch is cancelled.
    template <typename Match>
    Waited waitFor(Match matches)
    {
        for (;;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
                const bool wanted = matches(e);
                std::free(e);
                if (wanted)
                    return Waited::Arrived;
            }
            if (xcb_connection_has_error(m_c))
                return Waited::Failed;
            const Waited ready = waitForInput(xcb_get_file_descriptor(m_c), m_limits.deadline, m_limits.cancelFd);
            if (ready != Waited::Arrived)
                return ready;
        }
    }

    ReadingLimits m_limits;
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_property = XCB_NONE;
    xcb_atom_t m_incr = XCB_NONE;
    bool m_connected = false;
};

} // namespace

Fetched readX11Selection(const char* selectionName, std::uint32_t time, const QStringList* dropTypes,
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
        if (fetched.outcome != Outcome::Complete)
            return fetched;
        for (std::size_t i = 0; i < wanted.size(); ++i)
            offered[i] = std::find(targets.begin(), targets.end(), wantedAtoms[i]) != targets.end();
    }
    return fetchWanted(offered, [&](std::size_t i, QByteArray& bytes) {
        return x.convert(selection, wantedAtoms[i], time, bytes);
    });
}

} // namespace platform::offers
