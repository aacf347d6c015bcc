// The drift of the motif: a random walk around the centre of the display that
// bounces back, losing speed, when it strays more than 26 pixels out.
#pragma once

#include "platform/core/numbers.h"

#include <cstdint>

namespace effect {

// Velocities in pixels per tick, offsets in pixels from the centred place
// (positive is right and down). chosen is the motif slot the frame stamps.
struct DriftState {
    double velX = 0;
    double velY = 0;
    double offX = 0;
    double offY = 0;
    std::int16_t chosen = 0;
};

// One tick's move: reseed from the negated clock, nudge both velocities
// (horizontal first), bounce an offset that is outside the band, move.
void advanceDrift(DriftState& state, platform::Clock& clock, platform::RandomSource& random);

// Back to the centre at rest, as a motif button does; chosen is left alone.
void recentre(DriftState& state);

} // namespace effect
