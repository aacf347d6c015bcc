// The clips the program writes, one row a format, chosen by the file's
// extension: the container, the codec and what each one allows.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct VideoFormat {
    const char* extension; // with its dot, lowercase
    const char* muxer;     // FFmpeg's name of the container
    const char* encoder;   // FFmpeg's name of the encoder
    const char* codec;     // the codec as people name it, for messages
    int largestSide;       // in pixels, the codec's limit or the program's
    // 4:2:0 chroma, half the size each way: the width and height are even.
    bool evenSides;
    // A palette made for the clip (GIF): the frames are looked at once to
    // make it, then once more to encode them with it.
    bool palette;
    const char* pixels;  // FFmpeg's name of the pixel format encoded
    // The encoder's options, FFmpeg's "key=value:key=value": for a clip
    // rendered as fast as it goes, and for one of a window as it is shown,
    // which must keep up with the screen on a part of the machine.
    const char* steadyOptions;
    const char* liveOptions;
    // The container's, likewise. A live clip is cut into fragments, each
    // playable with those before it, so that one the disk has no room for
    // can be cut off and the clip still be whole.
    const char* steadyContainer;
    const char* liveContainer;
};

// The program's own limit on a side, the one its renderer has.
constexpr int kLargestClipSide = 16384;
// The least side a clip may have: the encoders work in blocks of 16 pixels.
constexpr int kSmallestClipSide = 16;

// .mp4 first: what a user who names no other gets (Ctrl+R). H.264 for any
// player and site, its index at the front (faststart) so that a page plays
// it before the whole file is there; a rendered clip at x264's superfast,
// which takes two thirds of veryfast's CPU for a file about twice the size,
// so that a 4K clip encodes in real time on a dozen cores. VP9 and WebP as
// the web has them; a GIF of 256 colours; FFV1, lossless: exactly the
// frames, 0RGB as the display holds them, in slices encoded side by side.
inline constexpr VideoFormat kVideoFormats[] = {
    {".mp4", "mp4", "libx264", "H.264", 8192, true, false, "yuv420p", "preset=superfast:crf=20",
     "preset=veryfast:tune=zerolatency:crf=20", "movflags=+faststart",
     "movflags=+frag_custom+empty_moov+default_base_moof"},
    {".webm", "webm", "libvpx-vp9", "VP9", kLargestClipSide, true, false, "yuv420p",
     "crf=32:b=0:deadline=good:cpu-used=5:row-mt=1", "crf=32:b=0:deadline=realtime:cpu-used=8:row-mt=1", "", ""},
    {".webp", "webp", "libwebp_anim", "WebP", 16383, true, false, "yuv420p", "quality=75:lossless=0",
     "quality=75:lossless=0:compression_level=0", "loop=0", "loop=0"},
    {".gif", "gif", "gif", "GIF", kLargestClipSide, false, true, "pal8", "", "", "loop=0", "loop=0"},
    {".mkv", "matroska", "ffv1", "FFV1", kLargestClipSide, false, false, "bgr0", "level=3:slices=16:slicecrc=1",
     "level=3:slices=16:slicecrc=1", "", ""},
};

// The format a file's name asks for, by its extension in any case; null for
// one of no row.
const VideoFormat* videoFormatFor(std::string_view path);

// The extensions, for a message: ".mp4, .webm, .webp, .gif, .mkv".
std::string videoExtensions();

// Whether a clip of width x height pixels can be written in format.
enum class SizeFit { Fits, TooSmall, TooLarge, Odd };
SizeFit fitSize(const VideoFormat& format, int width, int height);

} // namespace platform
