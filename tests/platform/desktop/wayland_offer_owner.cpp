// A Wayland program with a window of its own that offers data as an ordinary
// client does, through the core data device, and answers for it as told, for
// the tests of paste and drop on compositors without data-control:
//
//   wayland-offer-owner clipboard|drag never           takes each pipe and
//                                                      never writes into it
//   wayland-offer-owner clipboard|drag trickle         writes 4 bytes a second
//   wayland-offer-owner clipboard|drag huge MB         writes MB megabytes
//   wayland-offer-owner clipboard|drag file TYPE PATH  writes the file as TYPE
//
// Its window is a 96 x 96 square of magenta (255, 0, 255), so a test finds it
// on a screenshot. "clipboard" takes the clipboard once the window has the
// keyboard and prints "ready"; "drag" prints "ready" once the window is shown,
// starts a drag (offering a copy or a move) when a button is pressed on it,
// and prints "dragging", and "target" when the window under the pointer
// takes the offer. The offer is image/png unless a file gives its type.
// It ends when it is ended, or when another program takes the clipboard.
#include "xdg-shell-client-protocol.h"

#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Decides which input event makes the offer: the keyboard's enter for Clipboard, a button press
// for Drag.
enum class Role { Clipboard, Drag };
// Never and Trickle are alike in send, which just stores the pipe; the loop in main tells them
// apart. Huge and File are answered in full inside send.
enum class Mode { Never, Trickle, Huge, File };

constexpr int kSide = 96;
// The buffer is XRGB8888, so the top byte is ignored and the colour is opaque either way.
constexpr uint32_t kMagenta = 0xffff00ff; // ARGB

// The state shared by main and the listeners, which get its address as user data. It all runs on
// one thread, inside dispatches, so it needs no lock, but it has to outlive the display's last
// event.
struct Owner {
    Role role = Role::Clipboard;
    Mode mode = Mode::Never;
    unsigned long long size = 0;
    std::string type = "image/png";
    std::vector<char> file;
    // Open write ends. Closing one would give its reader the end of the data, so they stay here
    // until the reader has gone or the program ends.
    std::vector<int> held; // pipes taken, written slowly or never

    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* shell = nullptr;
    wl_seat* seat = nullptr;
    wl_data_device_manager* manager = nullptr;
    wl_data_device* device = nullptr;
    wl_surface* surface = nullptr;
    wl_buffer* buffer = nullptr;
    // Set at the first configure, once the buffer is committed; later configures are then just
    // acknowledged.
    bool shown = false;
    bool offered = false; // the clipboard taken
    // Ends main's loop, at its next test: set when the clipboard is lost or the window is closed.
    bool done = false;
};

// Flushed at once, because stdout into a pipe is buffered in blocks and a waiting test would not
// see the line.
void say(const char* what)
{
    std::printf("%s\n", what);
    std::fflush(stdout);
}

// Writes all of it, or until the reader has gone. The pipe may come
// nonblocking (mutter hands on one of its own).
bool writeAll(int fd, const char* from, unsigned long long length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, from, std::min<unsigned long long>(length, 1 << 20));
        if (n < 0 && errno == EINTR)
            continue;
        // A full nonblocking pipe is not an error. Sleeping in poll until there is room spares a
        // busy loop; when the reader closes instead, poll wakes too and the next write fails,
        // which ends the function.
        if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, -1);
            continue;
        }
        if (n <= 0)
            return false; // the reader has gone
        from += n;
        length -= static_cast<unsigned long long>(n);
    }
    return true;
}

// Runs inside a dispatch and owns the descriptor it is given. With Huge or File it returns only
// when all is written or the reader has gone, so no other event is handled meanwhile.
void send(void* data, wl_data_source*, const char*, int32_t fd)
{
    auto* o = static_cast<Owner*>(data);
    switch (o->mode) {
    case Mode::Never:
    case Mode::Trickle:
        o->held.push_back(fd);
        return;
    case Mode::Huge: {
        const std::vector<char> zeros(1 << 20, 0);
        for (unsigned long long left = o->size; left > 0;) {
            const unsigned long long n = std::min<unsigned long long>(left, zeros.size());
            // False means the reader has gone, so the rest is dropped and the pipe closed.
            if (!writeAll(fd, zeros.data(), n))
                break;
            left -= n;
        }
        break;
    }
    case Mode::File:
        writeAll(fd, o->file.data(), o->file.size());
        break;
    }
    ::close(fd);
}

