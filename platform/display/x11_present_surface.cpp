#include "x11_present_surface.h"

#include <xcb/present.h>
#include <xcb/shm.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// Three pixmaps: the one shown, the one composed into, and one the server
// may still hold from the present before, so that composing never waits for
// it on a server that lets go of a pixmap a refresh late.
constexpr int kPixmaps = 3;

// A PutImage carries at most this many bytes of pixels, well inside the
// request length any server takes with BIG-REQUESTS, whatever it allows.
constexpr std::size_t kPutImageBytes = std::size_t(4) << 20;

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> own(Reply* reply)
{
    return Owned<Reply>(reply, &std::free);
}

// The screen whose root is root.
const xcb_screen_t* screenOf(xcb_connection_t* c, xcb_window_t root)
{
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
        if (it.data->root == root)
            return it.data;
    return nullptr;
}

// Whether the screen's own visual holds our pixels as they are: 24-bit
// TrueColor, 0x00RRGGBB in 32-bit words, least significant byte first.
bool pixelsFit(xcb_connection_t* c, const xcb_screen_t& screen)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (screen.root_depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    bool words = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == 24)
            words = f.data->bits_per_pixel == 32;
    if (!words)
        return false;
    for (auto d = xcb_screen_allowed_depths_iterator(&screen); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen.root_visual)
                return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xFF0000u &&
                       v.data->green_mask == 0xFF00u && v.data->blue_mask == 0xFFu;
    return false;
}

// Whether the server maps pixmaps of our memory (MIT-SHM 1.2, a descriptor
// handed over).
bool sharedPixmaps(xcb_connection_t* c)
{
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present)
        return false;
    const auto version = own(xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
    return version && version->shared_pixmaps &&
           (version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 2));
}

// A request whose error, if any, is of no interest: the window or pixmap it
// lets go of may be gone with its parent already.
void quietly(xcb_connection_t* c, xcb_void_cookie_t cookie)
{
    xcb_discard_reply(c, cookie.sequence);
}

} // namespace

struct X11PresentSurface::Pixmap {
    xcb_pixmap_t id = 0;
    xcb_shm_seg_t segment = 0;
    void* mapped = nullptr;
    std::size_t bytes = 0;
    std::vector<std::uint32_t> own; // PutImage: our pixels, put at each present
    PixelView view;
    int inUse = 0; // presents the server has not yet let go of
};

X11PresentSurface::X11PresentSurface(xcb_connection_t* connection, Listener listener)
    : m_connection(connection), m_listener(std::move(listener))
{
}

std::unique_ptr<X11PresentSurface> X11PresentSurface::make(xcb_connection_t* c, xcb_window_t parent,
                                                           Listener listener, Want want)
{
    if (!c || xcb_connection_has_error(c) || !parent)
        return nullptr;
    const xcb_query_extension_reply_t* present = xcb_get_extension_data(c, &xcb_present_id);
    if (!present || !present->present)
        return nullptr;
    const auto version = own(xcb_present_query_version_reply(c, xcb_present_query_version(c, 1, 2), nullptr));
    const auto geometry = own(xcb_get_geometry_reply(c, xcb_get_geometry(c, parent), nullptr));
    const xcb_screen_t* screen = geometry ? screenOf(c, geometry->root) : nullptr;
    if (!version || !screen || !pixelsFit(c, *screen))
        return nullptr;

    std::unique_ptr<X11PresentSurface> s(new X11PresentSurface(c, std::move(listener)));
    s->m_presentOpcode = present->major_opcode;
    s->m_depth = screen->root_depth;
    s->m_transport = want == Want::Any && sharedPixmaps(c) ? Transport::SharedMemory : Transport::PutImage;
    s->m_parent = parent;
    s->m_visual = screen->root_visual;
    s->m_colormap = screen->default_colormap;
    if (!s->makeWindow(0, 0, 1, 1))
        return nullptr;
    s->m_gc = xcb_generate_id(c);
    xcb_create_gc(c, s->m_gc, s->m_window, 0, nullptr);
    xcb_flush(c);
    return s;
}

bool X11PresentSurface::makeWindow(int x, int y, int width, int height)
{
    xcb_connection_t* c = m_connection;
    // A background of one colour (setBackground): the server fills what a
    // resize or an expose leaves, so that no pixel of an earlier picture
    // shows until the next present. Input goes on to the parent, which
    // selects it.
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t values[] = {m_background, 0, XCB_EVENT_MASK_EXPOSURE, m_colormap};
    const xcb_void_cookie_t made = xcb_create_window_checked(
        c, m_depth, window, m_parent, std::int16_t(x), std::int16_t(y), std::uint16_t(std::max(1, width)),
        std::uint16_t(std::max(1, height)), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, m_visual,
        XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP, values);
    if (const auto error = own(xcb_request_check(c, made)))
        return false;
    m_eventId = xcb_generate_id(c);
    xcb_present_select_input(c, m_eventId, window,
                             XCB_PRESENT_EVENT_MASK_COMPLETE_NOTIFY | XCB_PRESENT_EVENT_MASK_IDLE_NOTIFY);
    if (m_mapped) {
        const std::uint32_t below[] = {XCB_STACK_MODE_BELOW};
        xcb_configure_window(c, window, XCB_CONFIG_WINDOW_STACK_MODE, below);
        xcb_map_window(c, window);
    }
    // The window before goes, and with it every present still queued for it.
    if (m_window)
        quietly(c, xcb_destroy_window_checked(c, m_window));
    m_window = window;
    m_inFlight = 0;
    return true;
}

