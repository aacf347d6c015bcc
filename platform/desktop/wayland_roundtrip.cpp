/*
 * One sync request is followed by rounds of dispatch, flush, poll and read until its callback sets
 * a flag on the caller's stack, or a wait or read fails.
 */
#include "platform/desktop/wayland_roundtrip.h"

#include <wayland-client.h>

namespace platform::offers {

namespace {

void noteAnswered(void* data, wl_callback*, uint32_t)
{
    *static_cast<bool*>(data) = true;
}

const wl_callback_listener kSyncListener{noteAnswered};

int prepareRead(wl_display* display, wl_event_queue* queue)
{
    return queue ? wl_display_prepare_read_queue(display, queue) : wl_display_prepare_read(display);
}

int dispatchPending(wl_display* display, wl_event_queue* queue)
{
    return queue ? wl_display_dispatch_queue_pending(display, queue) : wl_display_dispatch_pending(display);
}

} // namespace

Waited roundtripWithin(wl_display* display, wl_event_queue* queue, wl_display* syncOn, Clock::time_point deadline,
                       int cancelFd)
{
    bool answered = false;
    wl_callback* sync = wl_display_sync(syncOn);
    wl_callback_add_listener(sync, &kSyncListener, &answered);
    Waited waited = Waited::Arrived;
    while (!answered) {
        // Preparing fails while the queue still holds events, so these are dispatched first; the
        // answer may be among them.
        while (prepareRead(display, queue) != 0)
            dispatchPending(display, queue);
        // Polling now could wait until the deadline for input that never comes. The prepared read
        // is given up, as other threads reading this display would block on it.
        if (answered) {
            wl_display_cancel_read(display);
            break;
        }
        wl_display_flush(display);
        waited = waitForInput(wl_display_get_fd(display), deadline, cancelFd);
        if (waited != Waited::Arrived) {
            wl_display_cancel_read(display);
            break;
        }
        // The read ends the preparation even when it fails, so nothing is cancelled here.
        if (wl_display_read_events(display) != 0 || dispatchPending(display, queue) < 0) {
            waited = Waited::Failed;
            break;
        }
    }
    // After a timeout or cancel the answer may still come; destroying the callback keeps it from
    // writing to answered once this has returned.
    wl_callback_destroy(sync);
    return waited;
}

} // namespace platform::offers