// Makes a source with its listener and its one type, but doesn't put it to use: the caller sets it
// as the selection or starts a drag with it. The source is destroyed by its own cancelled or
// finished event, so callers must not destroy it.
wl_data_source* offer(Owner* o)
{
    static const wl_data_source_listener sourceListener{
        [](void*, wl_data_source*, const char* type) {
            // A null type says that the target under the pointer accepts none of the offer, so it
            // prints nothing.
            if (type)
                say("target");
        },
        send,
        [](void* data, wl_data_source* source) {
            auto* o = static_cast<Owner*>(data);
            // The same event means two things: for the clipboard that the selection was replaced,
            // which ends the program, and for a drag that it came to nothing, after which another
            // press may start a new one.
            if (o->role == Role::Clipboard)
                o->done = true; // another program has the clipboard
            else
                say("cancelled");
            wl_data_source_destroy(source);
        },
        [](void*, wl_data_source*) { say("dropped"); },
        [](void*, wl_data_source* source) {
            // Comes after the drop, when the target has taken what it wants; until then the source
            // must live, as it may still be asked to send.
            say("finished");
            wl_data_source_destroy(source);
        },
        [](void*, wl_data_source*, uint32_t) {},
    };
    wl_data_source* source = wl_data_device_manager_create_data_source(o->manager);
    wl_data_source_add_listener(source, &sourceListener, o);
    wl_data_source_offer(source, o->type.c_str());
    return source;
}

// Builds the window's picture in shared memory, or gives null when that memory can't be made or
// mapped.
wl_buffer* magentaBuffer(wl_shm* shm)
{
    // Four bytes a pixel: 96 * 4 = 384 bytes a row, and 384 * 96 = 36864 bytes in all.
    const int stride = kSide * 4;
    const int size = stride * kSide;
    const int fd = ::memfd_create("owner", MFD_CLOEXEC);
    if (fd < 0 || ::ftruncate(fd, size) != 0)
        return nullptr;
    void* pixels = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED)
        return nullptr;
    // Counts in pixels, not bytes: 96 * 96 = 9216 words. The mapping can go right after, since the
    // descriptor keeps the memory and its contents.
    std::fill_n(static_cast<uint32_t*>(pixels), kSide * kSide, kMagenta);
    ::munmap(pixels, size);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, kSide, kSide, stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive on the compositor's side, so neither the pool nor
    // our descriptor is needed any longer.
    wl_shm_pool_destroy(pool);
    ::close(fd);
    return buffer;
}

