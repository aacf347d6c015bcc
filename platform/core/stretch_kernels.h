// The kernels of the stretch. Internal to platform_core: StretchPlan in
// stretch.cpp works out their tables and calls them.
#pragma once

#include "pixels.h"

#include <cstddef>
#include <cstdint>

namespace platform::detail {

// The permute control of one group of destination pixels: for AVX2 eight
// 32-bit lane numbers (vpermd), for SSSE3 sixteen byte numbers (pshufb) in
// the first half.
struct alignas(32) Lanes {
    std::uint8_t bytes[32];
};

// What a kernel reads: the rectangle of destination pixels to write, and for
// each of its columns and rows the source column and row.
//
// The vector kernels copy a row in groups of g pixels (8 for AVX2, 4 for
// SSSE3), count >= g. Group k covers destination columns from
// min(k * g, count - g) on, so the last group may overlap the one before it
// and none reaches past count. It loads g source pixels from column loads[k],
// which the plan keeps inside the source row, and permutes them by lanes[k].
struct StretchTables {
    int left = 0;  // first destination column
    int top = 0;   // first destination row
    int count = 0; // destination columns
    int rowCount = 0;
    const std::int32_t* columns = nullptr; // source column of each destination column
    const std::int32_t* rows = nullptr;    // source row of each destination row
    const std::int32_t* loads = nullptr;   // per group, vector kernels only
    const Lanes* lanes = nullptr;          // per group, vector kernels only
};

// Each writes the rectangle. A row that takes the same source row as the
// row above it is copied from the row above, which already holds the very
// pixels and is hot in the cache.
void stretchPortable(const PixelView& destination, const PixelView& source, const StretchTables& t);
void stretchSsse3(const PixelView& destination, const PixelView& source, const StretchTables& t);
void stretchAvx2(const PixelView& destination, const PixelView& source, const StretchTables& t);

} // namespace platform::detail
