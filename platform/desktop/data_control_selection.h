// Reading the Wayland selection over a connection of our own with the
// data-control protocol (zwlr_data_control_*_v1, sway and KDE), for where
// Qt's connection has no seat to read it through.
#pragma once

#include "platform/desktop/offer_read.h"

namespace platform::offers {

// The selection's offer, or Unavailable where there is no compositor or it
// has no data-control.
Fetched readDataControlSelection(const OfferBounds& bounds, int cancelFd);

} // namespace platform::offers
