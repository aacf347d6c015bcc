// A Wayland program that sets the clipboard through the data-control
// protocol and answers for it as told, for the tests of the paste:
//
//   wayland-clipboard-owner stalled         offers image/png, takes the pipe
//                                           and never writes into it
//   wayland-clipboard-owner trickle         writes 4 KB, then nothing
//   wayland-clipboard-owner huge MB         writes MB megabytes of zeros
//   wayland-clipboard-owner file TYPE PATH  writes the file's bytes as TYPE
//
// It prints "ready" once the compositor holds its offer as the clipboard,
// and ends when another program takes the clipboard or it is ended.
#include "platform/desktop/data_control_globals.h"

#include <wayland-client.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Read by send for each paste. Stalled and Trickle keep the pipe's write end open, so the reader
// never meets the end of the data, while Huge and File close it, which is how the reader learns
// that it has everything.
enum class Mode { Stalled, Trickle, Huge, File };

// Lives on main's stack and reaches the callbacks as their user data, so it has to outlast the
// last dispatch on the display.
struct Owner {
    Mode mode = Mode::Stalled;
    // In bytes, and read in Huge mode only.
    unsigned long long size = 0;
    std::string type = "image/png";
    std::vector<char> file;
    std::vector<int> held; // pipes taken and never closed
    platform::data_control::Globals globals;
    bool cancelled = false;
};

// A write may take fewer bytes than asked, so this goes on from where the last one stopped, with
// at most 1 MiB per call. With a length of 0 it writes nothing.
void writeAll(int fd, const char* from, unsigned long long length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, from, std::min<unsigned long long>(length, 1 << 20));
        if (n <= 0)
            return; // the reader has gone
        from += n;
        length -= static_cast<unsigned long long>(n);
    }
}

// Called from within a dispatch when a program pastes. The descriptor is ours from here on, so
// each branch either stores it in held or falls through to the close. The type asked for goes
// unread, since a single one is offered.
void send(void* data, zwlr_data_control_source_v1*, const char*, int32_t fd)
{
    auto* o = static_cast<Owner*>(data);
    switch (o->mode) {
    case Mode::Stalled:
        o->held.push_back(fd);
        return;
    case Mode::Trickle: {
        const std::vector<char> piece(4096, 0);
        writeAll(fd, piece.data(), piece.size());
        o->held.push_back(fd);
        return;
    }
    case Mode::Huge: {
        // One block serves for the whole answer, so memory stays at 1 MiB however large the size.
        // For 3 MB, left runs 3145728, 2097152, 1048576, 0.
        const std::vector<char> zeros(1 << 20, 0);
        for (unsigned long long left = o->size; left > 0;) {
            const unsigned long long n = std::min<unsigned long long>(left, zeros.size());
            if (::write(fd, zeros.data(), n) != static_cast<ssize_t>(n))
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

} // namespace

int main(int argc, char** argv)
{
    Owner o;
    const std::string m = argc >= 2 ? argv[1] : "";
    if (m == "stalled") {
        o.mode = Mode::Stalled;
    } else if (m == "trickle") {
        o.mode = Mode::Trickle;
    } else if (m == "huge" && argc == 3) {
        o.mode = Mode::Huge;
        // The shift turns megabytes into bytes: "3" gives 3145728. Text that doesn't start with a
        // number gives 0, and the paste is then empty.
        o.size = std::strtoull(argv[2], nullptr, 10) << 20;
    } else if (m == "file" && argc == 4) {
        o.mode = Mode::File;
        o.type = argv[2];
        std::ifstream in(argv[3], std::ios::binary);
        // Read whole before the offer is made, so later changes to the file don't reach a paste. A
        // file that can't be opened leaves this empty.
        o.file.assign(std::istreambuf_iterator<char>(in), {});
    } else {
        std::fprintf(stderr, "usage: wayland-clipboard-owner stalled|trickle|huge MB|file TYPE PATH\n");
        return 2;
    }
    // A reader that closes its end early must show up as a failed write, which the loops stop at;
    // by default the signal would end the program.
    std::signal(SIGPIPE, SIG_IGN);

    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "wayland-clipboard-owner: no Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    // Static because libwayland keeps the pointer to a listener and doesn't copy it.
    static const wl_registry_listener registryListener{
        [](void* data, wl_registry* r, uint32_t name, const char* interface, uint32_t) {
            platform::data_control::bindGlobal(static_cast<Owner*>(data)->globals, r, name, interface);
        },
        [](void*, wl_registry*, uint32_t) {}};
    wl_registry_add_listener(registry, &registryListener, &o);
    // Once this returns, the globals announced at the start have gone through the listener, so
    // complete() can be asked.
    wl_display_roundtrip(display);
    if (!o.globals.complete()) {
        std::fprintf(stderr, "wayland-clipboard-owner: the compositor has no seat or no data-control\n");
        return 1;
    }

    zwlr_data_control_device_v1* device = zwlr_data_control_manager_v1_get_data_device(o.globals.manager, o.globals.seat);
    // Nothing here reads the clipboard, yet each event needs a function, as libwayland aborts when
    // it has to call a null one.
    static const zwlr_data_control_device_v1_listener deviceListener{
        [](void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*) {},
        [](void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*) {},
        [](void*, zwlr_data_control_device_v1*) {},
        [](void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*) {}};
    zwlr_data_control_device_v1_add_listener(device, &deviceListener, nullptr);
    zwlr_data_control_source_v1* source = zwlr_data_control_manager_v1_create_data_source(o.globals.manager);
    static const zwlr_data_control_source_v1_listener sourceListener{
        send, [](void* data, zwlr_data_control_source_v1*) { static_cast<Owner*>(data)->cancelled = true; }};
    zwlr_data_control_source_v1_add_listener(source, &sourceListener, &o);
    // The types have to be offered before the source becomes the selection; the protocol treats a
    // later offer as an error.
    zwlr_data_control_source_v1_offer(source, o.type.c_str());
    zwlr_data_control_device_v1_set_selection(device, source);
    // Waits until the compositor has handled set_selection, so "ready" can't be printed ahead of
    // it.
    wl_display_roundtrip(display);
    std::printf("ready\n");
    std::fflush(stdout);

    // Pastes are answered inside this dispatch, so a long write in send holds up the other events.
    // A lost connection gives -1 and ends the loop as well.
    while (!o.cancelled && wl_display_dispatch(display) >= 0) {
    }
    for (int fd : o.held)
        ::close(fd);
    wl_display_disconnect(display);
    return 0;
}
