// GIF: the canvas Qt's decoder draws the first frame into, and the pixels
// that frame's data unpacks to.
#include "decoder/prepare_formats.h"

#include <cstdint>

namespace decoder {

using platform::Bytes;

namespace {

// The position after a chain of GIF data sub-blocks and its terminator, or -1
// where the chain runs past the end.
qsizetype skipGifSubBlocks(const Bytes& b, qsizetype at)
{
    for (;;) {
        if (!b.has(at, 1))
            return -1;
        const unsigned length = b.u8(at);
        at += 1 + qsizetype(length);
        if (length == 0)
            return at;
    }
}

// The LZW string table as Qt's decoder builds it, keeping only the length of
// the string each entry stands for: enough to count the pixels the codes
// unpack to without writing any.
class LzwLengths {
public:
    explicit LzwLengths(unsigned minimumCodeSize)
        : m_minimumCodeSize(int(minimumCodeSize)), m_clearCode(1 << minimumCodeSize)
    {
        restart();
    }

    int codeSize() const { return m_codeSize; }

    // Takes one code; gives the pixels it stands for, or -1 for the end code.
    int take(int code)
    {
        if (code == m_clearCode) {
            if (!m_first)
                restart();
            m_first = true;
            return 0;
        }
        if (code == m_clearCode + 1)
            return -1;
        if (m_first) {
            m_previousLength = 1;
            m_first = false;
            return 1;
        }
        // A code not yet in the table stands for the previous string and one
        // more pixel. Each code adds an entry: the previous string and one
        // more pixel.
        const int emitted = code < m_nextCode ? stringLength(code) : m_previousLength + 1;
        if (m_nextCode < kMaxCodes) {
            m_length[m_nextCode] = std::uint16_t(qMin(m_previousLength + 1, kMaxCodes));
            ++m_nextCode;
            if (m_nextCode >= m_nextCodeLimit && m_nextCodeLimit < kMaxCodes) {
                m_nextCodeLimit *= 2;
                ++m_codeSize;
            }
        }
        m_previousLength = emitted;
        return emitted;
    }

private:
    static constexpr int kMaxCodes = 1 << 12;

    void restart()
    {
        m_codeSize = m_minimumCodeSize + 1;
        m_nextCode = m_clearCode + 2;
        m_nextCodeLimit = 2 * m_clearCode;
    }

    int stringLength(int code) const { return code >= m_clearCode + 2 ? int(m_length[code]) : 1; }

    const int m_minimumCodeSize;
    const int m_clearCode;
    int m_codeSize = 0;
    int m_nextCode = 0;
    int m_nextCodeLimit = 0;
    bool m_first = true;
    int m_previousLength = 0; // of the string the previous code stood for
    std::uint16_t m_length[kMaxCodes]; // of the string each table entry stands for
};

// The number of pixels the LZW-coded sub-blocks of a GIF frame from at unpack
// to, counted as Qt's decoder unpacks them but without writing any. Counting
// stops at the end code, at the end of the sub-blocks, or once the count
// passes limit. Returns -1 where the sub-blocks run past the end of the file.
std::int64_t gifFramePixels(const Bytes& b, qsizetype at, unsigned minimumCodeSize, std::int64_t limit)
{
    LzwLengths table(minimumCodeSize);
    std::int64_t pixels = 0;
    std::uint32_t bits = 0;
    int bitCount = 0;
    bool ended = false;
    for (;;) {
        if (!b.has(at, 1))
            return -1;
        const unsigned blockLength = b.u8(at++);
        if (blockLength == 0)
            return pixels;
        if (!b.has(at, blockLength))
            return -1;
        for (unsigned i = 0; i < blockLength && !ended; ++i) {
            bits |= std::uint32_t(b.u8(at + i)) << bitCount;
            bitCount += 8;
            while (bitCount >= table.codeSize() && !ended) {
                const int codeSize = table.codeSize();
                const int code = int(bits & ((1u << codeSize) - 1));
                bits >>= codeSize;
                bitCount -= codeSize;
                const int emitted = table.take(code);
                if (emitted < 0)
                    ended = true;
                else
                    pixels += emitted;
                if (pixels > limit)
                    ended = true;
            }
        }
        if (ended && pixels > limit)
            return pixels;
        at += blockLength;
    }
}

// The first image descriptor from at (after its introducer): the canvas it
// is drawn into, and the pixels its data unpacks to.
Check checkGifFrame(const Bytes& b, qsizetype at, int screenWidth, int screenHeight)
{
    if (!b.has(at, 9))
        return endsEarly();
    const int left = int(b.le16(at));
    const int top = int(b.le16(at + 2));
    const int width = int(b.le16(at + 4));
    const int height = int(b.le16(at + 6));
    const unsigned flags = b.u8(at + 8);
    at += 9;
    if (flags & 0x80)
        at += 3 * (qsizetype(2) << (flags & 7)); // local colour table
    const int canvasWidth = screenWidth > 0 ? screenWidth : left + width;
    const int canvasHeight = screenHeight > 0 ? screenHeight : top + height;
    if (auto refused = platform::checkPixels(canvasWidth, canvasHeight))
        return refused;
    if (!b.has(at, 1))
        return endsEarly();
    const unsigned minimumCodeSize = b.u8(at);
    if (minimumCodeSize > 12) // as Qt's decoder
        return damaged();
    const std::int64_t pixels = gifFramePixels(b, at + 1, minimumCodeSize, platform::kMaxPicturePixels);
    if (pixels < 0)
        return endsEarly();
    if (pixels > platform::kMaxPicturePixels)
        return damaged(Text::tr("Its data unpacks to far more pixels than its size."));
    return {};
}

} // namespace

// GIF: Qt's decoder draws the first frame into a canvas the size of the
// logical screen (or, on a side where the screen is 0, of the frame's extent)
// whatever the size of the frame, so a 1 x 1 frame on a 65535 x 65535 screen
// asks for 16 GB. QImageReader::size() does not tell this: it disbelieves such
// screens and reports the frame. So the canvas is worked out here from the
// header and the first image descriptor.
//
// The time the decoder takes goes with the pixels its data unpacks to, not
// with the frame's size: it goes on unpacking past the frame's last pixel to
// the end of the data, and LZW can pack 3839 pixels into 12 bits, so a 1 MB
// file of such codes keeps it busy for 15 seconds. Those pixels are counted
// here first. Only the first frame is read; it must be complete.
Check checkGif(const Bytes& b)
{
    if (!b.has(0, 13))
        return endsEarly();
    const int screenWidth = int(b.le16(6));
    const int screenHeight = int(b.le16(8));
    qsizetype at = 13;
    if (b.u8(10) & 0x80)
        at += 3 * (qsizetype(2) << (b.u8(10) & 7)); // global colour table
    for (;;) {
        if (!b.has(at, 1))
            return endsEarly();
        const unsigned introducer = b.u8(at++);
        if (introducer == 0x21) { // extension: label, then sub-blocks
            at = skipGifSubBlocks(b, at + 1);
            if (at < 0)
                return endsEarly();
        } else if (introducer == 0x2C) { // image descriptor
            return checkGifFrame(b, at, screenWidth, screenHeight);
        } else if (introducer == 0x3B) {
            return damaged(Text::tr("It contains no picture."));
        } else {
            return damaged();
        }
    }
}

} // namespace decoder
