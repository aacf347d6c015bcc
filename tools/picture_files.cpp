#include "tools/picture_files.h"

#include <QImageWriter>

#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace makemotifs {

namespace {

constexpr int kJpegQuality = 90;

} // namespace

// ---------------------------------------------------------------------------
// JPEG: libjpeg directly, because Qt's writer cannot be told the JFIF version
// or the density.

bool writeJpeg(const QImage& picture, const std::string& path)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo); // baseline, Huffman, YCbCr, 8 bits per sample
    jpeg_set_quality(&cinfo, kJpegQuality, TRUE);
    cinfo.dct_method = JDCT_ISLOW; // the exact integer transform
    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 2;
    cinfo.density_unit = 1; // dots per inch
    cinfo.X_density = 72;
    cinfo.Y_density = 72;
    // Full-resolution colour: the pictures are small and have thin coloured
    // lines that 2 x 2 chroma subsampling would smear.
    for (int i = 0; i < cinfo.num_components; ++i) {
        cinfo.comp_info[i].h_samp_factor = 1;
        cinfo.comp_info[i].v_samp_factor = 1;
    }

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(buffer), std::streamsize(size));
    std::free(buffer);
    return bool(out);
}

bool writePng(const QImage& image, const std::string& path)
{
    QImageWriter writer(QString::fromStdString(path), "png");
    writer.setQuality(0); // zlib at its strongest: the files are committed
    return writer.write(image);
}

bool writeText(const std::string& text, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

} // namespace makemotifs
