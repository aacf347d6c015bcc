// A round trip to the Wayland compositor within a deadline that a cancel
// can cut short, for the offer readers' own connections and queues.
#pragma once

#include "platform/desktop/offer_read.h"

struct wl_display;
struct wl_event_queue;

namespace platform::offers {

// Sends what is queued on display and dispatches queue (the display's
// default queue where null) until the compositor has answered all that was
// sent before: Arrived, or why not. The sync request is made on syncOn, the
// display itself or a wrapper of it whose queue is queue.
Waited roundtripWithin(wl_display* display, wl_event_queue* queue, wl_display* syncOn, Clock::time_point deadline,
                       int cancelFd);

} // namespace platform::offers
