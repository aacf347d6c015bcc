/*
 * Turns a seed into a repeatable stream of doubles, each draw advancing the state that reseeding
 * overwrites whole, and reads the local time of day from the system clock.
 */
#include "numbers.h"

#include <bit>
#include <chrono>
#include <ctime>

namespace platform {

namespace {

std::uint64_t splitMix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t rotl(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

} // namespace

void Random::reseed(double seed)
{
    // -0.0 and 0.0 are the same number and seed the same stream.
    if (seed == 0.0)
        seed = 0.0;
    std::uint64_t x = std::bit_cast<std::uint64_t>(seed);
    // x advances with each call, so the four words differ and the state is never all zero, which
    // would yield only zeros.
    for (auto& word : m_s)
        word = splitMix64(x);
}

double Random::next()
{
    const std::uint64_t result = rotl(m_s[1] * 5, 7) * 9;
    // Taken before m_s[1] changes below.
    const std::uint64_t t = m_s[1] << 17;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = rotl(m_s[3], 45);
    // 53 bits fit a double exactly, so the largest draw is 1 - 2^-53, never 1.0.
    return double(result >> 11) * 0x1.0p-53;
}

float SystemClock::secondsSinceMidnight()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto sinceSecond = duration_cast<microseconds>(now - system_clock::from_time_t(t)).count();
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + sinceSecond * 1e-6;
    // From 65536 s (18:12:16) on, neighbouring floats lie 1/128 s apart.
    return float(seconds);
}

} // namespace platform
