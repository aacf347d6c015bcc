// Copies a frame's pixels in bands on threads of its own while the caller
// waits: the window's thread hands a present's pixels to the clip in a
// fraction of the time one thread takes, and spends no CPU on them.
#pragma once

#include "platform/core/pixels.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class BandCopy {
public:
    explicit BandCopy(int threads);
    ~BandCopy();
    BandCopy(const BandCopy&) = delete;
    BandCopy& operator=(const BandCopy&) = delete;

    // Copies the width x height pixels of from into to, whose rows lie
    // toStride bytes apart; returns when every band is done.
    void copy(const PixelView& from, std::uint8_t* to, int toStride, int width, int height);

private:
    void run(int band);

    struct Work {
        PixelView from;
        std::uint8_t* to = nullptr;
        int toStride = 0, width = 0, height = 0;
    };
    std::mutex m_mutex;
    std::condition_variable m_changed;
    Work m_work;
    std::uint64_t m_round = 0; // the copy being done; each band counts it
    int m_left = 0;            // bands of this round not yet done
    bool m_ending = false;
    const int m_bands;
    std::vector<std::thread> m_threads;
};

} // namespace platform
