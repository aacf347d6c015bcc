// Clipping shared by the block copies. Internal to platform_core.
#pragma once

#include <algorithm>
#include <cstdint>

namespace platform::detail {

// The half-open range [begin, end) of offsets i in [0, size) for which both
// destinationStart + i lies in [0, destinationLimit) and sourceStart + i lies
// in [0, sourceLimit). Computed in 64 bits so that no sum can overflow.
struct Span {
    int begin;
    int end;
    bool empty() const { return begin >= end; }
    int size() const { return end - begin; }
};

inline Span clipSpan(int size, int destinationStart, int destinationLimit, int sourceStart, int sourceLimit)
{
    const std::int64_t begin = std::max<std::int64_t>({0, -std::int64_t(destinationStart), -std::int64_t(sourceStart)});
    const std::int64_t end = std::min<std::int64_t>({size, std::int64_t(destinationLimit) - destinationStart,
                                                     std::int64_t(sourceLimit) - sourceStart});
    if (begin >= end)
        return {0, 0};
    return {int(begin), int(end)};
}

} // namespace platform::detail
