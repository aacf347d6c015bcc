// What the bytes of a picture file are, read without decoding anything: the
// format from the content against the formats we read, and the size the
// header gives. Both the window's process (before it starts the decoder) and
// the decoder itself (on the whole file) read them, so both say the same.
//
// Plain Qt Core: no pixels, no decoder, no allocation beyond the refusal text.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <variant>

namespace platform {

enum class LoadFailure {
    NotFound,          // no file at that path
    NotReadable,       // a folder, device or pipe, or reading was refused or failed
    NotAPicture,       // the bytes are no picture format we know
    UnsupportedFormat, // a picture, in a format (or kind of one) we do not read
    TooLarge,          // the file or the picture exceeds the limits below
    Damaged,           // a format we read, but the picture is broken or incomplete
    TooSlow,           // the decoder ran out of its time
    NoDecoder,         // the decoder program is missing or could not start
    Interrupted,       // the decoder was killed from outside, by a signal
    Unsafe,            // the decoder tried what its sandbox forbids, and was stopped
};

// Files larger than this are not read at all.
constexpr std::int64_t kMaxPictureFileBytes = std::int64_t(256) << 20;
// Pictures of more pixels than this (width x height, as the header declares
// and as decoded) are refused; 8192 x 8192 is just inside. At 4 bytes a pixel
// the decoded picture takes at most 256 MiB.
constexpr std::int64_t kMaxPicturePixels = std::int64_t(64) << 20;
// The decoders' own side limits: libpng refuses more than a million pixels a
// side, libjpeg more than 65500.
constexpr std::int64_t kMaxPngSide = 1000000;
constexpr std::int64_t kMaxJpegSide = 65500;

struct Refusal {
    LoadFailure failure;
    QString detail; // a sentence after the failure's own, or empty
};

enum class PictureFormat { Jpeg, Png, Gif, Bmp, Webp };
// Every format we read, in the order they are named to people.
inline constexpr PictureFormat kPictureFormats[] = {PictureFormat::Jpeg, PictureFormat::Png, PictureFormat::Gif,
                                                    PictureFormat::Bmp, PictureFormat::Webp};

// The Qt image format plugin that decodes it, and its name for people.
const char* qtFormatName(PictureFormat format);
const char* formatName(PictureFormat format);

struct PictureHeader {
    PictureFormat format;
    // As the header declares them; 0 where the bytes read do not reach them.
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The format and the declared size, from the first bytes of a file of
// fileSize bytes (head may be all of them). A picture larger than the limits,
// a kind of picture we do not read and a header without a size are refused
// here; whatever needs the rest of the file is the decoder's.
std::variant<PictureHeader, Refusal> readHeader(const QByteArray& head, std::int64_t fileSize);

// Width and height against the pixel limit. A side of 0 leaves nothing to
// show, and the decoders fail on it anyway.
std::optional<Refusal> checkPixels(std::int64_t width, std::int64_t height);

// The number of bytes the header reading looks at.
constexpr qsizetype kHeaderBytes = 1 << 20;

// Byte access with bounds. Callers ask has() before they read.
class Bytes {
public:
    explicit Bytes(const QByteArray& bytes)
        : m_data(reinterpret_cast<const unsigned char*>(bytes.constData())), m_size(bytes.size())
    {
    }
    qsizetype size() const { return m_size; }
    bool has(qsizetype at, qsizetype count) const
    {
        return at >= 0 && count >= 0 && at <= m_size && count <= m_size - at;
    }
    unsigned u8(qsizetype at) const { return m_data[at]; }
    unsigned le16(qsizetype at) const { return u8(at) | u8(at + 1) << 8; }
    unsigned be16(qsizetype at) const { return u8(at) << 8 | u8(at + 1); }
    std::uint32_t le24(qsizetype at) const { return le16(at) | std::uint32_t(u8(at + 2)) << 16; }
    std::uint32_t le32(qsizetype at) const { return le16(at) | std::uint32_t(le16(at + 2)) << 16; }
    std::uint32_t be32(qsizetype at) const { return std::uint32_t(be16(at)) << 16 | be16(at + 2); }
    bool matches(qsizetype at, std::string_view text) const
    {
        return has(at, qsizetype(text.size())) && std::memcmp(m_data + at, text.data(), text.size()) == 0;
    }
    // Whether text occurs in the count bytes from at (or up to the end).
    bool findWithin(qsizetype at, qsizetype count, std::string_view text) const
    {
        if (!has(at, 0))
            return false;
        const std::string_view window(reinterpret_cast<const char*>(m_data + at),
                                      std::size_t(count < m_size - at ? count : m_size - at));
        return window.find(text) != std::string_view::npos;
    }
    // Index of the next byte equal to value at or after at, or -1.
    qsizetype find(qsizetype at, unsigned char value) const
    {
        if (!has(at, 0))
            return -1;
        const void* hit = std::memchr(m_data + at, value, std::size_t(m_size - at));
        return hit ? static_cast<const unsigned char*>(hit) - m_data : -1;
    }
    const unsigned char* data() const { return m_data; }

private:
    const unsigned char* m_data;
    qsizetype m_size;
};

} // namespace platform
