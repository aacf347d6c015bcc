// The tables of one stretch geometry. Internal to platform_core: StretchBlt
// keeps one per thread (stretch.cpp), and the frame pass keeps its own for
// the zoom and runs the row kernels over them in its own order.
#pragma once

#include "clip.h"
#include "stretch.h"
#include "stretch_kernels.h"

#include <vector>

namespace platform::detail {

// Everything the tables of a stretch depend on: the two blocks, the sizes of
// the two pictures, and the kernel asked for. Not the pixels, the strides or
// the addresses, which the copy reads afresh every time.
struct StretchGeometry {
    int x, y, width, height;
    int sourceX, sourceY, sourceWidth, sourceHeight;
    int destinationPictureWidth, destinationPictureHeight;
    int sourcePictureWidth, sourcePictureHeight;
    StretchKernel kernel;

    bool operator==(const StretchGeometry&) const = default;
};

// One geometry's stretch worked out: which destination pixels change and the
// source pixel of each, as tables the row kernels read.
//
//     destination columns   left() ... left() + columns().size() - 1
//     destination rows      top()  ... top() + rows().size() - 1
//     source column of destination column left() + j:   columns()[j]
//     source row of destination row top() + i:          rows()[i]
//
// Both ranges are contiguous: the sampling rule never decreases, so the
// destination pixels whose source lies inside the source picture form one
// rectangle, and the copy writes exactly that rectangle.
class StretchPlan {
public:
    bool fits(const StretchGeometry& g) const { return m_built && m_geometry == g; }
    void build(const StretchGeometry& g);
    // Tables given rather than worked out: the rectangle at (left, top) whose
    // columns and rows take the source columns and rows given, from a source
    // picture sourcePictureWidth wide. Each must step by 0 or 1 (an
    // enlargement) for a vector kernel to serve it. fits() is then false for
    // every geometry.
    void buildFromTables(int left, int top, const std::vector<std::int32_t>& columns,
                         const std::vector<std::int32_t>& rows, int sourcePictureWidth, StretchKernel kernel);

    // The kernel the tables are for: the one asked for, or the portable one
    // where the vector kernel cannot serve the geometry.
    StretchKernel kernel() const { return m_kernel; }
    int left() const { return m_left; }
    int top() const { return m_top; }
    const std::vector<std::int32_t>& columns() const { return m_columns; }
    const std::vector<std::int32_t>& rows() const { return m_rows; }

    // The tables of the whole rectangle, rows top to bottom.
    StretchTables tables() const;

    // Writes the rectangle of destination from source.
    void run(const PixelView& destination, const PixelView& source) const;

private:
    static int mapAxis(Span span, int start, int sourceStart, int sourceSize, int size, int sourceLimit,
                       std::vector<std::int32_t>& out);
    bool planGroups(int n);

    StretchGeometry m_geometry{};
    bool m_built = false;
    StretchKernel m_kernel = StretchKernel::Portable;
    int m_left = 0;
    int m_top = 0;
    std::vector<std::int32_t> m_columns;
    std::vector<std::int32_t> m_rows;
    std::vector<std::int32_t> m_loads;
    std::vector<Lanes> m_lanes;
};

// Runs the row kernel named over the tables t (with the columns, loads and
// lanes of a plan for that kernel, and rows of the caller's choosing).
void runStretchKernel(StretchKernel kernel, const PixelView& destination, const PixelView& source,
                      const StretchTables& t);

} // namespace platform::detail
