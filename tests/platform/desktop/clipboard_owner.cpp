// An X11 program that takes the clipboard and answers for it as told, well or
// badly, for the tests of the paste:
//
//   clipboard-owner silent          answers no request at all
//   clipboard-owner stalled         offers image/png, never sends it
//   clipboard-owner huge MB         offers image/png in pieces (INCR), says
//                                   MB megabytes and sends them, zeros
//   clipboard-owner liar MB         the same, but says it has 4 KB
//   clipboard-owner trickle         says it has 4 KB, sends one piece, then
//                                   stops
//   clipboard-owner whole MB        offers image/png and sends MB megabytes
//                                   of zeros in one property, no INCR (built
//                                   by appends, past the size of a request)
//   clipboard-owner file TYPE PATH  serves the file's bytes as TYPE, in one
//                                   piece, or in pieces when it is large
//
// It prints "ready" once it holds the clipboard, and ends when another
// program takes it or it is ended.
//
//   clipboard-owner --drop WINDOW X Y MODE...
//
// holds the selection of a drag instead (XdndSelection) and drops what MODE
// offers on WINDOW at the screen's point X Y, proposing a move, as a file
// manager does on Shift-drag. It prints "refused" when the window does not
// take the drop, or "finished accepted A action NAME" when the window says it
// is done, and ends.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

xcb_connection_t* c;

xcb_atom_t atom(const char* name)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_NONE;
    std::free(r);
    return a;
}

enum class Mode { Silent, Stalled, Huge, Liar, Trickle, Whole, File };

constexpr uint32_t kPiece = 256 * 1024;
constexpr uint32_t kOnePiece = 1024 * 1024; // files up to this go whole

// One transfer in pieces, to one requestor's property.
struct Transfer {
    xcb_window_t requestor;
    xcb_atom_t property;
    xcb_atom_t type;
    uint64_t left;  // bytes still to send
    uint64_t sent = 0;
    bool done = false;
};

} // namespace

