#include "tools/ico_file.h"

#include <cstdint>
#include <fstream>

namespace makemotifs {

namespace {

void putLe16(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(std::uint8_t(v & 0xff));
    out.push_back(std::uint8_t((v >> 8) & 0xff));
}

void putLe32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    putLe16(out, v & 0xffff);
    putLe16(out, v >> 16);
}

// One icon image as the ICO format stores it: a BITMAPINFOHEADER of twice the
// height, the palette, the 4-bit colour rows and the 1-bit AND mask, rows
// bottom up, each padded to 4 bytes. A transparent pixel has mask bit 1 and
// colour 0 (black), so the screen shows through unchanged.
std::vector<std::uint8_t> icoBitmap(const IconImage& icon)
{
    const int n = icon.size;
    const int colourStride = (n * 4 + 31) / 32 * 4;
    const int maskStride = (n + 31) / 32 * 4;
    std::vector<std::uint8_t> out;
    putLe32(out, 40); // biSize
    putLe32(out, std::uint32_t(n)); // biWidth
    putLe32(out, std::uint32_t(2 * n)); // biHeight: colour rows and mask rows
    putLe16(out, 1); // biPlanes
    putLe16(out, 4); // biBitCount
    putLe32(out, 0); // biCompression: BI_RGB
    putLe32(out, std::uint32_t((colourStride + maskStride) * n)); // biSizeImage
    putLe32(out, 0); // biXPelsPerMeter
    putLe32(out, 0); // biYPelsPerMeter
    putLe32(out, 16); // biClrUsed
    putLe32(out, 0); // biClrImportant
    for (QRgb c : kPalette) {
        out.push_back(std::uint8_t(qBlue(c)));
        out.push_back(std::uint8_t(qGreen(c)));
        out.push_back(std::uint8_t(qRed(c)));
        out.push_back(0);
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(size_t(colourStride), 0);
        for (int x = 0; x < n; ++x) {
            const auto i = size_t(y * n + x);
            const std::uint8_t index = icon.clear[i] ? kBlackIndex : icon.index[i];
            row[size_t(x / 2)] |= std::uint8_t(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(size_t(maskStride), 0);
        for (int x = 0; x < n; ++x) {
            if (icon.clear[size_t(y * n + x)])
                row[size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace

bool writeIco(const std::vector<IconImage>& icons, const std::string& path)
{
    std::vector<std::vector<std::uint8_t>> bitmaps;
    for (const IconImage& icon : icons)
        bitmaps.push_back(icoBitmap(icon));

    std::vector<std::uint8_t> out;
    putLe16(out, 0); // reserved
    putLe16(out, 1); // type: icon
    putLe16(out, unsigned(icons.size()));
    std::uint32_t offset = std::uint32_t(6 + 16 * icons.size());
    for (size_t i = 0; i < icons.size(); ++i) {
        out.push_back(std::uint8_t(icons[i].size)); // width
        out.push_back(std::uint8_t(icons[i].size)); // height
        out.push_back(16); // colours in the palette
        out.push_back(0); // reserved
        putLe16(out, 1); // planes
        putLe16(out, 4); // bits per pixel
        putLe32(out, std::uint32_t(bitmaps[i].size()));
        putLe32(out, offset);
        offset += std::uint32_t(bitmaps[i].size());
    }
    for (const auto& bitmap : bitmaps)
        out.insert(out.end(), bitmap.begin(), bitmap.end());

    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return bool(file);
}

} // namespace makemotifs
