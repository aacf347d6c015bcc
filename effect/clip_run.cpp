#include "effect/clip_run.h"

#include "effect/tick.h"

#include <algorithm>

namespace effect {

namespace {

constexpr int t = platform::kTwipsPerPixel;
// The motif slot's default frame, on every side of the picture.
constexpr int kSlotFrame = 2;

} // namespace

ClipRun::ClipRun(const ClipSetup& setup)
    : m_rate(std::clamp(setup.rate, 1, kTicksPerSecond)), m_clock(double(setup.seed)),
      m_motif((setup.picture.width + 2 * kSlotFrame) * t, (setup.picture.height + 2 * kSlotFrame) * t,
              kSlotFrame * t),
      m_display(setup.width * t, setup.height * t), m_buffer(setup.width * t, setup.height * t)
{
    m_drift.chosen = setup.chosen;
    platform::BitBlt(m_motif.hdc(), 0, 0, setup.picture.width, setup.picture.height, setup.picture, 0, 0,
                     platform::SRCCOPY);
}

platform::PixelView ClipRun::nextFrame()
{
    const std::int64_t due = ticksBy(m_frame + 1, m_rate) - ticksBy(m_frame, m_rate);
    for (std::int64_t i = 0; i < due; ++i)
        tick(m_drift, m_clock, m_random, {m_display, m_buffer, m_motif});
    ++m_frame;
    // The read carries out the frames waiting, in one pass.
    return m_display.hdc();
}

} // namespace effect
