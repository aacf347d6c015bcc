#include "drift.h"

#include <cmath>

namespace effect {

namespace {

constexpr double kDrawCentre = 0.5;
constexpr double kNudgeScale = 2.5; // a nudge lies in [-1.25, 1.25) pixels per tick
constexpr double kBandEdge = 26;    // pixels; an offset strictly beyond it bounces
constexpr double kDamping = 0.8;    // share of the speed kept at a bounce

} // namespace

void advanceDrift(DriftState& s, platform::Clock& clock, platform::RandomSource& random)
{
    // Reseeded on every tick, not once: the stream follows the clock.
    random.reseed(-double(clock.secondsSinceMidnight()));
    s.velX += (random.next() - kDrawCentre) * kNudgeScale;
    s.velY += (random.next() - kDrawCentre) * kNudgeScale;

    // A bounce first takes back this tick's velocity, then turns it towards
    // the centre. The offset is not clamped: it can stay outside the band, or
    // even move further out when the nudge had already turned the velocity.
    if (s.offX > kBandEdge) {
        s.offX -= s.velX;
        s.velX = -kDamping * std::fabs(s.velX);
    }
    if (s.offX < -kBandEdge) {
        s.offX -= s.velX;
        s.velX = kDamping * std::fabs(s.velX);
    }
    if (s.offY > kBandEdge) {
        s.offY -= s.velY;
        s.velY = -kDamping * std::fabs(s.velY);
    }
    if (s.offY < -kBandEdge) {
        s.offY -= s.velY;
        s.velY = kDamping * std::fabs(s.velY);
    }

    s.offX += s.velX;
    s.offY += s.velY;
}

void recentre(DriftState& s)
{
    s.velY = 0;
    s.velX = 0;
    s.offX = 0;
    s.offY = 0;
}

} // namespace effect
