#include "platform/core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace platform;

namespace {

std::vector<double> draws(double seed, int n)
{
    Random r(seed);
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(r.next());
    return v;
}

} // namespace

TEST(Random, ReseedingRepeatsTheStream)
{
    Random r(1.0);
    r.next();
    r.reseed(-3600.5);
    const double a = r.next(), b = r.next();
    r.reseed(-3600.5);
    EXPECT_EQ(r.next(), a);
    EXPECT_EQ(r.next(), b);
    EXPECT_EQ(draws(0.0, 3), draws(-0.0, 3));
}

// The drift reseeds every tick from the clock, whose single-precision value
// moves by one step of 1/128 s late in the day: neighbouring seeds must give
// unrelated draws, or the drift would crawl in one direction.
TEST(Random, NeighbouringSeedsAreUnrelated)
{
    const float late = 86000.0f;
    const double seeds[] = {-double(late), -double(std::nextafter(late, 1e9f)), -1.0, -1.0 - 0x1p-52, 0.0};
    std::vector<double> firsts;
    for (double s : seeds)
        firsts.push_back(draws(s, 1)[0]);
    for (std::size_t i = 0; i < firsts.size(); ++i)
        for (std::size_t j = i + 1; j < firsts.size(); ++j)
            EXPECT_GT(std::abs(firsts[i] - firsts[j]), 1e-6) << i << " vs " << j;

    // Over many consecutive clock values the first draw spreads over [0, 1).
    int low = 0, high = 0;
    float t = 40000.0f;
    for (int i = 0; i < 4000; ++i, t = std::nextafter(t, 1e9f)) {
        const double d = draws(-double(t), 1)[0];
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        (d < 0.5 ? low : high)++;
    }
    EXPECT_GT(low, 1800);
    EXPECT_GT(high, 1800);
}

TEST(Random, DrawsAreUniformInTheHalfOpenUnitInterval)
{
    Random r(-12345.0);
    int buckets[10] = {};
    for (int i = 0; i < 100000; ++i) {
        const double d = r.next();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        buckets[int(d * 10)]++;
    }
    for (int b : buckets) {
        EXPECT_GT(b, 9500);
        EXPECT_LT(b, 10500);
    }
}

TEST(SystemClock, SecondsSinceMidnight)
{
    SystemClock clock;
    const float s = clock.secondsSinceMidnight();
    EXPECT_GE(s, 0.0f);
    EXPECT_LT(s, 86401.0f);
}
