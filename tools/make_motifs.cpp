// Draws the five built-in motif pictures and the window icon.
//
//   make-motifs OUTDIR
//
// writes OUTDIR/motif1.jpg .. motif5.jpg (100 x 100 pixels, baseline JPEG,
// JFIF 1.02, 72 dpi), OUTDIR/icon.ico (32 x 32 and 16 x 16, 16 colours), and
// the desktop icon of the same sun: OUTDIR/icon-N.png for every size N of the
// icon theme (32-bit colour with alpha, each drawn at its size) and
// OUTDIR/icon.svg, the shapes themselves.
// Every pixel is computed from the constants in these files and the one
// pseudo-random sequence is seeded in them, so every run writes the same
// bytes: the files in motifs/images are this program's output and a test
// holds them to it.
//
// The drawings: motif_pictures.cpp and motif_code.cpp (the motifs),
// sun_icon.cpp (the sun); the files: picture_files.cpp and ico_file.cpp.
#include "tools/ico_file.h"
#include "tools/motif_drawing.h"
#include "tools/picture_files.h"
#include "tools/sun_icon.h"

#include <cstdio>
#include <string>

using namespace makemotifs;

namespace {

// The sizes of the icon theme the desktop icon is drawn at.
constexpr int kThemeSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Whether the file was written; if not, says so.
bool written(bool ok, const std::string& path)
{
    if (!ok)
        std::fprintf(stderr, "make-motifs: cannot write %s\n", path.c_str());
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: make-motifs OUTDIR\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];

    const QImage pictures[] = {drawBlotches(), drawStars(), drawBevel(), drawGradient(), drawCode()};
    for (int i = 0; i < int(std::size(pictures)); ++i) {
        const std::string path = dir + "/motif" + std::to_string(i + 1) + ".jpg";
        if (!written(writeJpeg(pictures[i], path), path))
            return 1;
    }

    const SunShape sun{8, 0.97, 0.50, 0.20, 0.58, 0.40, 1.0};
    const std::string iconPath = dir + "/icon.ico";
    if (!written(writeIco({drawSun(32, sun), smallSun()}, iconPath), iconPath))
        return 1;
    for (int size : kThemeSizes) {
        const std::string path = dir + "/icon-" + std::to_string(size) + ".png";
        const QImage image = size == 16 ? iconImage(smallSun()) : smoothSun(size, sun);
        if (!written(writePng(image, path), path))
            return 1;
    }
    const std::string svgPath = dir + "/icon.svg";
    return written(writeText(sunSvg(sun), svgPath), svgPath) ? 0 : 1;
}
