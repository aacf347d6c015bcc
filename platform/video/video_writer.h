// The clip writer: frames in, a video file out, through FFmpeg's libraries.
// The frames are copied at write() and encoded on a thread of the writer's
// own (and the encoder's threads), so that the caller renders or presents
// the next frame meanwhile. The file is written beside its name and put in
// place whole at finish(), as a still is saved: a stop or a failure on the
// way (a full disk) leaves no file, and a file that was there stays as it
// was.
#pragma once

#include "platform/core/pixels.h"
#include "platform/video/video_format.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Why a clip was not written: the step that failed, the system's error
// (errno) where it was the system's, else FFmpeg's own words.
struct VideoProblem {
    enum class Step {
        None,
        Create,  // the file beside the target could not be made (the folder)
        Encoder, // the codec or container refused to start
        Write,   // the bytes did not reach the disk (a full disk)
    };
    Step step = Step::None;
    int error = 0;      // errno, or 0
    std::string detail; // FFmpeg's text where error is 0
    // A live clip that met a full disk: put in place whole nonetheless, up
    // to the last of its fragments that was whole on the disk.
    bool keptWhole = false;
    bool ok() const { return step == Step::None; }
};

struct ClipShape {
    int width = 0;
    int height = 0;
    // Frames a second. Steady clips have frame k at k / rate; a live clip
    // gives each frame's time and this is the rate it is expected at.
    int rate = 60;
    // Steady: rendered as fast as it goes, best quality for the time; Live:
    // frames of a window as they are shown, the encoder kept light and each
    // frame timed by the caller.
    enum class Pace { Steady, Live } pace = Pace::Steady;
};

class VideoWriter {
public:
    // Makes the file beside path and starts the encoder; problem() tells
    // whether that worked. The size must fit the format (fitSize).
    VideoWriter(const std::string& path, const VideoFormat& format, const ClipShape& shape);
    // Unfinished, the file beside the target is removed.
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // The first problem met, by the start or by the encoder's thread since.
    VideoProblem problem() const;

    // How many times the clip's frames are to be written: 2 for a palette
    // made for the clip (the first time only looks at them), else 1.
    int passes() const;
    // The frames of one pass are all written: the next pass begins.
    void endPass();

    // Hands a frame of the clip's size over, copied. A steady clip waits
    // while the encoder is behind; a live one drops the frame instead, and
    // takes its time (milliseconds since the clip's start) from millis.
    enum class Took { Queued, Dropped, Failed };
    Took write(const PixelView& frame, std::int64_t millis = 0);

    // Encodes what is left, writes the container's index and puts the file
    // in place. The problem if it could not; then there is no file, but for
    // a live clip cut short by a full disk (VideoProblem::keptWhole).
    VideoProblem finish();
    // Stops where it is: no file.
    void abandon();

    // Bytes written so far (the whole file's after finish).
    std::uint64_t bytes() const;
    // Frames dropped because the encoder was behind (live clips).
    std::uint64_t dropped() const;

private:
    class Worker;
    std::unique_ptr<Worker> m_worker;
};

} // namespace platform
