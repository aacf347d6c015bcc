// The compositor's own limit for a full-screen surface: a minimal Wayland
// client, full screen, whose opaque XRGB8888 wl_shm buffer (two, in turn) is
// wholly damaged and committed at each frame callback, nothing drawn in it.
// Prints its presents a second as the compositor reports them
// (wp_presentation), else its frame callbacks a second.
//
//   quorvane-minimal-client [SECONDS]
#include "presentation-time-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The one state every listener works on: main keeps it on its stack and passes its address as the
// listeners' data, except that a buffer's listener gets its own Buffer. Events are handled inside
// main's roundtrip and dispatch calls, on one thread, so nothing here needs a lock.
struct Client {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* shell = nullptr;
    wp_presentation* presentation = nullptr;
    wl_output* output = nullptr;
    // The current mode of the first output announced, used only when the configure events give no
    // size.
    int outputWidth = 0, outputHeight = 0;
    wl_surface* surface = nullptr;
    int width = 0, height = 0;
    bool configured = false;
    struct Buffer {
        wl_buffer* buffer = nullptr;
        // True from the commit that hands the buffer over until the compositor's release event.
        bool busy = false;
    } buffers[2];
    int next = 0;
    long callbacks = 0;
    long presented = 0;
    // Added as 0 or 1 to both counters, so events of the settling second count nothing.
    bool measuring = false;
};

// Binds the globals as the registry announces them. wl_compositor is bound at version 4 because
// wl_surface_damage_buffer came with it. At version 1 wl_output sends only geometry and mode, so
// the later entries of its listener are not called.
void onGlobal(void* data, wl_registry* r, std::uint32_t name, const char* interface, std::uint32_t)
{
    auto* c = static_cast<Client*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        c->compositor = static_cast<wl_compositor*>(wl_registry_bind(r, name, &wl_compositor_interface, 4));
    else if (std::strcmp(interface, wl_shm_interface.name) == 0)
        c->shm = static_cast<wl_shm*>(wl_registry_bind(r, name, &wl_shm_interface, 1));
    else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
        c->shell = static_cast<xdg_wm_base*>(wl_registry_bind(r, name, &xdg_wm_base_interface, 1));
    else if (std::strcmp(interface, wl_output_interface.name) == 0 && !c->output)
        c->output = static_cast<wl_output*>(wl_registry_bind(r, name, &wl_output_interface, 1));
    else if (std::strcmp(interface, wp_presentation_interface.name) == 0)
        c->presentation = static_cast<wp_presentation*>(wl_registry_bind(r, name, &wp_presentation_interface, 1));
}

// The output's mode, for a compositor whose configure leaves the size to the
// client.
const wl_output_listener kOutput{
    [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*,
       const char*, std::int32_t) {},
    [](void* data, wl_output*, std::uint32_t flags, std::int32_t w, std::int32_t h, std::int32_t) {
        auto* c = static_cast<Client*>(data);
        // An output may list modes it is not using; those are passed over.
        if (flags & WL_OUTPUT_MODE_CURRENT) {
            c->outputWidth = w;
            c->outputHeight = h;
        }
    },
    [](void*, wl_output*) {}, [](void*, wl_output*, std::int32_t) {}, nullptr, nullptr};

const wl_registry_listener kRegistry{onGlobal, [](void*, wl_registry*, std::uint32_t) {}};
// A ping left without its pong lets the compositor take the client for hung.
const xdg_wm_base_listener kShell{[](void*, xdg_wm_base* s, std::uint32_t serial) { xdg_wm_base_pong(s, serial); }};
// The toplevel's configure, which carries the size, comes before this event, so a size offered is
// already stored when configured turns true. The acknowledgement has to precede the first commit
// with a buffer.
const xdg_surface_listener kXdgSurface{[](void* data, xdg_surface* s, std::uint32_t serial) {
    xdg_surface_ack_configure(s, serial);
    static_cast<Client*>(data)->configured = true;
}};
const xdg_toplevel_listener kToplevel{
    [](void* data, xdg_toplevel*, std::int32_t w, std::int32_t h, wl_array*) {
        auto* c = static_cast<Client*>(data);
        // Zero means the client may choose, so the fields keep what they had and main falls back
        // on the output's mode.
        if (w > 0 && h > 0) {
            c->width = w;
            c->height = h;
        }
    },
    [](void*, xdg_toplevel*) { std::exit(0); }, nullptr, nullptr};
const wl_buffer_listener kBuffer{[](void* data, wl_buffer*) { static_cast<Client::Buffer*>(data)->busy = false; }};
// A feedback object ends with either presented or discarded, so each of the two destroys it; only
// presented counts.
const wp_presentation_feedback_listener kFeedback{
    [](void*, struct wp_presentation_feedback*, wl_output*) {},
    [](void* data, struct wp_presentation_feedback* f, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
       std::uint32_t, std::uint32_t, std::uint32_t) {
        auto* c = static_cast<Client*>(data);
        c->presented += c->measuring;
        wp_presentation_feedback_destroy(f);
    },
    [](void*, struct wp_presentation_feedback* f) { wp_presentation_feedback_destroy(f); }};

// Declared early because the two need each other: kFrame calls commit, and commit registers
// kFrame.
void commit(Client& c);

