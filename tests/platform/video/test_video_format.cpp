// The format a clip's name asks for, and the sizes each format takes.
#include "platform/video/video_format.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct NameCase {
    const char* path;
    const char* extension; // the row it finds; null for none
};

TEST(VideoFormat, ByTheNamesExtension)
{
    const NameCase cases[] = {
        {"a.mp4", ".mp4"},
        {"clip.WEBM", ".webm"},
        {"dir.mkv/a.gif", ".gif"},
        {"/videos/x.y.webp", ".webp"},
        {"lossless.Mkv", ".mkv"},
        {"a.avi", nullptr},
        {"mp4", nullptr},
        {".mp4", nullptr},        // a hidden file's whole name, no extension
        {"dir.mp4/clip", nullptr}, // the folder's extension is not the file's
        {"a.mp4.", nullptr},
        {"", nullptr},
    };
    for (const NameCase& c : cases) {
        const platform::VideoFormat* format = platform::videoFormatFor(c.path);
        if (!c.extension)
            EXPECT_EQ(format, nullptr) << c.path;
        else
            EXPECT_TRUE(format && std::strcmp(format->extension, c.extension) == 0) << c.path;
    }
}

TEST(VideoFormat, TheListNamesEveryRow)
{
    EXPECT_EQ(platform::videoExtensions(), ".mp4, .webm, .webp, .gif, .mkv");
}

struct SizeCase {
    const char* path;
    int width, height;
    platform::SizeFit fit;
};

TEST(VideoFormat, SizesEachFormatTakes)
{
    using platform::SizeFit;
    const SizeCase cases[] = {
        {"a.mp4", 1920, 1080, SizeFit::Fits},
        {"a.mp4", 16, 16, SizeFit::Fits},
        {"a.mp4", 15, 16, SizeFit::TooSmall},
        {"a.mp4", 16, 0, SizeFit::TooSmall},
        {"a.mp4", 8192, 4320, SizeFit::Fits},
        {"a.mp4", 8194, 100, SizeFit::TooLarge},
        {"a.mp4", 1921, 1080, SizeFit::Odd},
        {"a.webm", 640, 361, SizeFit::Odd},
        {"a.webp", 16383 + 1, 100, SizeFit::TooLarge},
        {"a.webp", 16382, 100, SizeFit::Fits},
        {"a.gif", 333, 17, SizeFit::Fits},   // paletted: any side
        {"a.mkv", 1921, 1081, SizeFit::Fits}, // 0RGB as it is: any side
        {"a.mkv", 16384, 16, SizeFit::Fits},
        {"a.mkv", 16385, 16, SizeFit::TooLarge},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(platform::fitSize(*platform::videoFormatFor(c.path), c.width, c.height), c.fit)
            << c.path << ' ' << c.width << 'x' << c.height;
}

} // namespace
