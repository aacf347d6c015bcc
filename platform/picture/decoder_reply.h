// How the window's process and the decoder program meet.
//
// The start: quorvane-decoder PARENT SECONDS, with
//   PARENT   the process id of the window's process: the decoder ends when it
//            does, and does not start once it is gone
//   SECONDS  the CPU time it may take (decoderCpuSeconds)
// and only these descriptors: 0 /dev/null, 1 the reply, 2 the caller's
// standard error, 3 the picture, 4 the pixels.
//
// The end: it exits 0 after a reply, or with one of DecoderExit; anything
// else (a signal, another code) is the caller's to put into words.
//
// The reply: what the decoder tells the window's process, on its standard
// output, before it exits: one record, a picture (its pixels are in the
// shared memory file the caller gave it) or a refusal with its reason.
//
//   offset  size  field
//        0     4  "QVPX"
//        4     4  outcome: 1 picture, 2 refused
//        8     4  the LoadFailure of a refusal, else 0
//       12     4  width in pixels (a picture), else 0
//       16     4  height in pixels (a picture), else 0
//       20     4  n, the length of the detail text, at most kMaxReplyDetail
//       24     n  detail text, UTF-8: a sentence after the failure's own
//
// Numbers are in the byte order of the machine both run on. The pixels are
// width x height words 0xFFRRGGBB, rows packed without padding, from the
// start of the shared memory file.
//
// The record comes from the process that has just decoded a hostile file,
// so the window's process checks every field of it (decodeReply) before it
// believes any.
#pragma once

#include "platform/picture/picture_format.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <cstring>
#include <optional>

namespace platform {

// The CPU time the decoder may take on a picture of the given number of
// pixels as its header declares them (0 where it declares none: taken as the
// largest). The slowest pictures we know of within the limits, 8192 x 8192
// PNG of 16 bits a channel whose data barely compresses, interlaced, take up
// to 87 ns a pixel here (5.6 s); the limit is three times that, and 2 s more
// for the start and for small pictures.
constexpr int kDecoderCpuFloorSeconds = 2;
constexpr std::int64_t kDecoderCpuNanosPerPixel = 3 * 87;
constexpr int decoderCpuSeconds(std::int64_t pixels)
{
    if (pixels <= 0 || pixels > kMaxPicturePixels)
        pixels = kMaxPicturePixels;
    return kDecoderCpuFloorSeconds + int((pixels * kDecoderCpuNanosPerPixel + 999999999) / 1000000000);
}

// How the decoder ends when it gives no reply.
enum class DecoderExit : int {
    Usage = 64,     // started without the arguments above
    NoSandbox = 70, // its seccomp filter could not be loaded
    NoReply = 71,   // its reply could not be written
    Orphaned = 72,  // the window's process was gone before it began
};

constexpr char kReplyMagic[4] = {'Q', 'V', 'P', 'X'};
constexpr qsizetype kReplyHeaderBytes = 24;
constexpr qsizetype kMaxReplyDetail = 1024;

struct DecoderReply {
    std::optional<LoadFailure> failure; // none: a picture
    int width = 0;
    int height = 0;
    QString detail;
};

inline QByteArray encodeReply(const DecoderReply& reply)
{
    QByteArray detail = reply.detail.toUtf8();
    if (detail.size() > kMaxReplyDetail) {
        // Cut before the character the limit falls in, not inside it.
        qsizetype cut = kMaxReplyDetail;
        while (cut > 0 && (static_cast<unsigned char>(detail[cut]) & 0xC0) == 0x80)
            --cut;
        detail.truncate(cut);
    }
    const std::uint32_t fields[5] = {reply.failure ? 2u : 1u, reply.failure ? std::uint32_t(*reply.failure) : 0u,
                                     std::uint32_t(reply.width), std::uint32_t(reply.height),
                                     std::uint32_t(detail.size())};
    QByteArray bytes(kReplyMagic, 4);
    bytes.append(reinterpret_cast<const char*>(fields), sizeof fields);
    return bytes + detail;
}

// The reply, or nothing when the bytes are not a reply the decoder could
// rightly give: a picture of no or too many pixels, a failure the decoder
// cannot know of, a detail that is too long or not UTF-8, bytes left over.
inline std::optional<DecoderReply> decodeReply(const QByteArray& bytes)
{
    if (bytes.size() < kReplyHeaderBytes || std::memcmp(bytes.constData(), kReplyMagic, 4) != 0)
        return std::nullopt;
    std::uint32_t fields[5];
    std::memcpy(fields, bytes.constData() + 4, sizeof fields);
    const auto [outcome, failure, width, height, detailBytes] = fields;
    if (detailBytes > std::uint32_t(kMaxReplyDetail) || bytes.size() != kReplyHeaderBytes + qsizetype(detailBytes))
        return std::nullopt;
    DecoderReply reply;
    if (outcome == 1) {
        if (failure != 0 || detailBytes != 0 || width == 0 || height == 0 || width > kMaxPicturePixels
            || height > kMaxPicturePixels || std::int64_t(width) * height > kMaxPicturePixels)
            return std::nullopt;
        reply.width = int(width);
        reply.height = int(height);
        return reply;
    }
    if (outcome != 2 || width != 0 || height != 0)
        return std::nullopt;
    // What only the decoder finds out about a picture.
    switch (LoadFailure(failure)) {
    case LoadFailure::NotAPicture:
    case LoadFailure::UnsupportedFormat:
    case LoadFailure::TooLarge:
    case LoadFailure::Damaged:
    case LoadFailure::TooSlow:
        break;
    default:
        return std::nullopt;
    }
    reply.failure = LoadFailure(failure);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    reply.detail = utf8(QByteArrayView(bytes).sliced(kReplyHeaderBytes));
    if (utf8.hasError())
        return std::nullopt;
    return reply;
}

} // namespace platform
