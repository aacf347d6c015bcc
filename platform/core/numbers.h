// The random generator and the clock the drift runs on.
#pragma once

#include <cstdint>

namespace platform {

// Uniform draws in [0, 1), reseedable from any number. Nearby seeds give
// unrelated streams: the seed's bits are mixed before they become the state.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed(double seed) = 0;
    virtual double next() = 0;
};

// SplitMix64 spreads the seed over the state of a xoshiro256** generator;
// a draw is the top 53 bits of its output scaled to [0, 1).
class Random final : public RandomSource {
public:
    explicit Random(double seed = 0.0) { reseed(seed); }
    void reseed(double seed) override;
    double next() override;

private:
    std::uint64_t m_s[4] = {};
};

// Seconds since local midnight.
class Clock {
public:
    virtual ~Clock() = default;
    virtual float secondsSinceMidnight() = 0;
};

// The system's wall clock, with the microsecond resolution it has.
class SystemClock final : public Clock {
public:
    float secondsSinceMidnight() override;
};

// The clock of the runs without a window: it starts at a given second
// after midnight and moves on by one tick's 10 ms at every reading, so that
// the start (the seed) pins every draw of the drift.
class SteppedClock final : public Clock {
public:
    explicit SteppedClock(double start) : m_seconds(start) {}
    float secondsSinceMidnight() override
    {
        const float now = float(m_seconds);
        m_seconds += 0.01;
        return now;
    }

private:
    double m_seconds;
};

} // namespace platform
