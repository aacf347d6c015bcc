#include "platform/video/video_writer.h"

#include "platform/core/aside_file.h"
#include "platform/video/band_copy.h"
#include "platform/video/video_encoding.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/pixfmt.h>
}

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Frames copied and not yet encoded, at most: a steady clip waits beyond
// this, a live one drops. A live one rides out a second of the encoder's
// own at 60 a second before it drops (500 MB at 1080p would be the whole
// second; a dozen frames, 100 MB, covers the encoder's hiccups).
constexpr std::size_t kSteadyQueue = 4;
constexpr std::size_t kLiveQueue = 12;
// The threads that copy a frame in: a 4K frame's 33 MB take one core about
// 4 ms, four of them 1 ms.
constexpr int kCopyThreads = 4;

// What the caller asks of the writer's thread, in the order asked.
struct Job {
    enum class Kind { Frame, EndPass, Finish, Stop } kind;
    AVFrame* frame = nullptr; // Frame's, a 0RGB copy
};

} // namespace

// The writer's thread and what it owns: the queue of jobs, the frames to
// copy into, the encoding. The encoding is the thread's alone once open.
class VideoWriter::Worker {
public:
    Worker(const std::string& path, const VideoFormat& format, const ClipShape& shape);
    ~Worker();

    VideoProblem problem() const
    {
        std::lock_guard lock(m_mutex);
        return m_problem;
    }
    int passes() const { return m_format.palette ? 2 : 1; }
    void post(Job job);
    // The frames of the next pass start again from the first.
    void endPass()
    {
        post({Job::Kind::EndPass});
        m_next = 0;
    }
    Took write(const PixelView& frame, std::int64_t millis);
    VideoProblem finish();
    void abandon();
    std::uint64_t bytes() const { return m_bytes; }
    std::uint64_t dropped() const { return m_dropped; }

private:
    void run();
    void fail(const VideoProblem& problem);
    AVFrame* freeFrame();
    VideoProblem putInPlace();
    bool keepWhole();

    const VideoFormat& m_format;
    const ClipShape m_shape;
    BandCopy m_copy{kCopyThreads};
    std::string m_target;
    std::string m_aside;
    VideoEncoding m_encoding;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    std::deque<AVFrame*> m_free;  // copies the thread is done with
    std::size_t m_frames = 0;     // copies that exist
    VideoProblem m_problem;
    bool m_done = false;          // the thread has finished, or failed
    int m_pass = 0;
    std::int64_t m_next = 0;      // the next steady frame's number
    std::atomic<std::uint64_t> m_bytes = 0;
    std::atomic<std::uint64_t> m_dropped = 0;
    bool m_finished = false;
    std::thread m_thread;
};

VideoWriter::Worker::Worker(const std::string& path, const VideoFormat& format, const ClipShape& shape)
    : m_format(format), m_shape(shape), m_target(path)
{
    // FFmpeg's own notes (the encoder's settings, its statistics) are no
    // business of the user's; its errors reach them as the problem.
    av_log_set_level(AV_LOG_QUIET);
    // Through a link, the file it points to is replaced.
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            m_target = real;
        std::free(real);
    }
    const int fd = createAside(m_target, m_aside);
    if (fd < 0) {
        m_problem = {VideoProblem::Step::Create, errno, {}};
        m_aside.clear();
        return;
    }
    ::close(fd);
    m_problem = m_encoding.open(m_aside, format, shape);
    if (m_problem.ok())
        m_thread = std::thread(&Worker::run, this);
}

VideoWriter::Worker::~Worker()
{
    abandon();
}

void VideoWriter::Worker::fail(const VideoProblem& problem)
{
    std::lock_guard lock(m_mutex);
    if (m_problem.ok())
        m_problem = problem;
    m_done = true;
    m_changed.notify_all();
}

void VideoWriter::Worker::post(Job job)
{
    std::lock_guard lock(m_mutex);
    m_jobs.push_back(job);
    m_changed.notify_all();
}

// A copy to fill: one the thread is done with, a new one while fewer than
// the queue's length exist, else null.
AVFrame* VideoWriter::Worker::freeFrame()
{
    if (!m_free.empty()) {
        AVFrame* frame = m_free.front();
        m_free.pop_front();
        return frame;
    }
    const std::size_t most = m_shape.pace == ClipShape::Pace::Live ? kLiveQueue : kSteadyQueue;
    if (m_frames >= most)
        return nullptr;
    AVFrame* frame = av_frame_alloc();
    if (!frame)
        return nullptr;
    frame->format = AV_PIX_FMT_BGR0;
    frame->width = m_shape.width;
    frame->height = m_shape.height;
    if (av_frame_get_buffer(frame, 0) < 0) {
        av_frame_free(&frame);
        return nullptr;
    }
    ++m_frames;
    return frame;
}

