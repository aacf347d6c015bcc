// The effect without a window, frame by frame: the ticks of a clip, from a
// seed, on a display over memory that carries out the frames due at each
// frame of the clip in one pass, as the window's presents do.
#pragma once

#include "effect/drift.h"
#include "platform/core/numbers.h"
#include "platform/core/surface.h"

#include <cstdint>

namespace effect {

// What a clip shows: its size in pixels, its frames a second, the motif
// slot stamped and the picture in it, the second after midnight the clock
// starts at.
struct ClipSetup {
    int width = 0;
    int height = 0;
    int rate = 100; // 1 to kTicksPerSecond
    std::int16_t chosen = 0;
    platform::PixelView picture; // read at construction only
    int seed = 0;
};

class ClipRun {
public:
    // The effect's pace: a tick every 10 ms.
    static constexpr int kTicksPerSecond = 100;

    explicit ClipRun(const ClipSetup& setup);

    // The ticks due by frame k of the clip (frames 1, 2, ... at 1/rate s,
    // 2/rate s, ...): those whose time has come by then. At 60 a second the
    // frames carry 1, 2, 2, 1, 2, 2, ... ticks; at 100 one each.
    static std::int64_t ticksBy(std::int64_t frame, int rate) { return frame * kTicksPerSecond / rate; }

    // Runs the ticks of the next frame and returns its pixels, which stay
    // valid until the next call.
    platform::PixelView nextFrame();

    std::int64_t frame() const { return m_frame; }

private:
    int m_rate;
    std::int64_t m_frame = 0;
    DriftState m_drift;
    platform::SteppedClock m_clock;
    platform::Random m_random;
    platform::MemorySurface m_motif;
    platform::QueuedDisplay m_display;
    platform::DeferredBuffer m_buffer;
};

} // namespace effect
