// A clock and a generator that tests set by hand.
#pragma once

#include "platform/core/numbers.h"

#include <deque>
#include <vector>

namespace testing_support {

class FixedClock final : public platform::Clock {
public:
    float seconds = 0;
    float secondsSinceMidnight() override { return seconds; }
};

// Hands out the draws it is given, in order, then 0.5 (no nudge) for ever,
// and records every reseed.
class ScriptedRandom final : public platform::RandomSource {
public:
    std::deque<double> draws;
    std::vector<double> seeds;
    int drawn = 0;

    void reseed(double seed) override { seeds.push_back(seed); }
    double next() override
    {
        ++drawn;
        if (draws.empty())
            return 0.5;
        const double d = draws.front();
        draws.pop_front();
        return d;
    }
};

} // namespace testing_support
