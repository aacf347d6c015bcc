// The row kernels of the stretch. Internal to platform_core: StretchPlan in
// stretch.cpp works out their tables and calls them.
#pragma once

#include <cstdint>

namespace platform::detail {

// The permute control of one group of destination pixels: for AVX2 eight
// 32-bit lane numbers (vpermd), for SSSE3 sixteen byte numbers (pshufb) in
// the first half.
struct alignas(32) Lanes {
    std::uint8_t bytes[32];
};

// Each writes count destination pixels starting at to, from the source row
// whose column 0 is at from.
//
// Portable: to[j] = from[columns[j]].
void stretchRowPortable(std::uint32_t* to, const std::uint32_t* from, const std::int32_t* columns, int count);

// Vector kernels, count >= the group size (8 for AVX2, 4 for SSSE3). Group g
// covers destination pixels from min(g * size, count - size) on, so the last
// group may overlap the one before it and no pixel is written past count. It
// loads size source pixels from column loads[g], which the plan keeps inside
// the source row, and permutes them by lanes[g].
void stretchRowSsse3(std::uint32_t* to, const std::uint32_t* from, const std::int32_t* loads, const Lanes* lanes,
                     int count);
void stretchRowAvx2(std::uint32_t* to, const std::uint32_t* from, const std::int32_t* loads, const Lanes* lanes,
                    int count);

} // namespace platform::detail
