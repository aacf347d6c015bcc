// Inside the clip writer: FFmpeg's encoder and container for one clip, used
// from the writer's thread alone once open.
#pragma once

#include "platform/video/gif_palette.h"
#include "platform/video/video_writer.h"

#include <cstdint>

extern "C" {
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVStream;
struct SwsContext;
}

namespace platform {

// The problem for an FFmpeg error code: the system's errno where it carries
// one (AVERROR(ENOSPC)), else FFmpeg's words for it.
VideoProblem ffmpegProblem(VideoProblem::Step step, int code);

class VideoEncoding {
public:
    VideoEncoding() = default;
    ~VideoEncoding();
    VideoEncoding(const VideoEncoding&) = delete;
    VideoEncoding& operator=(const VideoEncoding&) = delete;

    // Opens the container on the file at path, with format's codec.
    VideoProblem open(const std::string& path, const VideoFormat& format, const ClipShape& shape);

    // The first pass of a palette made for the clip looks at frame.
    VideoProblem look(const AVFrame& frame);
    VideoProblem endLooking();
    // Encodes frame (0RGB, the clip's size) at its pts, in the clip's frames
    // or milliseconds.
    VideoProblem encode(const AVFrame& frame);
    // Encodes what the encoder holds back and writes the index; the file is
    // closed then.
    VideoProblem finish();

    std::uint64_t bytes() const;
    // A live clip's bytes up to the end of its last whole fragment.
    std::uint64_t wholeBytes() const { return m_wholeBytes; }
    // Closes the file as it is, after a failure.
    void close();

    // How long a live clip's fragments run.
    static constexpr std::int64_t kFragmentMillis = 1000;

private:
    VideoProblem startEncoder(const VideoFormat& format, const ClipShape& shape);
    // The scaler from 0RGB to the encoder's pixels (FFmpeg's number).
    VideoProblem startConversion(int pixels, const ClipShape& shape);
    VideoProblem send(const AVFrame* frame);
    VideoProblem sendConverted(const AVFrame& frame);
    VideoProblem cutFragment(std::int64_t millis);

    AVFormatContext* m_container = nullptr;
    AVCodecContext* m_encoder = nullptr;
    AVStream* m_stream = nullptr;
    SwsContext* m_convert = nullptr;
    AVFrame* m_converted = nullptr;
    GifPalette m_palette;
    bool m_usesPalette = false;
    bool m_live = false;
    std::int64_t m_nextCut = kFragmentMillis; // the time of the next cut
    std::uint64_t m_wholeBytes = 0;
    std::uint64_t m_bytes = 0;
};

} // namespace platform