X11PresentSurface::~X11PresentSurface()
{
    release();
    if (checkConnection() && m_window) {
        xcb_free_gc(m_connection, m_gc);
        quietly(m_connection, xcb_destroy_window_checked(m_connection, m_window));
        xcb_flush(m_connection);
    }
}

bool X11PresentSurface::checkConnection()
{
    if (!m_broken && xcb_connection_has_error(m_connection))
        m_broken = true;
    return !m_broken;
}

bool X11PresentSurface::place(int x, int y, int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    if (!checkConnection())
        return false;
    if (width != m_width || height != m_height) {
        // A new window with the new size: a present of the old size still
        // queued at the server can never reach the screen after it.
        release();
        m_width = width;
        m_height = height;
        const bool made = makeWindow(x, y, width, height);
        xcb_flush(m_connection);
        return made;
    }
    const std::uint32_t values[] = {std::uint32_t(x), std::uint32_t(y)};
    xcb_configure_window(m_connection, m_window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(m_connection);
    return false;
}

void X11PresentSurface::setBackground(std::uint32_t pixel)
{
    if (!checkConnection())
        return;
    m_background = pixel & 0xFFFFFFu;
    const std::uint32_t values[] = {m_background};
    xcb_change_window_attributes(m_connection, m_window, XCB_CW_BACK_PIXEL, values);
    xcb_flush(m_connection);
}

void X11PresentSurface::show(bool shown)
{
    if (!checkConnection())
        return;
    m_mapped = shown;
    if (shown) {
        const std::uint32_t below[] = {XCB_STACK_MODE_BELOW};
        xcb_configure_window(m_connection, m_window, XCB_CONFIG_WINDOW_STACK_MODE, below);
        xcb_map_window(m_connection, m_window);
    } else
        xcb_unmap_window(m_connection, m_window);
    xcb_flush(m_connection);
}

bool X11PresentSurface::allocate()
{
    const std::size_t bytes = std::size_t(m_width) * std::size_t(m_height) * sizeof(std::uint32_t);
    for (int i = 0; i < kPixmaps; ++i) {
        auto p = std::make_unique<Pixmap>();
        p->id = xcb_generate_id(m_connection);
        p->bytes = bytes;
        if (m_transport == Transport::SharedMemory) {
            const int fd = memfd_create("display", MFD_CLOEXEC);
            void* mapped = fd >= 0 && ftruncate(fd, off_t(bytes)) == 0
                               ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                               : MAP_FAILED;
            if (mapped == MAP_FAILED) {
                if (fd >= 0)
                    close(fd);
                m_transport = Transport::PutImage;
            } else {
                p->mapped = mapped;
                p->segment = xcb_generate_id(m_connection);
                // The descriptor is the server's from here: xcb closes ours.
                const xcb_void_cookie_t attached = xcb_shm_attach_fd_checked(m_connection, p->segment, fd, 0);
                if (const auto error = own(xcb_request_check(m_connection, attached))) {
                    // A server that cannot map it (another machine's): our
                    // pixels put into the pixmaps instead, from now on.
                    munmap(mapped, bytes);
                    p->mapped = nullptr;
                    p->segment = 0;
                    m_transport = Transport::PutImage;
                } else {
                    xcb_shm_create_pixmap(m_connection, p->id, m_window, std::uint16_t(m_width),
                                          std::uint16_t(m_height), m_depth, p->segment, 0);
                    p->view = {static_cast<std::uint32_t*>(mapped), m_width, m_height, m_width};
                }
            }
        }
        if (!p->mapped) {
            p->own.assign(bytes / sizeof(std::uint32_t), 0u);
            p->view = {p->own.data(), m_width, m_height, m_width};
            xcb_create_pixmap(m_connection, m_depth, p->id, m_window, std::uint16_t(m_width),
                              std::uint16_t(m_height));
        }
        m_pixmaps.push_back(std::move(p));
    }
    xcb_flush(m_connection);
    return checkConnection();
}

void X11PresentSurface::release()
{
    const bool connected = checkConnection();
    for (const auto& p : m_pixmaps) {
        // The server keeps a pixmap (and its memory) as long as a present
        // in its queue still needs it.
        if (connected) {
            quietly(m_connection, xcb_free_pixmap_checked(m_connection, p->id));
            if (p->segment)
                quietly(m_connection, xcb_shm_detach_checked(m_connection, p->segment));
        }
        if (p->mapped)
            munmap(p->mapped, p->bytes);
    }
    if (connected && !m_pixmaps.empty())
        xcb_flush(m_connection);
    m_pixmaps.clear();
    m_composing = -1;
    m_shown = -1;
}

PixelView X11PresentSurface::next()
{
    if (m_width <= 0 || m_height <= 0 || !checkConnection())
        return {};
    if (m_pixmaps.empty() && !allocate()) {
        release();
        return {};
    }
    if (m_composing < 0) {
        for (int i = 0; i < int(m_pixmaps.size()) && m_composing < 0; ++i)
            if (i != m_shown && m_pixmaps[std::size_t(i)]->inUse == 0)
                m_composing = i;
    }
    return m_composing < 0 ? PixelView{} : m_pixmaps[std::size_t(m_composing)]->view;
}

PixelView X11PresentSurface::lastShown() const
{
    return m_shown < 0 ? PixelView{} : m_pixmaps[std::size_t(m_shown)]->view;
}

bool X11PresentSurface::upload(Pixmap& pixmap)
{
    if (pixmap.mapped)
        return true;
    const std::size_t rowBytes = std::size_t(m_width) * sizeof(std::uint32_t);
    const int rows = int(std::max<std::size_t>(1, kPutImageBytes / rowBytes));
    for (int y = 0; y < m_height; y += rows) {
        const int n = std::min(rows, m_height - y);
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap.id, m_gc, std::uint16_t(m_width),
                      std::uint16_t(n), 0, std::int16_t(y), 0, m_depth, std::uint32_t(rowBytes * std::size_t(n)),
                      reinterpret_cast<const std::uint8_t*>(pixmap.view.row(y)));
    }
    return checkConnection();
}

