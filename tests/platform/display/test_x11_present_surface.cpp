// The display's own window through the Present extension, on an Xvfb of the
// test's own over a connection of the test's own: what is composed into a
// pixmap and presented is what the window shows, read back from the server;
// the pixmaps take turns and come back free; a new size makes new ones; a
// server without Present gives no surface; one that goes away leaves a
// surface that asks nothing more of it.
#include "platform/display/x11_present_surface.h"
#include "support/private_xvfb.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <poll.h>

using platform::PixelView;
using platform::X11PresentSurface;
using test_support::PrivateXvfb;

namespace {

using Transport = X11PresentSurface::Transport;
using Want = X11PresentSurface::Want;

// A connection to the server and a mapped top-level window to be the
// surface's parent.
class Client {
public:
    explicit Client(const std::string& display, int width = 320, int height = 240)
        : m_c(xcb_connect(display.c_str(), nullptr))
    {
        if (xcb_connection_has_error(m_c))
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_parent = xcb_generate_id(m_c);
        const std::uint32_t values[] = {screen->black_pixel};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_parent, screen->root, 0, 0, std::uint16_t(width),
                          std::uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL, values);
        xcb_map_window(m_c, m_parent);
        xcb_flush(m_c);
    }
    ~Client()
    {
        m_surface.reset();
        xcb_disconnect(m_c);
    }
    xcb_connection_t* c() const { return m_c; }
    xcb_window_t parent() const { return m_parent; }

    // The surface, placed at (x, y) of the parent, and shown once it is
    // exposed.
    X11PresentSurface* make(int x, int y, int width, int height, Want want = Want::Any)
    {
        X11PresentSurface::Listener listener;
        listener.completed = [this](const X11PresentSurface::Complete& c) { completes.push_back(c); };
        listener.freed = [this] { ++freed; };
        listener.exposed = [this] { ++exposed; };
        m_surface = X11PresentSurface::make(m_c, m_parent, listener, want);
        if (!m_surface)
            return nullptr;
        m_surface->place(x, y, width, height);
        m_surface->show(true);
        if (!pumpUntil([this] { return exposed > 0; }))
            return nullptr;
        return m_surface.get();
    }

    // Hands the connection's events to the surface until done() or 5 s.
    bool pumpUntil(const std::function<bool()>& done)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (xcb_connection_has_error(m_c) || std::chrono::steady_clock::now() > until)
                return false;
            while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
                if (m_surface)
                    m_surface->handleEvent(e);
                std::free(e);
            }
            pollfd p{xcb_get_file_descriptor(m_c), POLLIN, 0};
            poll(&p, 1, 20);
        }
        return true;
    }

    // Presents what compose draws into the next pixmap and waits for it to
    // complete.
    bool presentAndWait(const std::function<void(const PixelView&)>& compose)
    {
        const PixelView next = m_surface->next();
        if (!next.bits)
            return false;
        compose(next);
        const std::size_t before = completes.size();
        if (!m_surface->present(m_surface->lastMsc() + 1))
            return false;
        return pumpUntil([&] { return completes.size() > before; });
    }

    // The window's pixels as the server shows them, 0x00RRGGBB.
    std::vector<std::uint32_t> shown(xcb_window_t window, int width, int height)
    {
        auto* reply = xcb_get_image_reply(
            m_c, xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, std::uint16_t(width),
                               std::uint16_t(height), ~0u),
            nullptr);
        std::vector<std::uint32_t> pixels;
        if (reply) {
            const auto* words = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
            for (int i = 0; i < width * height; ++i)
                pixels.push_back(words[i] & 0xFFFFFFu);
            std::free(reply);
        }
        return pixels;
    }

    std::vector<X11PresentSurface::Complete> completes;
    int freed = 0;
    int exposed = 0;

private:
    xcb_connection_t* m_c;
    xcb_window_t m_parent = 0;
    std::unique_ptr<X11PresentSurface> m_surface;
};

// A picture that differs at every pixel and from one seed to the next.
void pattern(const PixelView& view, std::uint32_t seed)
{
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            view.row(y)[x] = (std::uint32_t(x) * 0x9E3779B1u ^ std::uint32_t(y) * 0x85EBCA77u ^ seed * 0x2C1B3C6Du) &
                             0xFFFFFFu;
}

std::vector<std::uint32_t> patterned(int width, int height, std::uint32_t seed)
{
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    pattern({pixels.data(), width, height, width}, seed);
    return pixels;
}

struct TransportCase {
    const char* name;
    Want want;
    Transport transport;
};
const TransportCase kTransports[] = {
    {"shared memory", Want::Any, Transport::SharedMemory},
    {"put image", Want::PutImage, Transport::PutImage},
};

} // namespace

