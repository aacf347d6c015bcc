// The files of make-motifs other than the ICO: baseline JPEG with the JFIF
// header it chooses, PNG at zlib's strongest, and plain text.
#pragma once

#include <QImage>

#include <string>

namespace makemotifs {

bool writeJpeg(const QImage& picture, const std::string& path);
bool writePng(const QImage& image, const std::string& path);
bool writeText(const std::string& text, const std::string& path);

} // namespace makemotifs