std::uint32_t X11PresentSurface::presentPixmap(Pixmap& pixmap, std::uint64_t targetMsc)
{
    const std::uint32_t serial = ++m_serial;
    xcb_present_pixmap(m_connection, m_window, pixmap.id, serial, 0, 0, 0, 0, 0, 0, 0, XCB_PRESENT_OPTION_NONE,
                       targetMsc, 0, 0, 0, nullptr);
    xcb_flush(m_connection);
    ++pixmap.inUse;
    ++m_inFlight;
    return checkConnection() ? serial : 0;
}

std::uint32_t X11PresentSurface::present(std::uint64_t targetMsc)
{
    if (m_composing < 0 || !checkConnection())
        return 0;
    Pixmap& pixmap = *m_pixmaps[std::size_t(m_composing)];
    if (!upload(pixmap))
        return 0;
    m_shown = m_composing;
    m_composing = -1;
    return presentPixmap(pixmap, targetMsc);
}

void X11PresentSurface::presentAgain()
{
    if (m_shown >= 0 && checkConnection())
        presentPixmap(*m_pixmaps[std::size_t(m_shown)], 0);
}

void X11PresentSurface::idle(std::uint32_t pixmap)
{
    for (const auto& p : m_pixmaps)
        if (p->id == pixmap && p->inUse > 0) {
            --p->inUse;
            if (m_listener.freed)
                m_listener.freed();
            return;
        }
}

bool X11PresentSurface::handleEvent(const xcb_generic_event_t* event)
{
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_EXPOSE) {
        const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
        if (expose->window != m_window)
            return false;
        if (expose->count == 0 && m_listener.exposed)
            m_listener.exposed();
        return true;
    }
    if (type != XCB_GE_GENERIC)
        return false;
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    if (generic->extension != m_presentOpcode)
        return false;
    if (generic->event_type == XCB_PRESENT_EVENT_IDLE_NOTIFY) {
        const auto* e = reinterpret_cast<const xcb_present_idle_notify_event_t*>(event);
        if (e->window != m_window)
            return false;
        idle(e->pixmap);
        return true;
    }
    if (generic->event_type != XCB_PRESENT_EVENT_COMPLETE_NOTIFY)
        return false;
    const auto* e = reinterpret_cast<const xcb_present_complete_notify_event_t*>(event);
    if (e->window != m_window || e->kind != XCB_PRESENT_COMPLETE_KIND_PIXMAP)
        return false;
    m_inFlight = std::max(0, m_inFlight - 1);
    m_lastMsc = std::max(m_lastMsc, e->msc);
    if (m_listener.completed)
        m_listener.completed({std::int64_t(e->ust) * 1000, e->msc, e->serial, e->mode == XCB_PRESENT_COMPLETE_MODE_SKIP});
    return true;
}

} // namespace platform
