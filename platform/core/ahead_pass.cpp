/*
 * Hands one job at a time to a single long-lived thread. The caller's side stores the job and sets
 * m_running under m_mutex; the worker runs it unlocked, then clears the flag. Both directions
 * share m_changed, so each wait tests its own condition.
 */
#include "ahead_pass.h"

namespace platform {

AheadPass::AheadPass() : m_thread([this] { work(); }) {}

AheadPass::~AheadPass()
{
    {
        std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_all();
    // A job not yet picked up is dropped, since work() tests m_ending first; one already running
    // finishes before join() returns.
    m_thread.join();
}

void AheadPass::start(FrameQueue& queue, const PixelView& display)
{
    wait();
    if (queue.empty())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_queue = queue;
        queue.clear();
        // Repoints the frames of m_queue at copies in m_motifs, which no earlier job still reads
        // after wait().
        m_queue.copyMotifs(m_motifs);
        m_display = display;
        m_job = [this] { m_queue.runOn(m_display); };
        m_running = true;
    }
    m_changed.notify_all();
}

void AheadPass::startFrom(FrameQueue& queue, const PixelView& source, const PixelView& display)
{
    // An empty queue goes on too: runFrom() then copies source to display.
    wait();
    {
        std::lock_guard lock(m_mutex);
        m_queue = queue;
        queue.clear();
        m_queue.copyMotifs(m_motifs);
        m_source = source;
        m_display = display;
        m_job = [this] { m_queue.runFrom(m_source, m_display); };
        m_running = true;
    }
    m_changed.notify_all();
}

void AheadPass::run(std::function<void()> job)
{
    wait();
    {
        std::lock_guard lock(m_mutex);
        m_job = std::move(job);
        m_running = true;
    }
    m_changed.notify_all();
}

void AheadPass::wait()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_running; });
}

bool AheadPass::busy()
{
    std::lock_guard lock(m_mutex);
    return m_running;
}

void AheadPass::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_running || m_ending; });
        if (m_ending)
            return;
        // The job and what it works on are the worker's until it is done:
        // nobody else touches them while m_running is set.
        lock.unlock();
        m_job();
        lock.lock();
        // Cleared before m_running, so what the job captured is gone once wait() returns.
        m_job = nullptr;
        m_running = false;
        m_changed.notify_all();
    }
}

} // namespace platform