int main(int argc, char** argv)
{
    xcb_window_t dropOn = XCB_NONE;
    int16_t dropX = 0, dropY = 0;
    if (argc >= 5 && std::string(argv[1]) == "--drop") {
        dropOn = xcb_window_t(std::strtoul(argv[2], nullptr, 0));
        dropX = int16_t(std::atoi(argv[3]));
        dropY = int16_t(std::atoi(argv[4]));
        argc -= 4;
        argv += 4;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: clipboard-owner [--drop WINDOW X Y] silent|stalled|huge MB|liar MB|trickle|whole MB|file TYPE PATH\n");
        return 2;
    }
    const std::string m = argv[1];
    Mode mode;
    uint64_t size = 0;
    std::string fileType;
    std::vector<char> file;
    if (m == "silent") {
        mode = Mode::Silent;
    } else if (m == "stalled") {
        mode = Mode::Stalled;
    } else if ((m == "huge" || m == "liar" || m == "whole") && argc == 3) {
        mode = m == "huge" ? Mode::Huge : m == "liar" ? Mode::Liar : Mode::Whole;
        size = std::strtoull(argv[2], nullptr, 10) << 20;
    } else if (m == "trickle") {
        mode = Mode::Trickle;
        size = 4096;
    } else if (m == "file" && argc == 4) {
        mode = Mode::File;
        fileType = argv[2];
        std::ifstream in(argv[3], std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), {});
        if (!in.good() && !in.eof()) {
            std::perror(argv[3]);
            return 2;
        }
    } else {
        std::fprintf(stderr, "clipboard-owner: unknown mode %s\n", argv[1]);
        return 2;
    }

    int screenNumber = 0;
    c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "clipboard-owner: cannot connect to the X server\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t clipboard = atom(dropOn ? "XdndSelection" : "CLIPBOARD");
    const xcb_atom_t targets = atom("TARGETS");
    const xcb_atom_t incr = atom("INCR");
    const xcb_atom_t offered = atom(mode == Mode::File ? fileType.c_str() : "image/png");

    // A time stamp for the ownership, from a property change of our own. The
    // server ignores a claim older than the selection's last change, which
    // the end of an earlier owner can set after our stamp was taken: then a
    // fresh stamp is tried, a few times.
    const uint32_t propertyEvents = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &propertyEvents);
    xcb_timestamp_t now = XCB_CURRENT_TIME;
    xcb_get_selection_owner_reply_t* owner = nullptr;
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (attempt > 0)
            usleep(50 * 1000);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom("WM_NAME"), XCB_ATOM_STRING, 8, 15,
                            "clipboard-owner");
        xcb_flush(c);
        while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
            const bool stamp = (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
            if (stamp)
                now = reinterpret_cast<xcb_property_notify_event_t*>(e)->time;
            std::free(e);
            if (stamp)
                break;
        }
        xcb_set_selection_owner(c, window, clipboard, now);
        std::free(owner);
        owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr);
        if (owner && owner->owner == window)
            break;
    }
    if (!owner || owner->owner != window) {
        std::fprintf(stderr, "clipboard-owner: could not take the clipboard\n");
        return 1;
    }
    std::free(owner);
    std::printf("ready\n");
    std::fflush(stdout);

    // The drag: enter with the one type offered, a position proposing a
    // move; the drop follows the window's status.
    const xcb_atom_t xdndStatus = atom("XdndStatus");
    const xcb_atom_t xdndFinished = atom("XdndFinished");
    auto sendXdnd = [&](const char* name, uint32_t d1, uint32_t d2, uint32_t d3, uint32_t d4) {
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = dropOn;
        m.type = atom(name);
        m.data.data32[0] = window;
        m.data.data32[1] = d1;
        m.data.data32[2] = d2;
        m.data.data32[3] = d3;
        m.data.data32[4] = d4;
        xcb_send_event(c, 0, dropOn, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
        xcb_flush(c);
    };
    if (dropOn) {
        // Copy or move, as a file manager offers.
        const xcb_atom_t actions[] = {atom("XdndActionCopy"), atom("XdndActionMove")};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom("XdndActionList"), XCB_ATOM_ATOM, 32, 2, actions);
        sendXdnd("XdndEnter", 5u << 24, offered, XCB_NONE, XCB_NONE);
        sendXdnd("XdndPosition", 0, uint32_t(dropX) << 16 | uint16_t(dropY), now, atom("XdndActionMove"));
    }
    auto atomName = [&](xcb_atom_t a) {
        xcb_get_atom_name_reply_t* r = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr);
        std::string name = r ? std::string(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r)) : "None";
        std::free(r);
        return name;
    };
    bool dropped = false;

    std::vector<char> zeros(kPiece, 0);
    std::map<xcb_window_t, Transfer> transfers;

    // Sends the next piece of t, or the empty piece that ends it.
    auto sendPiece = [&](Transfer& t) {
        const uint32_t n = uint32_t(std::min<uint64_t>(t.left, kPiece));
        const char* from = mode == Mode::File ? file.data() + t.sent : zeros.data();
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, t.requestor, t.property, t.type, 8, n, from);
        t.left -= n;
        t.sent += n;
        t.done = n == 0;
    };

    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        const uint8_t type = e->response_type & 0x7f;
        if (type == XCB_SELECTION_CLEAR) {
            std::free(e);
            return 0;
        }
        if (type == XCB_CLIENT_MESSAGE && dropOn) {
            const auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
            if (m->type == xdndStatus && !dropped) {
                dropped = true;
                if (!(m->data.data32[1] & 1)) {
                    sendXdnd("XdndLeave", 0, 0, 0, 0);
                    std::printf("refused\n");
                    return 0;
                }
                sendXdnd("XdndDrop", 0, now, 0, 0);
            } else if (m->type == xdndFinished) {
                std::printf("finished accepted %u action %s\n", m->data.data32[1] & 1,
                            atomName(m->data.data32[2]).c_str());
                return 0;
            }
        }
        if (type == XCB_SELECTION_REQUEST && mode != Mode::Silent) {
            const auto* r = reinterpret_cast<xcb_selection_request_event_t*>(e);
            xcb_selection_notify_event_t n{};
            n.response_type = XCB_SELECTION_NOTIFY;
            n.time = r->time;
            n.requestor = r->requestor;
            n.selection = r->selection;
            n.target = r->target;
            n.property = r->property ? r->property : r->target;
            bool answer = true;
            if (r->target == targets) {
                const xcb_atom_t list[] = {targets, offered};
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, r->requestor, n.property, XCB_ATOM_ATOM, 32, 2, list);
            } else if (r->target == offered && mode == Mode::Stalled) {
                answer = false;
            } else if (r->target == offered && mode == Mode::Whole) {
                // As much a request as the server takes (BIG-REQUESTS), less
                // the request's own header: each append copies the whole
                // property on the server, so the fewer the faster.
                const uint64_t most = uint64_t(xcb_get_maximum_request_length(c)) * 4 - 64;
                const std::vector<char> block(std::min(size, most), 0);
                for (uint64_t put = 0; put < size; put += block.size()) {
                    const uint32_t length = uint32_t(std::min<uint64_t>(size - put, block.size()));
                    xcb_change_property(c, put == 0 ? XCB_PROP_MODE_REPLACE : XCB_PROP_MODE_APPEND, r->requestor,
                                        n.property, offered, 8, length, block.data());
                }
            } else if (r->target == offered && mode == Mode::File && file.size() <= kOnePiece) {
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, r->requestor, n.property, offered, 8, file.size(),
                                    file.data());
            } else if (r->target == offered) {
                Transfer t{r->requestor, n.property, offered, mode == Mode::File ? file.size() : size};
                const uint32_t announced = mode == Mode::Huge ? uint32_t(std::min<uint64_t>(size, UINT32_MAX))
                                           : mode == Mode::File ? uint32_t(file.size())
                                                                : 4096;
                const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(c, r->requestor, XCB_CW_EVENT_MASK, &events);
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, r->requestor, n.property, incr, 32, 1, &announced);
                transfers[r->requestor] = t;
            } else {
                n.property = XCB_NONE;
            }
            if (answer)
                xcb_send_event(c, 0, r->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&n));
            xcb_flush(c);
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
            auto it = transfers.find(p->window);
            if (it != transfers.end() && p->atom == it->second.property && p->state == XCB_PROPERTY_DELETE) {
                Transfer& t = it->second;
                // A trickle sends its first piece and nothing after.
                if (!(mode == Mode::Trickle && t.sent > 0) && !t.done)
                    sendPiece(t);
                if (t.done)
                    transfers.erase(it);
                xcb_flush(c);
            }
        }
        std::free(e);
    }
    return 0;
}
