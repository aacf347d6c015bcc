// BMP: uncompressed rows must all be in the file.
#include "decoder/prepare_formats.h"

#include <algorithm>
#include <cstdint>

namespace decoder {

// Uncompressed rows must all be in the file: Qt leaves rows it cannot read as
// they were allocated and calls the picture good. Run-length coded pictures
// may leave pixels unset by design (a jump, an early end).
Preparation prepareBmp(const QByteArray& bytes)
{
    const platform::Bytes b(bytes);
    const std::uint32_t headerSize = b.le32(14);
    Prepared prepared;
    std::int64_t width = 0;
    std::int64_t rows = 0;
    unsigned bitCount = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) {
        width = std::int16_t(b.le16(18));
        rows = std::int16_t(b.le16(20));
        bitCount = b.le16(24);
    } else {
        width = std::int32_t(b.le32(18));
        rows = std::int32_t(b.le32(22));
        bitCount = b.le16(28);
        compression = b.le32(30);
    }
    rows = rows < 0 ? -rows : rows;
    prepared.mayLeavePixelsUnset = compression == 1 || compression == 2;
    const bool uncompressed = compression == 0 || compression == 3;
    const bool knownDepth = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24
                            || bitCount == 32;
    if (uncompressed && knownDepth) {
        const std::int64_t rowBits = width * bitCount;
        const std::int64_t stride = (rowBits + 31) / 32 * 4;
        // A bogus offset that points into the headers is skipped by Qt, which
        // then reads on from where the headers end; the last row may lack its
        // padding.
        const std::int64_t headersEnd = 14 + std::int64_t(headerSize);
        const std::int64_t start = std::max<std::int64_t>(b.le32(10), headersEnd);
        if (start + stride * (rows - 1) + (rowBits + 7) / 8 > b.size())
            return *endsEarly();
    }
    return prepared;
}

} // namespace decoder
