/*
 * Puts an earlier clock in front of the real one when a tick is late, so the drift step itself is
 * the same and only its reseed time differs.
 */
#include "tick.h"

namespace effect {

namespace {

constexpr double kSecondsPerDay = 86400;

// The clock as it read some seconds ago, across midnight too.
class EarlierClock final : public platform::Clock {
public:
    EarlierClock(platform::Clock& now, double ago) : m_now(now), m_ago(ago) {}
    float secondsSinceMidnight() override
    {
        double then = double(m_now.secondsSinceMidnight()) - m_ago;
        // Read 5 s late at 2 s past midnight, -3 becomes 86397; one wrap is enough for delays of
        // up to a day.
        if (then < 0)
            then += kSecondsPerDay;
        return float(then);
    }

private:
    platform::Clock& m_now;
    double m_ago;
};

} // namespace

void tick(DriftState& state, platform::Clock& clock, platform::RandomSource& random,
          const FrameSurfaces& surfaces, double lateSeconds)
{
    if (lateSeconds > 0) {
        EarlierClock then(clock, lateSeconds);
        advanceDrift(state, then, random);
    } else {
        advanceDrift(state, clock, random);
    }
    composeFrame(surfaces, state.offX, state.offY);
}

} // namespace effect
