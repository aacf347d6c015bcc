// The picture loader: turns a picture file the user chose into a picture a
// surface can take, or into the reason it cannot.
//
// The file is untrusted. Only regular files are opened for reading, the bytes
// are read into memory once, and the format is decided from those bytes, never
// from the name. Only JPEG, PNG, GIF, BMP and WebP reach a decoder, and only
// after their headers have been checked against the limits below, so a hostile
// file costs at most the memory and time of a picture of the largest size.
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>

namespace platform {

enum class LoadFailure {
    NotFound,          // no file at that path
    NotReadable,       // a folder, device or pipe, or reading was refused or failed
    NotAPicture,       // the bytes are no picture format we know
    UnsupportedFormat, // a picture, in a format (or kind of one) we do not read
    TooLarge,          // the file or the picture exceeds the limits below
    Damaged,           // a format we read, but the picture is broken or incomplete
};

// Files larger than this are not read at all.
constexpr std::int64_t kMaxPictureFileBytes = std::int64_t(256) << 20;
// Pictures of more pixels than this (width x height, as the header declares
// and as decoded) are refused; 8192 x 8192 is just inside. It bounds the
// memory a load may take: the decoders allocate at most 8 bytes a pixel.
constexpr std::int64_t kMaxPicturePixels = std::int64_t(64) << 20;

struct LoadResult {
    QImage picture;                     // QImage::Format_RGB32 on success, null on failure
    std::optional<LoadFailure> failure; // set exactly when picture is null
    QString reason;                     // for a person: describe(*failure), then what was found
    bool ok() const { return !failure.has_value(); }
};

// Reads the picture file at path. The first frame of an animation is taken,
// orientation metadata is applied, and transparent pixels are laid over black
// (see toSurfaceFormat). Never throws, never blocks on a pipe or device, and
// never shows anything: a failure comes back as a value. One call at a time:
// it sets QImageReader's process-wide allocation limit while it decodes, and
// puts the old one back.
LoadResult LoadPicture(const QString& path);

// The plain-words sentence for a failure, e.g. "The file is not a picture."
QString describe(LoadFailure failure);

} // namespace platform
