// One tick of the effect: the drift moves, then the frame is drawn where it
// put the motif. One call is one step; the caller owns the timer.
#pragma once

#include "compositor.h"
#include "drift.h"

namespace effect {

// lateSeconds: how long ago the tick fell due. A tick run late, behind a
// slow moment, reseeds from the clock as it read then, so that ticks caught
// up together draw nudges of their own, as they would have in time.
void tick(DriftState& state, platform::Clock& clock, platform::RandomSource& random,
          const FrameSurfaces& surfaces, double lateSeconds = 0);

} // namespace effect
