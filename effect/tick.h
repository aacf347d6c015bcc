// One tick of the effect: the drift moves, then the frame is drawn where it
// put the motif. One call is one step; the caller owns the timer.
#pragma once

#include "compositor.h"
#include "drift.h"

namespace effect {

void tick(DriftState& state, platform::Clock& clock, platform::RandomSource& random,
          const FrameSurfaces& surfaces);

} // namespace effect
