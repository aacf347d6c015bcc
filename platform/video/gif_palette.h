// A GIF's palette made for its clip with FFmpeg's filters: palettegen looks
// at every frame of a first pass, then paletteuse maps each frame of the
// second onto the 256 colours it chose, with an ordered dither, which stays
// still from frame to frame where the picture does.
#pragma once

#include <functional>

extern "C" {
struct AVFilterContext;
struct AVFilterGraph;
struct AVFrame;
}

namespace platform {

class GifPalette {
public:
    GifPalette() = default;
    ~GifPalette();
    GifPalette(const GifPalette&) = delete;
    GifPalette& operator=(const GifPalette&) = delete;

    // The frames' size and rate, and their pixel format (FFmpeg's number).
    // Each returns 0 or FFmpeg's error code.
    int start(int width, int height, int rate, int pixelFormat);
    int look(const AVFrame& frame);
    int endLooking();
    // frame mapped onto the palette, handed to take as paletted frames;
    // frame null: the end, whatever the filter still holds.
    int map(const AVFrame* frame, const std::function<int(AVFrame&)>& take);

private:
    int makeMapping();

    int m_width = 0, m_height = 0, m_rate = 0, m_pixelFormat = 0;
    AVFilterGraph* m_looking = nullptr;
    AVFilterContext* m_lookIn = nullptr;
    AVFilterContext* m_lookOut = nullptr;
    AVFrame* m_chosen = nullptr; // the palette, 16 x 16 colours
    AVFilterGraph* m_mapping = nullptr;
    AVFilterContext* m_mapIn = nullptr;
    AVFilterContext* m_mapOut = nullptr;
};

} // namespace platform
