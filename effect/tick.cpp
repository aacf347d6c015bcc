#include "tick.h"

namespace effect {

void tick(DriftState& state, platform::Clock& clock, platform::RandomSource& random,
          const FrameSurfaces& surfaces)
{
    advanceDrift(state, clock, random);
    composeFrame(surfaces, state.offX, state.offY);
}

} // namespace effect