// A frame callback fires once. Committing again from here asks for the next one, which keeps the
// loop going without any drawing.
const wl_callback_listener kFrame{[](void* data, wl_callback* cb, std::uint32_t) {
    wl_callback_destroy(cb);
    auto* c = static_cast<Client*>(data);
    c->callbacks += c->measuring;
    commit(*c);
}};

// Puts both buffers one after the other in a single shared memory file. At 1920 x 1080 the stride
// is 7680 bytes, one buffer 8294400, and the second starts at that offset.
bool makeBuffers(Client& c)
{
    const int stride = c.width * 4;
    const std::size_t one = std::size_t(stride) * std::size_t(c.height);
    const int fd = ::memfd_create("minimal-client", MFD_CLOEXEC);
    if (fd < 0 || ::ftruncate(fd, off_t(2 * one)) != 0)
        return false;
    void* data = ::mmap(nullptr, 2 * one, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED)
        return false;
    std::memset(data, 0x40, 2 * one); // grey, once
    wl_shm_pool* pool = wl_shm_create_pool(c.shm, fd, int(2 * one));
    for (int i = 0; i < 2; ++i) {
        c.buffers[i].buffer =
            wl_shm_pool_create_buffer(pool, int(i * one), c.width, c.height, stride, WL_SHM_FORMAT_XRGB8888);
        wl_buffer_add_listener(c.buffers[i].buffer, &kBuffer, &c.buffers[i]);
    }
    // The buffers keep the pool's memory alive on the compositor's side, so the pool and the
    // descriptor can go at once.
    wl_shm_pool_destroy(pool);
    ::close(fd);
    return true;
}

void commit(Client& c)
{
    // Takes the buffer whose turn it is, or the other while that one is still held; next then
    // points to the one not taken, so after buffer 1 it is 0.
    Client::Buffer& b = c.buffers[c.buffers[c.next].busy ? 1 - c.next : c.next];
    c.next = 1 - int(&b - c.buffers);
    // Attach, damage, frame request and feedback all belong to the coming commit, so they must
    // stay ahead of wl_surface_commit.
    wl_surface_attach(c.surface, b.buffer, 0, 0);
    wl_surface_damage_buffer(c.surface, 0, 0, INT32_MAX, INT32_MAX);
    wl_callback_add_listener(wl_surface_frame(c.surface), &kFrame, &c);
    if (c.presentation)
        wp_presentation_feedback_add_listener(wp_presentation_feedback(c.presentation, c.surface), &kFeedback, &c);
    wl_surface_commit(c.surface);
    b.busy = true;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fputs("minimal client: no Wayland compositor\n", stderr);
        return 1;
    }
    Client c;
    // The first roundtrip returns once the globals are announced and bound; the mode arrives only
    // after the output is bound, hence a second one below.
    wl_registry_add_listener(wl_display_get_registry(display), &kRegistry, &c);
    wl_display_roundtrip(display);
    if (!c.compositor || !c.shm || !c.shell) {
        std::fputs("minimal client: the compositor lacks wl_shm or xdg_wm_base\n", stderr);
        return 1;
    }
    if (c.output) {
        wl_output_add_listener(c.output, &kOutput, &c);
        wl_display_roundtrip(display);
    }
    // Never longer than asked, and a little to settle.
    ::alarm(unsigned(seconds) + 15);
    xdg_wm_base_add_listener(c.shell, &kShell, &c);
    c.surface = wl_compositor_create_surface(c.compositor);
    xdg_surface* xs = xdg_wm_base_get_xdg_surface(c.shell, c.surface);
    xdg_surface_add_listener(xs, &kXdgSurface, &c);
    xdg_toplevel* top = xdg_surface_get_toplevel(xs);
    xdg_toplevel_add_listener(top, &kToplevel, &c);
    xdg_toplevel_set_fullscreen(top, nullptr);
    // A commit without a buffer asks for the first configure; xdg_surface forbids attaching one
    // before it.
    wl_surface_commit(c.surface);
    while (!c.configured)
        if (wl_display_dispatch(display) < 0)
            return 1;
    if (c.width == 0) {
        c.width = c.outputWidth;
        c.height = c.outputHeight;
    }
    if (c.width <= 0 || c.height <= 0)
        return 1;
    if (!makeBuffers(c))
        return 1;
    // Starts the chain; from here on each frame callback makes the next commit while main only
    // dispatches.
    commit(c);
    using Clock = std::chrono::steady_clock;
    const auto settle = Clock::now() + std::chrono::seconds(1);
    while (Clock::now() < settle && wl_display_dispatch(display) >= 0) {
    }
    c.measuring = true;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    // Dispatch blocks until events come, so the clock is read only between batches. Should none
    // come, the alarm set earlier ends the process, 20 seconds after it was set for the default 5.
    while (Clock::now() < end && wl_display_dispatch(display) >= 0) {
    }
    // The last dispatch can run past the end, so the rates divide by the time really taken.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("minimal client %dx%d: presents/s %.1f (wp_presentation), frame callbacks/s %.1f\n", c.width,
                c.height, double(c.presented) / elapsed, double(c.callbacks) / elapsed);
    return 0;
}
