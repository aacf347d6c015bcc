// The display's own window on X11, presented through the Present extension:
// a child window of the display's window at the display's place, and a few
// pixmaps of the display's size that take turns. A pixmap is composed into
// while free, presented with PresentPixmap aimed at a refresh, and free
// again when the server tells it is done with it (PresentIdleNotify):
//
//     free --next()--> composing --present()--> presented --IdleNotify--> free
//
// The pixmap presented last holds the picture shown, or queued at the server
// to be: the next one is composed from it (it is only read meanwhile, which
// the server allows while it holds it). The server tells when each present reached the screen
// (PresentCompleteNotify): the time, on the monotonic clock, and the count
// of refreshes (msc), on which the next present is aimed.
//
// The pixmaps are shared memory (MIT-SHM, a memfd the server maps) where the
// server can map ours; else pixels of our own put into the pixmaps
// (PutImage) at each present. Both need the screen's 24-bit TrueColor
// visual with 32-bit pixels laid out as ours (0x00RRGGBB, least significant
// byte first).
//
// Plain xcb: the connection is the caller's, on which the caller hands every
// event to handleEvent (the program's is Qt's own, its events reached
// through a native event filter). A connection that breaks (the server went
// away) is noticed at the next request or event: from then on nothing is
// asked of it, and broken() is true.
#pragma once

#include "platform/core/pixels.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class X11PresentSurface {
public:
    // How the pixmaps get their pixels.
    enum class Transport { SharedMemory, PutImage };
    enum class Want { Any, PutImage };

    // A present that reached the screen: when (nanoseconds of the monotonic
    // clock), at which refresh, and the serial present() returned. Skipped
    // is a present the server dropped for a later one.
    struct Complete {
        std::int64_t at = 0;
        std::uint64_t msc = 0;
        std::uint32_t serial = 0;
        bool skipped = false;
    };
    struct Listener {
        std::function<void(const Complete&)> completed;
        // A pixmap became free; next() has one to hand out.
        std::function<void()> freed;
        // The window was exposed (uncovered, mapped): what it showed is lost
        // and the picture is to be presented again (presentAgain()).
        std::function<void()> exposed;
    };

    // Made on connection as a child of parent, unmapped; null where the
    // server has no Present extension or no visual the pixels fit.
    static std::unique_ptr<X11PresentSurface> make(xcb_connection_t* connection, xcb_window_t parent,
                                                   Listener listener, Want want = Want::Any);
    ~X11PresentSurface();
    X11PresentSurface(const X11PresentSurface&) = delete;
    X11PresentSurface& operator=(const X11PresentSurface&) = delete;

    xcb_window_t window() const { return m_window; }
    Transport transport() const { return m_transport; }
    bool broken() const { return m_broken; }

    // Places the window at (x, y) of its parent, width x height pixels. A
    // new size makes a new window, filled with the background, and lets
    // every pixmap go (new ones, black, come with the next next()): nothing
    // of the old size is shown after it, not even a present still queued,
    // which goes with the old window. True where the window was made anew
    // (window() changed, the presents on their way are not to complete).
    bool place(int x, int y, int width, int height);
    // The pixel (0x00RRGGBB) the server fills the window with where a
    // resize or an expose leaves it without a picture.
    void setBackground(std::uint32_t pixel);
    // Maps or unmaps the window; mapped, it goes below its siblings, so
    // that the parent's other child windows stay over it.
    void show(bool shown);
    int width() const { return m_width; }
    int height() const { return m_height; }

    // A free pixmap's pixels to compose the next picture into, the same one
    // until it is presented; empty while every pixmap is presented and not
    // yet free again, or at no size.
    PixelView next();
    // The picture presented last; empty before the first present at this
    // size. Only to be read.
    PixelView lastShown() const;
    // Presents the pixmap next() handed out at the first refresh from
    // targetMsc on (0: the next one). Returns its serial, 0 where nothing
    // was composed or the connection is broken.
    std::uint32_t present(std::uint64_t targetMsc);
    // Shows the picture presented last again at the next refresh (after an
    // expose); nothing before the first present.
    void presentAgain();
    // The refresh the last present reached, 0 before any.
    std::uint64_t lastMsc() const { return m_lastMsc; }
    // Presents sent whose completion has not come yet.
    int inFlight() const { return m_inFlight; }

    // An event of the connection: true where it was this surface's.
    bool handleEvent(const xcb_generic_event_t* event);

private:
    struct Pixmap;
    X11PresentSurface(xcb_connection_t* connection, Listener listener);
    bool makeWindow(int x, int y, int width, int height);
    bool allocate();
    void release();
    bool checkConnection();
    bool upload(Pixmap& pixmap);
    std::uint32_t presentPixmap(Pixmap& pixmap, std::uint64_t targetMsc);
    void idle(std::uint32_t pixmap);

    xcb_connection_t* m_connection;
    Listener m_listener;
    Transport m_transport = Transport::PutImage;
    std::uint8_t m_presentOpcode = 0;
    std::uint8_t m_depth = 24;
    xcb_window_t m_parent = 0;
    xcb_visualid_t m_visual = 0;
    xcb_colormap_t m_colormap = 0;
    std::uint32_t m_background = 0;
    bool m_mapped = false;
    xcb_window_t m_window = 0;
    std::uint32_t m_eventId = 0;
    std::uint32_t m_gc = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_broken = false;
    std::vector<std::unique_ptr<Pixmap>> m_pixmaps;
    int m_composing = -1; // handed out by next()
    int m_shown = -1;     // presented last
    std::uint32_t m_serial = 0;
    std::uint64_t m_lastMsc = 0;
    int m_inFlight = 0;
};

} // namespace platform
