// libFuzzer target over what reads untrusted bytes without a decoder: the
// header reading the window's process does before it starts the decoder, the
// decoding of the decoder's reply, and the decoder's own work on the bytes
// before Qt's decoders see them. Built by make fuzz, never by make test:
//
//   build/fuzz/tests/platform/qt/fuzz-picture-header -max_total_time=300 CORPUS_DIR
#include "decoder/prepare.h"
#include "platform/picture/decoder_reply.h"
#include "platform/picture/picture_format.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // As the window's process reads them: a head of the file, whose size may
    // be larger.
    for (qsizetype head : {qsizetype(size), qsizetype(size / 2)}) {
        const auto header = platform::readHeader(bytes.left(head), std::int64_t(size));
        if (const auto* h = std::get_if<platform::PictureHeader>(&header); h && head == qsizetype(size)) {
            QByteArray work = bytes;
            (void)decoder::prepare(h->format, work);
        }
    }

    if (const std::optional<platform::DecoderReply> reply = platform::decodeReply(bytes)) {
        if (!reply->failure && std::int64_t(reply->width) * reply->height > platform::kMaxPicturePixels)
            __builtin_trap();
        // What decodes must encode to the same bytes.
        if (platform::encodeReply(*reply) != bytes)
            __builtin_trap();
    }
    (void)decoder::exifOrientation(bytes);
    return 0;
}
