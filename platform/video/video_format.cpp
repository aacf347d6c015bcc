/*
 * Picks a row of kVideoFormats from a file name, lists the table's extensions for messages and
 * tests a clip's size against a row. The row found is a pointer into that constant table, good for
 * the program's whole run.
 */
#include "platform/video/video_format.h"

#include <cctype>

namespace platform {

const VideoFormat* videoFormatFor(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The last dot counts, and only in the last part of the path: "a.gif/clip" has no extension.
    const std::size_t dot = name.rfind('.');
    // A name that is only an extension (".mp4") names a hidden file, not a format.
    if (dot == std::string_view::npos || dot == 0)
        return nullptr;
    std::string extension(name.substr(dot));
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const VideoFormat& format : kVideoFormats)
        if (extension == format.extension)
            return &format;
    return nullptr;
}

std::string videoExtensions()
{
    std::string list;
    for (const VideoFormat& format : kVideoFormats)
        list += (list.empty() ? "" : ", ") + std::string(format.extension);
    return list;
}

SizeFit fitSize(const VideoFormat& format, int width, int height)
{
    // A side too small is told before one too large: 8x9000 as .mp4 is TooSmall.
    if (width < kSmallestClipSide || height < kSmallestClipSide)
        return SizeFit::TooSmall;
    if (width > format.largestSide || height > format.largestSide)
        return SizeFit::TooLarge;
    if (format.evenSides && (width % 2 != 0 || height % 2 != 0))
        return SizeFit::Odd;
    return SizeFit::Fits;
}

} // namespace platform
