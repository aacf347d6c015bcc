// The frame: the display enlarged into the buffer, the motif stamped on top,
// the buffer shown.
#pragma once

#include "platform/core/surface.h"

namespace effect {

// The display, the hidden buffer of the display's size, and the slot of the
// chosen motif. Sizes are read from the surfaces afresh on every frame.
struct FrameSurfaces {
    platform::Surface& display;
    platform::Surface& buffer;
    platform::Surface& motif;
};

// Draws one frame with the motif shifted by (offX, offY) pixels from the
// display's centre. Three block copies and no per-pixel work of its own.
void composeFrame(const FrameSurfaces& surfaces, double offX, double offY);

} // namespace effect
