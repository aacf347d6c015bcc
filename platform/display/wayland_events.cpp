/*
 * Runs one event queue of a shared Wayland connection on a thread that sleeps in poll until the
 * socket or an eventfd wakes it. Callers use roundtrip before start, and stop before destroying
 * the queue's proxies. The mutex is held while the thread dispatches but not while it sleeps, so
 * other threads can take it between batches.
 */
#include "wayland_events.h"

#include <wayland-client.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace platform {

WaylandEvents::WaylandEvents(wl_display* display) : m_display(display)
{
    m_queue = wl_display_create_queue(m_display);
    m_displayOnQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(m_display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(m_displayOnQueue), m_queue);
    m_stop = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

WaylandEvents::~WaylandEvents()
{
    stop();
    wl_proxy_wrapper_destroy(m_displayOnQueue);
    wl_display_flush(m_display);
    wl_event_queue_destroy(m_queue);
    if (m_stop >= 0)
        ::close(m_stop);
}

bool WaylandEvents::roundtrip()
{
    return wl_display_roundtrip_queue(m_display, m_queue) >= 0;
}

void WaylandEvents::start()
{
    m_thread = std::thread([this] { run(); });
}

void WaylandEvents::stop()
{
    // Makes a second call harmless: the destructor calls this even after an explicit stop.
    if (!m_thread.joinable())
        return;
    const std::uint64_t one = 1;
    if (::write(m_stop, &one, sizeof one) < 0) {
        // An eventfd of ours: a write fails only past 2^64 - 1.
    }
    m_thread.join();
}

void WaylandEvents::run()
{
    const int fd = wl_display_get_fd(m_display);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_dispatching);
            // Preparing fails while the queue holds events, so they are dispatched first;
            // otherwise poll could sleep on events another reader had already queued.
            while (wl_display_prepare_read_queue(m_display, m_queue) != 0)
                wl_display_dispatch_queue_pending(m_display, m_queue);
        }
        wl_display_flush(m_display);
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_stop, POLLIN, 0}};
        // An interrupted poll leaves both revents at 0, so the read is cancelled below and the
        // loop goes round.
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) {
            wl_display_cancel_read(m_display);
            return;
        }
        if (fds[1].revents & POLLIN) {
            // A prepared read must end in a read or a cancel, or the connection's other readers
            // would wait for this one.
            wl_display_cancel_read(m_display);
            return;
        }
        if (fds[0].revents & POLLIN) {
            // The connection is gone: Qt, which reads it too, ends the program.
            if (wl_display_read_events(m_display) != 0)
                return;
        } else {
            wl_display_cancel_read(m_display);
            if (fds[0].revents & (POLLERR | POLLHUP))
                return;
        }
        std::lock_guard<std::mutex> lock(m_dispatching);
        wl_display_dispatch_queue_pending(m_display, m_queue);
    }
}

} // namespace platform
