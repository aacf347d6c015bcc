// What the drawings of make-motifs share: the size of a motif and how a
// computed channel becomes a byte.
#pragma once

#include <QImage>

#include <algorithm>
#include <cmath>

namespace makemotifs {

constexpr int kSide = 100; // every motif is kSide x kSide pixels

inline int clampByte(double v)
{
    return std::clamp(int(std::lround(v)), 0, 255);
}

// A black motif, to draw on.
inline QImage blankPicture()
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// The five built-in motifs, in the order of their files (motif1.jpg ..).
QImage drawBlotches(); // motif_pictures.cpp
QImage drawStars();    // motif_pictures.cpp
QImage drawBevel();    // motif_pictures.cpp
QImage drawGradient(); // motif_pictures.cpp
QImage drawCode();     // motif_code.cpp

} // namespace makemotifs