VideoWriter::Took VideoWriter::Worker::write(const PixelView& view, std::int64_t millis)
{
    AVFrame* frame = nullptr;
    {
        std::unique_lock lock(m_mutex);
        const bool live = m_shape.pace == ClipShape::Pace::Live;
        m_changed.wait(lock, [&] { return m_done || (frame = freeFrame()) != nullptr || live; });
        if (m_done || !m_problem.ok())
            return Took::Failed;
        if (!frame) {
            ++m_dropped;
            return Took::Dropped;
        }
    }
    m_copy.copy(view, frame->data[0], frame->linesize[0], std::min(view.width, m_shape.width),
                std::min(view.height, m_shape.height));
    frame->pts = m_shape.pace == ClipShape::Pace::Live ? millis : m_next++;
    post({Job::Kind::Frame, frame});
    return Took::Queued;
}

// The thread: each job in turn; after a failure the frames are only given
// back, until the end.
void VideoWriter::Worker::run()
{
    bool failed = false;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return !m_jobs.empty(); });
            job = m_jobs.front();
            m_jobs.pop_front();
        }
        VideoProblem problem;
        switch (job.kind) {
        case Job::Kind::Frame:
            if (failed)
                ;
            else if (m_pass == 0 && m_format.palette)
                problem = m_encoding.look(*job.frame);
            else
                problem = m_encoding.encode(*job.frame);
            {
                std::lock_guard lock(m_mutex);
                m_free.push_back(job.frame);
                m_changed.notify_all();
            }
            break;
        case Job::Kind::EndPass:
            if (m_pass++ == 0 && m_format.palette && !failed)
                problem = m_encoding.endLooking();
            break;
        case Job::Kind::Finish:
            if (!failed) {
                problem = m_encoding.finish();
                m_bytes = m_encoding.bytes();
            }
            fail(problem);
            return;
        case Job::Kind::Stop:
            fail({});
            return;
        }
        m_bytes = m_encoding.bytes();
        if (!problem.ok()) {
            failed = true;
            fail(problem);
        }
    }
}

// A live clip that met a full disk, cut back to its last whole fragment and
// put in place; false where there is none or that fails too.
bool VideoWriter::Worker::keepWhole()
{
    const std::uint64_t whole = m_encoding.wholeBytes();
    if (m_shape.pace != ClipShape::Pace::Live || whole == 0)
        return false;
    m_encoding.close();
    if (::truncate(m_aside.c_str(), off_t(whole)) != 0 || !putInPlace().ok())
        return false;
    m_bytes = whole;
    return true;
}

// The bytes of the file beside the target on the disk, then its name.
VideoProblem VideoWriter::Worker::putInPlace()
{
    using Step = VideoProblem::Step;
    const int fd = ::open(m_aside.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return {Step::Write, errno, {}};
    struct stat existing {};
    int error = 0;
    // A file replaced passes its permission bits on.
    if (::stat(m_target.c_str(), &existing) == 0 && ::fchmod(fd, existing.st_mode & 0777) != 0)
        error = errno;
    if (error == 0 && ::fdatasync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(m_aside.c_str(), m_target.c_str()) != 0)
        error = errno;
    if (error != 0)
        return {Step::Write, error, {}};
    m_aside.clear();
    syncFolder(m_target);
    return {};
}

VideoProblem VideoWriter::Worker::finish()
{
    if (m_thread.joinable()) {
        post({Job::Kind::Finish});
        m_thread.join();
    }
    VideoProblem problem = this->problem();
    if (problem.ok() && !m_finished)
        problem = putInPlace();
    else if (problem.step == VideoProblem::Step::Write && !m_finished && keepWhole())
        problem.keptWhole = true;
    m_finished = true;
    if (problem.keptWhole)
        return problem;
    if (!problem.ok())
        abandon();
    struct stat written {};
    if (problem.ok() && ::stat(m_target.c_str(), &written) == 0)
        m_bytes = std::uint64_t(written.st_size);
    return problem;
}

void VideoWriter::Worker::abandon()
{
    if (m_thread.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            for (const Job& job : m_jobs)
                if (job.frame)
                    m_free.push_back(job.frame);
            m_jobs.clear();
            m_jobs.push_back({Job::Kind::Stop});
            m_changed.notify_all();
        }
        m_thread.join();
    }
    if (!m_aside.empty())
        ::unlink(m_aside.c_str());
    m_aside.clear();
    for (AVFrame* frame : m_free)
        av_frame_free(&frame);
    m_free.clear();
}

VideoWriter::VideoWriter(const std::string& path, const VideoFormat& format, const ClipShape& shape)
    : m_worker(std::make_unique<Worker>(path, format, shape))
{
}

VideoWriter::~VideoWriter() = default;

VideoProblem VideoWriter::problem() const
{
    return m_worker->problem();
}

int VideoWriter::passes() const
{
    return m_worker->passes();
}

void VideoWriter::endPass()
{
    m_worker->endPass();
}

VideoWriter::Took VideoWriter::write(const PixelView& frame, std::int64_t millis)
{
    return m_worker->write(frame, millis);
}

VideoProblem VideoWriter::finish()
{
    return m_worker->finish();
}

void VideoWriter::abandon()
{
    m_worker->abandon();
}

std::uint64_t VideoWriter::bytes() const
{
    return m_worker->bytes();
}

std::uint64_t VideoWriter::dropped() const
{
    return m_worker->dropped();
}

} // namespace platform
