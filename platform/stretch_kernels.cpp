// The vector kernels are compiled for their instruction set one function at a
// time (the target attribute), so the library as a whole needs no machine
// flags and runs on any x86-64; the caller checks the processor first.
#include "stretch_kernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace platform::detail {

void stretchRowPortable(std::uint32_t* to, const std::uint32_t* from, const std::int32_t* columns, int count)
{
    for (int j = 0; j < count; ++j)
        to[j] = from[columns[j]];
}

#if defined(__x86_64__) || defined(__i386__)

__attribute__((target("ssse3"))) void stretchRowSsse3(std::uint32_t* to, const std::uint32_t* from,
                                                      const std::int32_t* loads, const Lanes* lanes, int count)
{
    const int groups = (count + 3) / 4;
    for (int g = 0; g < groups - 1; ++g) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + loads[g]));
        const __m128i control = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes[g].bytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4 * g), _mm_shuffle_epi8(pixels, control));
    }
    const int g = groups - 1;
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + loads[g]));
    const __m128i control = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes[g].bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + count - 4), _mm_shuffle_epi8(pixels, control));
}

__attribute__((target("avx2"))) void stretchRowAvx2(std::uint32_t* to, const std::uint32_t* from,
                                                    const std::int32_t* loads, const Lanes* lanes, int count)
{
    const int groups = (count + 7) / 8;
    for (int g = 0; g < groups - 1; ++g) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + loads[g]));
        const __m256i control = _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes[g].bytes));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 8 * g), _mm256_permutevar8x32_epi32(pixels, control));
    }
    const int g = groups - 1;
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + loads[g]));
    const __m256i control = _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes[g].bytes));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + count - 8), _mm256_permutevar8x32_epi32(pixels, control));
}

#else

// Elsewhere the vector kernels are never chosen (stretchKernelSupported says
// no); these keep the library whole.
void stretchRowSsse3(std::uint32_t*, const std::uint32_t*, const std::int32_t*, const Lanes*, int) {}
void stretchRowAvx2(std::uint32_t*, const std::uint32_t*, const std::int32_t*, const Lanes*, int) {}

#endif

} // namespace platform::detail
