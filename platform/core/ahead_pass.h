// Frames carried out on a worker thread, ahead of the present that shows
// them: a display that presents at the window system's call (a Wayland frame
// callback) hands its queue over right after one present, and the next only
// shows the picture, already finished.
//
//     present --- hand over ---------------------- wait --- show --->  GUI thread
//                      \--- the frames, on the picture ---/          worker
//
// While the worker runs, the picture is the worker's: whoever would read or
// draw on it, or let go of it, waits first (wait()). The frames' motifs are
// copied when they are handed over, so that a motif may change meanwhile.
// The worker also takes a share of other work the caller waits for (run()),
// such as half of a large copy.
#pragma once

#include "frame_pass.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class AheadPass {
public:
    AheadPass();
    ~AheadPass();
    AheadPass(const AheadPass&) = delete;
    AheadPass& operator=(const AheadPass&) = delete;

    // Starts carrying out the frames of queue, which is emptied, on
    // display, on the worker. Waits first for what runs.
    void start(FrameQueue& queue, const PixelView& display);
    // The same, the frames reading source and writing display
    // (FrameQueue::runFrom): into a buffer from the one last shown.
    void startFrom(FrameQueue& queue, const PixelView& source, const PixelView& display);
    // Starts job on the worker. Waits first for what runs.
    void run(std::function<void()> job);
    // Returns once nothing runs: the picture is the caller's again.
    void wait();
    bool busy();

private:
    void work();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_running = false;
    bool m_ending = false;
    std::function<void()> m_job;
    FrameQueue m_queue;
    PixelView m_source;
    PixelView m_display;
    std::vector<std::vector<std::uint32_t>> m_motifs;
    std::thread m_thread;
};

} // namespace platform