// Two events matter here. The keymap comes with a descriptor that is ours to close, though the map
// is not used; the enter event brings the serial that taking the clipboard needs.
const wl_keyboard_listener keyboardListener{
    [](void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) { ::close(fd); },
    [](void* data, wl_keyboard*, uint32_t serial, wl_surface*, wl_array*) {
        auto* o = static_cast<Owner*>(data);
        // The keyboard can enter the window many times; without offered, each return would take
        // the clipboard anew.
        if (o->role != Role::Clipboard || o->offered)
            return;
        // The core protocol wants the serial of an input event here, which is why the clipboard
        // has to wait until the window has the keyboard.
        wl_data_device_set_selection(o->device, offer(o), serial);
        o->offered = true;
    },
    [](void*, wl_keyboard*, uint32_t, wl_surface*) {},
    [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {},
    [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
    [](void*, wl_keyboard*, int32_t, int32_t) {},
};

const wl_pointer_listener pointerListener{
    [](void*, wl_pointer*, uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t) {},
    [](void*, wl_pointer*, uint32_t, wl_surface*) {},
    [](void*, wl_pointer*, uint32_t, wl_fixed_t, wl_fixed_t) {},
    [](void* data, wl_pointer*, uint32_t serial, uint32_t, uint32_t, uint32_t state) {
        auto* o = static_cast<Owner*>(data);
        // The release comes through the same event, so without the test of the state it would
        // start a drag too.
        if (o->role != Role::Drag || state != WL_POINTER_BUTTON_STATE_PRESSED)
            return;
        wl_data_source* source = offer(o);
        // The actions have to be set before the drag starts; the protocol allows neither a later
        // nor a second call.
        wl_data_source_set_actions(source,
                                   WL_DATA_DEVICE_MANAGER_DND_ACTION_COPY | WL_DATA_DEVICE_MANAGER_DND_ACTION_MOVE);
        // The serial is that of the press, which ties the drag to the button still held. The null
        // is the icon: nothing is drawn at the pointer.
        wl_data_device_start_drag(o->device, source, o->surface, nullptr, serial);
        say("dragging");
    },
    [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {},
    [](void*, wl_pointer*) {},
    [](void*, wl_pointer*, uint32_t) {},
    [](void*, wl_pointer*, uint32_t, uint32_t) {},
    [](void*, wl_pointer*, uint32_t, int32_t) {},
    [](void*, wl_pointer*, uint32_t, int32_t) {},
#ifdef WL_POINTER_AXIS_RELATIVE_DIRECTION_SINCE_VERSION // libwayland 1.23 on
    [](void*, wl_pointer*, uint32_t, uint32_t) {},
#endif
};

const wl_seat_listener seatListener{
    [](void* data, wl_seat* seat, uint32_t capabilities) {
        // Capabilities are sent again whenever they change, so these keep a second keyboard or
        // pointer object, with its doubled events, from being made.
        static bool keyboard = false, pointer = false;
        if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !keyboard) {
            keyboard = true;
            wl_keyboard_add_listener(wl_seat_get_keyboard(seat), &keyboardListener, data);
        }
        if ((capabilities & WL_SEAT_CAPABILITY_POINTER) && !pointer) {
            pointer = true;
            wl_pointer_add_listener(wl_seat_get_pointer(seat), &pointerListener, data);
        }
    },
    [](void*, wl_seat*, const char*) {},
};

} // namespace

int main(int argc, char** argv)
{
    Owner o;
    const std::string role = argc >= 2 ? argv[1] : "";
    const std::string mode = argc >= 3 ? argv[2] : "";
    bool usage = role != "clipboard" && role != "drag";
    // Any other word falls to Clipboard here, but usage is already true then and main returns
    // before the role is used.
    o.role = role == "drag" ? Role::Drag : Role::Clipboard;
    if (mode == "never" && argc == 3) {
        o.mode = Mode::Never;
    } else if (mode == "trickle" && argc == 3) {
        o.mode = Mode::Trickle;
    } else if (mode == "huge" && argc == 4) {
        o.mode = Mode::Huge;
        // Megabytes to bytes: "2" gives 2097152.
        o.size = std::strtoull(argv[3], nullptr, 10) << 20;
    } else if (mode == "file" && argc == 5) {
        o.mode = Mode::File;
        o.type = argv[3];
        std::ifstream in(argv[4], std::ios::binary);
        o.file.assign(std::istreambuf_iterator<char>(in), {});
    } else {
        usage = true;
    }
    if (usage) {
        std::fprintf(stderr, "usage: wayland-offer-owner clipboard|drag never|trickle|huge MB|file TYPE PATH\n");
        return 2;
    }
    // Without this, writing to a pipe whose reader has closed would end the program before
    // writeAll could return false.
    std::signal(SIGPIPE, SIG_IGN);

    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "wayland-offer-owner: no Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    static const wl_registry_listener registryListener{
        [](void* data, wl_registry* r, uint32_t name, const char* interface, uint32_t version) {
            // Keeps the globals as they are announced, the first seat only. The seat and the data
            // device manager are bound at no more than the version announced, capped at 5 and 3,
            // the newest whose events the program counts on.
            auto* o = static_cast<Owner*>(data);
            const std::string i = interface;
            if (i == wl_compositor_interface.name)
                o->compositor = static_cast<wl_compositor*>(wl_registry_bind(r, name, &wl_compositor_interface, 4));
            else if (i == wl_shm_interface.name)
                o->shm = static_cast<wl_shm*>(wl_registry_bind(r, name, &wl_shm_interface, 1));
            else if (i == xdg_wm_base_interface.name)
                o->shell = static_cast<xdg_wm_base*>(wl_registry_bind(r, name, &xdg_wm_base_interface, 1));
            else if (i == wl_seat_interface.name && !o->seat)
                o->seat = static_cast<wl_seat*>(wl_registry_bind(r, name, &wl_seat_interface, std::min(version, 5u)));
            else if (i == wl_data_device_manager_interface.name)
                o->manager = static_cast<wl_data_device_manager*>(
                    wl_registry_bind(r, name, &wl_data_device_manager_interface, std::min(version, 3u)));
        },
        [](void*, wl_registry*, uint32_t) {}};
    wl_registry_add_listener(registry, &registryListener, &o);
    wl_display_roundtrip(display);
    // A global the compositor doesn't have was never announced, so its pointer is still null after
    // the round trip.
    if (!o.compositor || !o.shm || !o.shell || !o.seat || !o.manager) {
        std::fprintf(stderr, "wayland-offer-owner: the compositor lacks a seat, xdg-shell or a data device\n");
        return 1;
    }
    // A compositor may take a client that leaves its pings unanswered for a hung one.
    static const xdg_wm_base_listener shellListener{
        [](void*, xdg_wm_base* shell, uint32_t serial) { xdg_wm_base_pong(shell, serial); }};
    xdg_wm_base_add_listener(o.shell, &shellListener, nullptr);
    wl_seat_add_listener(o.seat, &seatListener, &o);
    o.device = wl_data_device_manager_get_data_device(o.manager, o.seat);
    o.buffer = magentaBuffer(o.shm);

    o.surface = wl_compositor_create_surface(o.compositor);
    xdg_surface* shellSurface = xdg_wm_base_get_xdg_surface(o.shell, o.surface);
    static const xdg_surface_listener surfaceListener{[](void* data, xdg_surface* s, uint32_t serial) {
        auto* o = static_cast<Owner*>(data);
        // The acknowledgement has to come before the commit that answers the configure. No buffer
        // may be attached before the first configure, so the picture is attached here and not in
        // main.
        xdg_surface_ack_configure(s, serial);
        if (o->shown)
            return;
        wl_surface_attach(o->surface, o->buffer, 0, 0);
        wl_surface_damage(o->surface, 0, 0, kSide, kSide);
        wl_surface_commit(o->surface);
        o->shown = true;
    }};
    xdg_surface_add_listener(shellSurface, &surfaceListener, &o);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(shellSurface);
    static const xdg_toplevel_listener toplevelListener{
        [](void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {},
        [](void* data, xdg_toplevel*) { static_cast<Owner*>(data)->done = true; },
        [](void*, xdg_toplevel*, int32_t, int32_t) {},
        [](void*, xdg_toplevel*, wl_array*) {}};
    xdg_toplevel_add_listener(toplevel, &toplevelListener, &o);
    xdg_toplevel_set_title(toplevel, "wayland-offer-owner");
    // A commit without a buffer: it asks the compositor for the first configure, and without it
    // the window would never appear.
    wl_surface_commit(o.surface);

    const int fd = wl_display_get_fd(display);
    bool announced = false;
    // Starts at the present, so the first pass of the loop is already due.
    auto nextTrickle = std::chrono::steady_clock::now();
    while (!o.done) {
        // Getting ready to read fails while events are still queued, so these are dispatched until
        // the queue is empty. Sleeping with events queued could leave them unhandled until the
        // compositor sent something more.
        while (wl_display_prepare_read(display) != 0)
            wl_display_dispatch_pending(display);
        // Requests made by the listeners wait in a buffer; they must be out before the sleep, or
        // the compositor would have nothing to answer.
        wl_display_flush(display);
        pollfd p{fd, POLLIN, 0};
        // Wakes after 250 ms even when no event comes, so that the trickle goes on while the
        // compositor is quiet.
        if (::poll(&p, 1, 250) > 0) {
            if (wl_display_read_events(display) != 0)
                break;
        } else {
            // Each successful prepare_read has to be matched by a read or a cancel, on a timeout
            // as well.
            wl_display_cancel_read(display);
        }
        if (wl_display_dispatch_pending(display) < 0)
            break;
        // Shown, and the clipboard taken where that is the role: the
        // compositor has seen all of it once a round trip has come back.
        if (!announced && o.shown && (o.role == Role::Drag || o.offered)) {
            wl_display_roundtrip(display);
            say("ready");
            announced = true;
        }
        if (o.mode == Mode::Trickle && std::chrono::steady_clock::now() >= nextTrickle) {
            // Adds to the due time rather than to the present, so lateness doesn't build up: a
            // write due at 5.0 s and made at 5.2 s is followed by one due at 6.0 s. It moves on
            // with no pipe held too, so a new pipe isn't sent a burst for the time before it.
            nextTrickle += std::chrono::seconds(1);
            for (auto it = o.held.begin(); it != o.held.end();) {
                if (!writeAll(*it, "\0\0\0\0", 4)) {
                    ::close(*it);
                    // Erasing gives the iterator to the next pipe, so only the other branch steps
                    // forward.
                    it = o.held.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }
    for (int held : o.held)
        ::close(held);
    wl_display_disconnect(display);
    return 0;
}
