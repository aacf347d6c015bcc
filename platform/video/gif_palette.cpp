#include "platform/video/gif_palette.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <string>

namespace platform {

namespace {

// The palette: every colour of every frame counts (the clip's whole
// history, not its changes alone); 256 of them, one kept for no
// transparency, since every pixel of ours is opaque.
constexpr const char* kPaletteGen = "stats_mode=full:reserve_transparent=0";
// An ordered dither: a pixel's dither depends on its place and colour
// alone, so that the still parts of a picture stay still from frame to frame.
constexpr const char* kPaletteUse = "dither=bayer:bayer_scale=4";

// A buffer source of frames of this size, rate and format, named name.
int makeSource(AVFilterGraph* graph, AVFilterContext** source, const char* name, int width, int height, int rate,
               int pixelFormat)
{
    const std::string args = "video_size=" + std::to_string(width) + 'x' + std::to_string(height) +
                             ":pix_fmt=" + std::to_string(pixelFormat) + ":time_base=1/" + std::to_string(rate) +
                             ":pixel_aspect=1/1";
    return avfilter_graph_create_filter(source, avfilter_get_by_name("buffer"), name, args.c_str(), nullptr, graph);
}

int makeFilter(AVFilterGraph* graph, AVFilterContext** filter, const char* type, const char* args)
{
    return avfilter_graph_create_filter(filter, avfilter_get_by_name(type), type, args, nullptr, graph);
}

// Hands the frame to the source; the frame stays the caller's.
int give(AVFilterContext* source, const AVFrame* frame)
{
    return av_buffersrc_add_frame_flags(source, const_cast<AVFrame*>(frame), AV_BUFFERSRC_FLAG_KEEP_REF);
}

} // namespace

GifPalette::~GifPalette()
{
    avfilter_graph_free(&m_looking);
    avfilter_graph_free(&m_mapping);
    av_frame_free(&m_chosen);
}

int GifPalette::start(int width, int height, int rate, int pixelFormat)
{
    m_width = width;
    m_height = height;
    m_rate = rate;
    m_pixelFormat = pixelFormat;
    m_looking = avfilter_graph_alloc();
    if (!m_looking)
        return AVERROR(ENOMEM);
    AVFilterContext* generate = nullptr;
    int error = makeSource(m_looking, &m_lookIn, "in", width, height, rate, pixelFormat);
    if (error >= 0)
        error = makeFilter(m_looking, &generate, "palettegen", kPaletteGen);
    if (error >= 0)
        error = makeFilter(m_looking, &m_lookOut, "buffersink", nullptr);
    if (error >= 0)
        error = avfilter_link(m_lookIn, 0, generate, 0);
    if (error >= 0)
        error = avfilter_link(generate, 0, m_lookOut, 0);
    if (error >= 0)
        error = avfilter_graph_config(m_looking, nullptr);
    return error < 0 ? error : 0;
}

int GifPalette::look(const AVFrame& frame)
{
    return give(m_lookIn, &frame);
}

int GifPalette::endLooking()
{
    int error = av_buffersrc_add_frame(m_lookIn, nullptr);
    m_chosen = av_frame_alloc();
    if (!m_chosen)
        return AVERROR(ENOMEM);
    if (error >= 0)
        error = av_buffersink_get_frame(m_lookOut, m_chosen);
    avfilter_graph_free(&m_looking);
    if (error >= 0)
        error = makeMapping();
    return error < 0 ? error : 0;
}

// The second graph: the frames and the palette into paletteuse. The palette
// goes in once, then its end: paletteuse keeps using the last it had.
int GifPalette::makeMapping()
{
    m_mapping = avfilter_graph_alloc();
    if (!m_mapping)
        return AVERROR(ENOMEM);
    AVFilterContext* palette = nullptr;
    AVFilterContext* use = nullptr;
    int error = makeSource(m_mapping, &m_mapIn, "in", m_width, m_height, m_rate, m_pixelFormat);
    if (error >= 0)
        error = makeSource(m_mapping, &palette, "palette", m_chosen->width, m_chosen->height, m_rate,
                           m_chosen->format);
    if (error >= 0)
        error = makeFilter(m_mapping, &use, "paletteuse", kPaletteUse);
    if (error >= 0)
        error = makeFilter(m_mapping, &m_mapOut, "buffersink", nullptr);
    if (error >= 0)
        error = avfilter_link(m_mapIn, 0, use, 0);
    if (error >= 0)
        error = avfilter_link(palette, 0, use, 1);
    if (error >= 0)
        error = avfilter_link(use, 0, m_mapOut, 0);
    if (error >= 0)
        error = avfilter_graph_config(m_mapping, nullptr);
    m_chosen->pts = 0;
    if (error >= 0)
        error = give(palette, m_chosen);
    if (error >= 0)
        error = av_buffersrc_add_frame(palette, nullptr);
    return error < 0 ? error : 0;
}

int GifPalette::map(const AVFrame* frame, const std::function<int(AVFrame&)>& take)
{
    int error = frame ? give(m_mapIn, frame) : av_buffersrc_add_frame(m_mapIn, nullptr);
    AVFrame* mapped = av_frame_alloc();
    if (!mapped)
        return AVERROR(ENOMEM);
    while (error >= 0) {
        error = av_buffersink_get_frame(m_mapOut, mapped);
        if (error >= 0) {
            error = take(*mapped);
            av_frame_unref(mapped);
        }
    }
    av_frame_free(&mapped);
    return error == AVERROR(EAGAIN) || error == AVERROR_EOF ? 0 : error;
}

} // namespace platform
