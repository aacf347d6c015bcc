// A queue of its own on Qt's Wayland connection, dispatched on a thread of
// its own: the display's surface hears its frame callbacks, buffer releases
// and presentation feedback there, whatever Qt's own thread is doing.
#pragma once

#include <mutex>
#include <thread>

struct wl_display;
struct wl_event_queue;

namespace platform {

// Qt's own thread reads the same connection; libwayland shares it out: each
// reader prepares to read, polls and reads, and each queue's events go to
// that queue, dispatched by whoever owns it. This one is dispatched here
// only, with dispatchLock() held, which the GUI thread takes too to destroy
// proxies of the queue: a listener never runs for a proxy being destroyed.
class WaylandEvents {
public:
    explicit WaylandEvents(wl_display* display);
    ~WaylandEvents();
    WaylandEvents(const WaylandEvents&) = delete;
    WaylandEvents& operator=(const WaylandEvents&) = delete;

    wl_display* display() const { return m_display; }
    wl_event_queue* queue() const { return m_queue; }
    // Qt's connection as a proxy whose new objects go on this queue.
    wl_display* onQueue() const { return m_displayOnQueue; }

    // Waits until the compositor has answered all that was sent, dispatching
    // this queue meanwhile, before the thread starts; false where the
    // connection failed.
    bool roundtrip();
    // Starts the thread; the queue is its own from then on.
    void start();
    // Ends the thread: the queue is the caller's again (to destroy its
    // proxies before the queue goes).
    void stop();
    std::mutex& dispatchLock() { return m_dispatching; }

private:
    void run();

    wl_display* m_display;
    wl_event_queue* m_queue = nullptr;
    wl_display* m_displayOnQueue = nullptr;
    int m_stop = -1; // an eventfd that ends the thread
    std::mutex m_dispatching;
    std::thread m_thread;
};

} // namespace platform
