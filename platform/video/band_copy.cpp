/*
 * Splits a frame's rows among waiting threads. copy() posts the work and a new round number under
 * the mutex, wakes the bands and sleeps until m_left is 0. Callers take turns: a second copy()
 * during the wait would overwrite the work.
 */
#include "platform/video/band_copy.h"

#include <algorithm>
#include <cstring>

namespace platform {

BandCopy::BandCopy(int threads) : m_bands(std::max(1, threads))
{
    for (int band = 0; band < m_bands; ++band)
        m_threads.emplace_back(&BandCopy::run, this, band);
}

BandCopy::~BandCopy()
{
    {
        std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void BandCopy::copy(const PixelView& from, std::uint8_t* to, int toStride, int width, int height)
{
    std::unique_lock lock(m_mutex);
    m_work = {from, to, toStride, width, height};
    m_left = m_bands;
    ++m_round;
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_left == 0; });
}

// Band b of n holds rows [b * height / n, (b + 1) * height / n).
void BandCopy::run(int band)
{
    const int bands = m_bands;
    std::uint64_t done = 0;
    for (;;) {
        Work work;
        {
            std::unique_lock lock(m_mutex);
            // Comparing rounds keeps a band from doing one copy twice, and from missing one posted
            // before it waits.
            m_changed.wait(lock, [&] { return m_ending || m_round != done; });
            if (m_ending)
                return;
            done = m_round;
            work = m_work;
        }
        // Ten rows in four bands split as 0-2, 2-5, 5-7 and 7-10, ends excluded: no gap, no
        // overlap.
        const int first = int(std::int64_t(work.height) * band / bands);
        const int end = int(std::int64_t(work.height) * (band + 1) / bands);
        for (int y = first; y < end; ++y)
            std::memcpy(work.to + std::ptrdiff_t(y) * work.toStride, work.from.row(y), std::size_t(work.width) * 4);
        {
            std::lock_guard lock(m_mutex);
            --m_left;
        }
        m_changed.notify_all();
    }
}

} // namespace platform
