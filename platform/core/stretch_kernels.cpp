// The vector kernels are compiled for their instruction set one function at a
// time (the target attribute), so the library as a whole needs no machine
// flags and runs on any x86-64; the caller checks the processor first. Each
// kernel holds its own row loop, so that nothing is called per row but the
// copy of a repeated row.
#include "stretch_kernels.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace platform::detail {

namespace {

// The destination row i of the rectangle, or null when it repeats the row
// above, which has then been copied into it.
inline std::uint32_t* rowToWrite(const PixelView& destination, const StretchTables& t, int i)
{
    std::uint32_t* to = destination.row(t.top + i) + t.left;
    if (i > 0 && t.rows[i] == t.rows[i - 1]) {
        std::memcpy(to, destination.row(t.top + i - 1) + t.left, std::size_t(t.count) * sizeof(std::uint32_t));
        return nullptr;
    }
    return to;
}

} // namespace

void stretchPortable(const PixelView& destination, const PixelView& source, const StretchTables& t)
{
    for (int i = 0; i < t.rowCount; ++i) {
        std::uint32_t* to = rowToWrite(destination, t, i);
        if (!to)
            continue;
        const std::uint32_t* from = source.row(t.rows[i]);
        for (int j = 0; j < t.count; ++j)
            to[j] = from[t.columns[j]];
    }
}

#if defined(__x86_64__) || defined(__i386__)

__attribute__((target("ssse3"))) static inline __m128i group4(const std::uint32_t* from, const std::int32_t* loads,
                                                              const Lanes* lanes, int k)
{
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + loads[k]));
    return _mm_shuffle_epi8(pixels, _mm_load_si128(reinterpret_cast<const __m128i*>(lanes[k].bytes)));
}

__attribute__((target("ssse3"))) void stretchSsse3(const PixelView& destination, const PixelView& source,
                                                   const StretchTables& t)
{
    const int groups = (t.count + 3) / 4;
    const std::int32_t* const loads = t.loads;
    const Lanes* const lanes = t.lanes;
    for (int i = 0; i < t.rowCount; ++i) {
        std::uint32_t* to = rowToWrite(destination, t, i);
        if (!to)
            continue;
        const std::uint32_t* from = source.row(t.rows[i]);
        int k = 0;
        // Four groups at a time: the loads run ahead of the stores.
        for (; k + 4 < groups; k += 4) {
            const __m128i a = group4(from, loads, lanes, k);
            const __m128i b = group4(from, loads, lanes, k + 1);
            const __m128i c = group4(from, loads, lanes, k + 2);
            const __m128i d = group4(from, loads, lanes, k + 3);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4 * k), a);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4 * k + 4), b);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4 * k + 8), c);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4 * k + 12), d);
        }
        for (; k < groups - 1; ++k)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4 * k), group4(from, loads, lanes, k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + t.count - 4), group4(from, loads, lanes, groups - 1));
    }
}

__attribute__((target("avx2"))) static inline __m256i group8(const std::uint32_t* from, const std::int32_t* loads,
                                                             const Lanes* lanes, int k)
{
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + loads[k]));
    return _mm256_permutevar8x32_epi32(pixels, _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes[k].bytes)));
}

__attribute__((target("avx2"))) void stretchAvx2(const PixelView& destination, const PixelView& source,
                                                 const StretchTables& t)
{
    const int groups = (t.count + 7) / 8;
    const std::int32_t* const loads = t.loads;
    const Lanes* const lanes = t.lanes;
    for (int i = 0; i < t.rowCount; ++i) {
        std::uint32_t* to = rowToWrite(destination, t, i);
        if (!to)
            continue;
        const std::uint32_t* from = source.row(t.rows[i]);
        int k = 0;
        // Four groups at a time: the loads run ahead of the stores.
        for (; k + 4 < groups; k += 4) {
            const __m256i a = group8(from, loads, lanes, k);
            const __m256i b = group8(from, loads, lanes, k + 1);
            const __m256i c = group8(from, loads, lanes, k + 2);
            const __m256i d = group8(from, loads, lanes, k + 3);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 8 * k), a);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 8 * k + 8), b);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 8 * k + 16), c);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 8 * k + 24), d);
        }
        for (; k < groups - 1; ++k)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 8 * k), group8(from, loads, lanes, k));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + t.count - 8), group8(from, loads, lanes, groups - 1));
    }
}

#else

// Elsewhere the vector kernels are never chosen (stretchKernelSupported says
// no); these keep the library whole.
void stretchSsse3(const PixelView& destination, const PixelView& source, const StretchTables& t)
{
    stretchPortable(destination, source, t);
}
void stretchAvx2(const PixelView& destination, const PixelView& source, const StretchTables& t)
{
    stretchPortable(destination, source, t);
}

#endif

} // namespace platform::detail
