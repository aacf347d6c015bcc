// The fast stretch behind StretchBlt: the sampling rule worked out once per
// geometry into tables, and row kernels chosen by what the processor runs.
//
// StretchBlt in pixels.h is the interface; this header is for the tests and
// benchmarks that hold every kernel to the reference copy. The tables
// themselves are in stretch_plan.h, which the frame pass (frame_pass.h) shares.
#pragma once

#include "pixels.h"

namespace platform {

// The kernels of the stretch. The vector ones copy each group of pixels of
// an enlargement with one unaligned load and one permute: 8 pixels for AVX2,
// 4 for SSSE3; the last group of a row overlaps the one before it, and a
// group near the source row's end loads the last pixels of the row, so
// nothing is read or written outside the two pictures. Portable reads the
// source column table pixel by pixel; it serves what the vector kernels
// cannot: reductions, and rows narrower than a group.
enum class StretchKernel { Portable, Ssse3, Avx2 };

// Whether this processor runs the kernel.
bool stretchKernelSupported(StretchKernel kernel);

// The fastest kernel this processor runs: the one StretchBlt uses.
StretchKernel fastestStretchKernel();

// StretchBlt with the row kernel named; the result is the same whichever it
// is. A kernel the processor lacks is replaced by the portable one.
bool stretchBltWithKernel(StretchKernel kernel, const PixelView& destination, int x, int y, int width,
                          int height, const PixelView& source, int sourceX, int sourceY, int sourceWidth,
                          int sourceHeight, std::uint32_t rop);

// The kernel that the last stretch on this thread with a block to copy ran
// with: the one asked for, or the portable one where the vector kernel cannot
// serve the geometry (a reduction, or a row of fewer pixels than its group).
StretchKernel lastStretchKernel();

} // namespace platform