// Each present shows what was composed, pixel for pixel, on the server's
// refreshes one after the other; the pixmaps take turns, the one shown last
// is the one the next is composed from, and each comes back free.
TEST(X11PresentSurface, ShowsWhatWasComposedPresentAfterPresent)
{
    PrivateXvfb server("640x480x24");
    ASSERT_TRUE(server.up());
    for (const TransportCase& t : kTransports) {
        SCOPED_TRACE(t.name);
        Client client(server.name());
        X11PresentSurface* surface = client.make(10, 20, 203, 150, t.want);
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->transport(), t.transport);
        EXPECT_FALSE(surface->lastShown().bits);
        std::vector<std::uint32_t*> pixmaps;
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << "present " << seed);
            const PixelView before = surface->lastShown();
            ASSERT_TRUE(client.presentAndWait([&](const PixelView& next) {
                EXPECT_NE(next.bits, before.bits) << "composed into the picture shown";
                ASSERT_EQ(next.width, 203);
                ASSERT_EQ(next.height, 150);
                pattern(next, seed);
                pixmaps.push_back(next.bits);
            }));
            EXPECT_EQ(client.shown(surface->window(), 203, 150), patterned(203, 150, seed));
            EXPECT_EQ(surface->lastShown().bits, pixmaps.back());
        }
        ASSERT_EQ(client.completes.size(), 6u);
        for (std::size_t i = 1; i < client.completes.size(); ++i) {
            EXPECT_GT(client.completes[i].msc, client.completes[i - 1].msc);
            EXPECT_GT(client.completes[i].at, client.completes[i - 1].at);
            EXPECT_EQ(client.completes[i].serial, client.completes[i - 1].serial + 1);
        }
        EXPECT_TRUE(client.pumpUntil([&] { return client.freed == 6; }));
        EXPECT_EQ(surface->inFlight(), 0);
        // At most three pixmaps take turns.
        std::sort(pixmaps.begin(), pixmaps.end());
        EXPECT_LE(std::unique(pixmaps.begin(), pixmaps.end()) - pixmaps.begin(), 3);
    }
}

// A new size makes new pixmaps: nothing of the old size is shown or composed
// from, and every size of a storm of them presents at its size; the same
// size again keeps the pixmaps.
TEST(X11PresentSurface, NewSizeMakesNewPixmaps)
{
    PrivateXvfb server("640x480x24");
    ASSERT_TRUE(server.up());
    Client client(server.name(), 600, 400);
    X11PresentSurface* surface = client.make(0, 0, 100, 80);
    ASSERT_TRUE(surface);
    ASSERT_TRUE(client.presentAndWait([](const PixelView& next) { pattern(next, 1); }));
    const PixelView shown = surface->lastShown();
    surface->place(5, 5, 100, 80);
    EXPECT_EQ(surface->lastShown().bits, shown.bits) << "the same size let its pixmaps go";

    const struct {
        int width, height;
    } sizes[] = {{101, 80}, {1, 1}, {599, 399}, {37, 250}, {320, 200}, {321, 201}};
    std::uint32_t seed = 10;
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        // A present of the old size still queued at the server, aimed five
        // refreshes on: it must never show after the new size.
        const PixelView old = surface->next();
        ASSERT_TRUE(old.bits);
        pattern(old, 99);
        const std::uint64_t queuedFor = surface->lastMsc() + 5;
        ASSERT_NE(surface->present(queuedFor), 0u);
        EXPECT_TRUE(surface->place(0, 0, s.width, s.height)) << "a new window for a new size";
        EXPECT_FALSE(surface->lastShown().bits);
        const PixelView next = surface->next();
        ASSERT_EQ(next.width, s.width);
        ASSERT_EQ(next.height, s.height);
        EXPECT_EQ(std::vector<std::uint32_t>(next.bits, next.bits + s.width * s.height),
                  std::vector<std::uint32_t>(std::size_t(s.width) * std::size_t(s.height), 0u))
            << "a new pixmap starts black";
        ASSERT_TRUE(client.presentAndWait([&](const PixelView& v) { pattern(v, ++seed); }));
        // On past the refresh the old present was aimed at.
        while (surface->lastMsc() <= queuedFor + 1)
            ASSERT_TRUE(client.presentAndWait([&](const PixelView& v) { pattern(v, seed); }));
        EXPECT_EQ(client.shown(surface->window(), s.width, s.height), patterned(s.width, s.height, seed));
    }
    surface->place(0, 0, 0, 0);
    EXPECT_FALSE(surface->next().bits);
    EXPECT_EQ(surface->present(0), 0u);
}

// A server without MIT-SHM gets our pixels put into its pixmaps; a parent
// that is no window gives no surface. (Xvfb always has Present; where a
// server has none the chooser keeps the display drawing on the window.)
TEST(X11PresentSurface, PutImageWithoutSharedMemory)
{
    PrivateXvfb server("640x480x24", {"-extension", "MIT-SHM"});
    ASSERT_TRUE(server.up());
    Client client(server.name());
    EXPECT_FALSE(X11PresentSurface::make(client.c(), 0, {}));
    X11PresentSurface* surface = client.make(3, 4, 120, 90);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->transport(), Transport::PutImage);
    ASSERT_TRUE(client.presentAndWait([](const PixelView& next) { pattern(next, 7); }));
    EXPECT_EQ(client.shown(surface->window(), 120, 90), patterned(120, 90, 7));
}

// A server that goes away between presents and while one is on its way: the
// surface notices, asks nothing more, hands out nothing, and lets go of its
// memory.
TEST(X11PresentSurface, ServerGoingAwayIsNoticed)
{
    for (const bool presentOnTheWay : {false, true}) {
        SCOPED_TRACE(presentOnTheWay ? "a present on its way" : "between presents");
        PrivateXvfb server("640x480x24");
        ASSERT_TRUE(server.up());
        Client client(server.name());
        X11PresentSurface* surface = client.make(0, 0, 200, 100);
        ASSERT_TRUE(surface);
        ASSERT_TRUE(client.presentAndWait([](const PixelView& next) { pattern(next, 1); }));
        if (presentOnTheWay) {
            pattern(surface->next(), 2);
            EXPECT_NE(surface->present(0), 0u);
        }
        server.end();
        EXPECT_FALSE(client.pumpUntil([] { return false; }));
        pattern(surface->next(), 3);
        EXPECT_EQ(surface->present(0), 0u);
        EXPECT_TRUE(surface->broken());
        EXPECT_FALSE(surface->next().bits);
        surface->place(0, 0, 300, 100);
        surface->show(false);
    }
}
