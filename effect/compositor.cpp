#include "compositor.h"

namespace effect {

using platform::px;
using platform::roundHalfEven;

namespace {

// Pixels of enlargement on every side of the display in the zoom copy.
constexpr int kZoomMargin = 30;

} // namespace

void composeFrame(const FrameSurfaces& s, double offX, double offY)
{
    const int W = s.display.width();
    const int H = s.display.height();

    // 1. Zoom feedback. The display grows by the margin on every side and is
    //    centred on the buffer, so the copy covers the whole buffer:
    //
    //        (-30,-30) +---------------------+
    //                  |   (0,0) +-------+   |
    //                  |         | buffer|   |
    //                  |         +-------+   |
    //                  +---------------------+ (W/15+30, H/15+30)
    //
    //    The factors differ by axis, so a wide display zooms less across.
    platform::StretchBlt(s.buffer, -kZoomMargin, -kZoomMargin,
                         roundHalfEven(W / 15.0 + 2 * kZoomMargin), roundHalfEven(H / 15.0 + 2 * kZoomMargin),
                         s.display, 0, 0, px(W), px(H), platform::SRCCOPY);

    // 2. Motif stamp. The centring terms are half the difference between the
    //    display and the slot's outer block, in pixels, held in single
    //    precision; the offsets are added in double precision.
    const int w = s.motif.width();
    const int h = s.motif.height();
    const float cx = float((W - w) / 30.0);
    const float cy = float((H - h) / 30.0);
    platform::BitBlt(s.buffer, roundHalfEven(cx + offX), roundHalfEven(cy + offY), px(w), px(h),
                     s.motif, 0, 0, platform::SRCCOPY);

    // 3. Present. Through a DeferredBuffer zoomed from the display this
    //    copy hands the whole frame to the display (takeFrame), which is the
    //    only way onto a display drawing on the window's pixels: its hdc()
    //    is empty, and a copy onto that draws nothing.
    platform::BitBlt(s.display, 0, 0, px(W), px(H), s.buffer, 0, 0, platform::SRCCOPY);
}

} // namespace effect
