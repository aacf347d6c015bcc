// Reading an X11 selection over a connection of our own to the X server:
// the clipboard (CLIPBOARD) or a drop's (XdndSelection), with transfers in
// pieces (INCR) followed, within one deadline and the cap.
#pragma once

#include "platform/desktop/offer_read.h"

#include <QStringList>

#include <cstdint>

namespace platform::offers {

// Reads one offer of the selection called selectionName, asked for with the
// time stamp time: the clipboard's (dropTypes null: the types are asked of
// its owner) or a drop's (the types as the drop gave them). Unreachable
// without an X server on DISPLAY.
Fetched readX11Selection(const char* selectionName, std::uint32_t time, const QStringList* dropTypes,
                         const OfferBounds& bounds, int cancelFd);

} // namespace platform::offers
