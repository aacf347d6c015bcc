/*
 * Writes a clip to a file through FFmpeg, from display frames to a closed container. open() sets
 * up container, encoder, stream and header; encode() then takes a frame through the palette, the
 * scaler or neither into send(), which moves the encoder's packets into the container. A palette
 * clip needs its pass of look() and then endLooking() between open() and the first encode().
 * finish() drains what filter and encoder still hold and writes the trailer, while close() only
 * closes the file.
 */
#include "platform/video/video_encoding.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <thread>

namespace platform {

namespace {

// FFmpeg's errors of its own lie below the system's numbers.
constexpr int kLargestErrno = 4095;

// The options of a row, "key=value:key=value", as FFmpeg's dictionary.
AVDictionary* optionsOf(const char* text)
{
    // Null or empty text leaves the dictionary null, which FFmpeg takes as no options. The caller
    // frees the result.
    AVDictionary* options = nullptr;
    if (text && *text)
        av_dict_parse_string(&options, text, "=", ":", 0);
    return options;
}

// Threads for the conversion to the encoder's pixels: a 4K frame takes one
// core longer than its time at 60 a second.
int conversionThreads()
{
    // 16 hardware threads give 4 and 8 give 2; a count of 0, meaning unknown, is raised to 1.
    return int(std::clamp(std::thread::hardware_concurrency() / 4, 1u, 4u));
}

} // namespace

VideoProblem ffmpegProblem(VideoProblem::Step step, int code)
{
    // A negated errno becomes a number without text: -28 gives 28. AVERROR_EOF lies far below
    // -4095, so its number stays 0 and av_strerror() supplies the text.
    if (code < 0 && -code <= kLargestErrno)
        return {step, -code, {}};
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return {step, 0, text};
}

// Works after an open() that stopped halfway, as the FFmpeg calls outside the check accept null.
// The file is closed first because avformat_free_context() does not close pb.
VideoEncoding::~VideoEncoding()
{
    avcodec_free_context(&m_encoder);
    if (m_container) {
        avio_closep(&m_container->pb);
        avformat_free_context(m_container);
    }
    sws_freeContext(m_convert);
    av_frame_free(&m_converted);
}

VideoProblem VideoEncoding::open(const std::string& path, const VideoFormat& format, const ClipShape& shape)
{
    using Step = VideoProblem::Step;
    int error = avformat_alloc_output_context2(&m_container, nullptr, format.muxer, path.c_str());
    if (error < 0)
        return ffmpegProblem(Step::Encoder, error);
    // The encoder comes between container and stream: startEncoder() reads the container's flags,
    // and the stream copies the opened encoder's parameters.
    if (VideoProblem started = startEncoder(format, shape); !started.ok())
        return started;
    m_stream = avformat_new_stream(m_container, nullptr);
    if (!m_stream)
        return ffmpegProblem(Step::Encoder, AVERROR(ENOMEM));
    avcodec_parameters_from_context(m_stream->codecpar, m_encoder);
    // Only a request: avformat_write_header() may choose another time base, so send() rescales
    // every packet.
    m_stream->time_base = m_encoder->time_base;
    m_stream->avg_frame_rate = m_encoder->framerate;
    if ((error = avio_open(&m_container->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0)
        return ffmpegProblem(Step::Create, error);
    m_live = shape.pace == ClipShape::Pace::Live;
    AVDictionary* options = optionsOf(m_live ? format.liveContainer : format.steadyContainer);
    error = avformat_write_header(m_container, &options);
    av_dict_free(&options);
    // The header fails either because the muxer refuses the stream or because its bytes could not
    // be written; pb->error tells which.
    if (error < 0)
        return ffmpegProblem(m_container->pb->error ? Step::Write : Step::Encoder, error);
    m_wholeBytes = 0;
    return {};
}

// The encoder, and what turns the display's 0RGB into its pixels: FFmpeg's
// scaler at the same size for 4:2:0 (BT.709, as HD video is tagged), the
// palette for a GIF, nothing for FFV1.
VideoProblem VideoEncoding::startEncoder(const VideoFormat& format, const ClipShape& shape)
{
    using Step = VideoProblem::Step;
    const AVCodec* codec = avcodec_find_encoder_by_name(format.encoder);
    if (!codec)
        return {Step::Encoder, 0, std::string("FFmpeg has no encoder ") + format.encoder};
    m_encoder = avcodec_alloc_context3(codec);
    if (!m_encoder)
        return ffmpegProblem(Step::Encoder, AVERROR(ENOMEM));
    const AVPixelFormat pixels = av_get_pix_fmt(format.pixels);
    const bool live = shape.pace == ClipShape::Pace::Live;
    m_encoder->width = shape.width;
    m_encoder->height = shape.height;
    m_encoder->pix_fmt = pixels;
    // The unit of each frame's pts. At a rate of 30, a steady pts of 45 is 1.5 s; the same moment
    // live is 1500.
    m_encoder->time_base = live ? AVRational{1, 1000} : AVRational{1, shape.rate};
    m_encoder->framerate = {shape.rate, 1};
    m_encoder->sample_aspect_ratio = {1, 1};
    m_encoder->thread_count = 0; // as many as the encoder finds useful
    // These tags must agree with the matrix and range set in startConversion(), or players show
    // other colours.
    if (pixels == AV_PIX_FMT_YUV420P) {
        m_encoder->colorspace = AVCOL_SPC_BT709;
        m_encoder->color_primaries = AVCOL_PRI_BT709;
        m_encoder->color_trc = AVCOL_TRC_BT709;
        m_encoder->color_range = AVCOL_RANGE_MPEG;
    }
    // Such containers keep the codec's headers in their own header, not in the packets. The flag
    // counts only if set before avcodec_open2().
    if (m_container->oformat->flags & AVFMT_GLOBALHEADER)
        m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = optionsOf(live ? format.liveOptions : format.steadyOptions);
    int error = avcodec_open2(m_encoder, codec, &options);
    av_dict_free(&options);
    if (error < 0)
        return ffmpegProblem(Step::Encoder, error);

    m_usesPalette = format.palette;
    if (m_usesPalette && (error = m_palette.start(shape.width, shape.height, shape.rate, AV_PIX_FMT_BGR0)) < 0)
        return ffmpegProblem(Step::Encoder, error);
    // BGR0 is how 0x00RRGGBB lies in little-endian memory, so an encoder taking it needs no
    // conversion. With a palette, the mapping does that work.
    if (pixels == AV_PIX_FMT_BGR0 || m_usesPalette)
        return {};
    return startConversion(pixels, shape);
}

VideoProblem VideoEncoding::startConversion(int pixels, const ClipShape& shape)
{
    using Step = VideoProblem::Step;
    int error = 0;
    m_convert = sws_alloc_context();
    m_converted = av_frame_alloc();
    if (!m_convert || !m_converted)
        return ffmpegProblem(Step::Encoder, AVERROR(ENOMEM));
    av_opt_set_int(m_convert, "srcw", shape.width, 0);
    av_opt_set_int(m_convert, "srch", shape.height, 0);
    av_opt_set_int(m_convert, "src_format", AV_PIX_FMT_BGR0, 0);
    av_opt_set_int(m_convert, "dstw", shape.width, 0);
    av_opt_set_int(m_convert, "dsth", shape.height, 0);
    av_opt_set_int(m_convert, "dst_format", pixels, 0);
    av_opt_set_int(m_convert, "sws_flags", SWS_BILINEAR, 0);
    // The thread count has to be set before sws_init_context(), which creates the threads.
    av_opt_set_int(m_convert, "threads", conversionThreads(), 0);
    if ((error = sws_init_context(m_convert, nullptr, nullptr)) < 0)
        return ffmpegProblem(Step::Encoder, error);
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    // Full range in, limited range out: black goes from 0 to 16 and white from 255 to 235 in luma.
    // The last three values leave brightness, contrast and saturation unchanged.
    sws_setColorspaceDetails(m_convert, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    m_converted->format = pixels;
    m_converted->width = shape.width;
    m_converted->height = shape.height;
    // Allocates by the format and size set just above, so they have to come first.
    if ((error = av_frame_get_buffer(m_converted, 0)) < 0)
        return ffmpegProblem(Step::Encoder, error);
    return {};
}

VideoProblem VideoEncoding::look(const AVFrame& frame)
{
    const int error = m_palette.look(frame);
    return error < 0 ? ffmpegProblem(VideoProblem::Step::Encoder, error) : VideoProblem{};
}

// Builds the mapping that encode() and finish() use for a palette clip, so no frame can be encoded
// before it.
VideoProblem VideoEncoding::endLooking()
{
    const int error = m_palette.endLooking();
    return error < 0 ? ffmpegProblem(VideoProblem::Step::Encoder, error) : VideoProblem{};
}

VideoProblem VideoEncoding::encode(const AVFrame& frame)
{
    if (m_usesPalette) {
        VideoProblem problem;
        const int error = m_palette.map(&frame, [this, &problem](AVFrame& mapped) {
            problem = send(&mapped);
            // AVERROR_EXTERNAL only stops map(); the real cause is kept in problem, which is why
            // that is looked at before map()'s own error.
            return problem.ok() ? 0 : AVERROR_EXTERNAL;
        });
        if (!problem.ok())
            return problem;
        return error < 0 ? ffmpegProblem(VideoProblem::Step::Encoder, error) : VideoProblem{};
    }
    VideoProblem problem = m_convert ? sendConverted(frame) : send(&frame);
    // Live pts is in milliseconds and compares with m_nextCut directly. Palette clips have
    // returned above and are never cut.
    if (problem.ok() && m_live && frame.pts >= m_nextCut)
        problem = cutFragment(frame.pts);
    return problem;
}

// The frames so far end a fragment, written out whole: the clip is
// playable up to here whatever comes after.
VideoProblem VideoEncoding::cutFragment(std::int64_t millis)
{
    int error = av_write_frame(m_container, nullptr);
    if (error >= 0) {
        // avio_flush() returns nothing, so a failed write shows only in pb->error.
        avio_flush(m_container->pb);
        error = m_container->pb->error;
    }
    if (error < 0)
        return ffmpegProblem(VideoProblem::Step::Write, error);
    m_wholeBytes = std::uint64_t(std::max<std::int64_t>(0, avio_tell(m_container->pb)));
    // Counted from this frame, not from the last cut, so a long gap between frames leads to one
    // cut and not a run of them.
    m_nextCut = millis + kFragmentMillis;
    return {};
}

// Writes no trailer. avio_closep() leaves pb null, so the destructor's own close then does
// nothing, but send() must not be called any more.
void VideoEncoding::close()
{
    if (m_container)
        avio_closep(&m_container->pb);
}

VideoProblem VideoEncoding::sendConverted(const AVFrame& frame)
{
    // The encoder may still hold the previous frame's buffer; this gives m_converted a new one in
    // that case instead of overwriting pixels in use.
    int error = av_frame_make_writable(m_converted);
    if (error >= 0)
        error = sws_scale_frame(m_convert, m_converted, &frame);
    if (error < 0)
        return ffmpegProblem(VideoProblem::Step::Encoder, error);
    m_converted->pts = frame.pts;
    return send(m_converted);
}

// One frame to the encoder (null: the end), and every packet it has ready
// into the container.
VideoProblem VideoEncoding::send(const AVFrame* frame)
{
    using Step = VideoProblem::Step;
    int error = avcodec_send_frame(m_encoder, frame);
    if (error < 0)
        return ffmpegProblem(Step::Encoder, error);
    AVPacket* packet = av_packet_alloc();
    if (!packet)
        return ffmpegProblem(Step::Encoder, AVERROR(ENOMEM));
    VideoProblem problem;
    // One frame may yield no packet or several. EAGAIN means the encoder wants more input, and EOF
    // that it is drained after a null frame; neither is a failure.
    while ((error = avcodec_receive_packet(m_encoder, packet)) >= 0) {
        // From 1/30 to a stream base of 1/15360, pts 3 becomes 1536: 0.1 s in both.
        av_packet_rescale_ts(packet, m_encoder->time_base, m_stream->time_base);
        packet->stream_index = m_stream->index;
        // Takes over the packet's data and leaves it blank, so the loop can reuse it without an
        // unref.
        if ((error = av_interleaved_write_frame(m_container, packet)) < 0) {
            problem = ffmpegProblem(Step::Write, error);
            break;
        }
    }
    av_packet_free(&packet);
    if (problem.ok() && error != AVERROR(EAGAIN) && error != AVERROR_EOF)
        problem = ffmpegProblem(Step::Encoder, error);
    // Output is buffered, so a write can fail after the call that caused it has returned; pb keeps
    // that error.
    if (problem.ok() && m_container->pb->error < 0)
        problem = ffmpegProblem(Step::Write, m_container->pb->error);
    m_bytes = std::uint64_t(std::max<std::int64_t>(0, avio_tell(m_container->pb)));
    return problem;
}

VideoProblem VideoEncoding::finish()
{
    using Step = VideoProblem::Step;
    if (m_usesPalette) {
        VideoProblem problem;
        m_palette.map(nullptr, [this, &problem](AVFrame& mapped) {
            problem = send(&mapped);
            return problem.ok() ? 0 : AVERROR_EXTERNAL;
        });
        if (!problem.ok())
            return problem;
    }
    // Only after the palette's last frames, since the encoder accepts no frame after the null one.
    if (VideoProblem flushed = send(nullptr); !flushed.ok())
        return flushed;
    int error = av_write_trailer(m_container);
    if (error < 0)
        return ffmpegProblem(Step::Write, error);
    // Read before closing, which sets pb to null.
    m_bytes = std::uint64_t(std::max<std::int64_t>(0, avio_tell(m_container->pb)));
    // Closing writes out the last buffered bytes, so a full disk may show only here.
    if ((error = avio_closep(&m_container->pb)) < 0)
        return ffmpegProblem(Step::Write, error);
    return {};
}

// The position after the last packet or the trailer, including bytes still buffered.
std::uint64_t VideoEncoding::bytes() const
{
    return m_bytes;
}

} // namespace platform
