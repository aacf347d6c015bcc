// PNG: the chunks as libpng will read them, and image data that inflates to
// no more than the picture's rows.
#include "decoder/prepare_formats.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace decoder {

using platform::Bytes;

namespace {

// The bytes the filtered rows of the picture take once inflated: a filter
// byte and the packed samples per row, per interlace pass.
std::int64_t pngRawBytes(std::int64_t width, std::int64_t height, unsigned colourType, unsigned depth,
                         bool interlaced)
{
    const unsigned channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const std::int64_t bitsPerPixel = std::int64_t(channels) * depth;
    auto rows = [&](std::int64_t w, std::int64_t h) { return w > 0 && h > 0 ? h * (1 + (w * bitsPerPixel + 7) / 8) : 0; };
    if (!interlaced)
        return rows(width, height);
    // Adam7: the start and step of each pass, across and down.
    constexpr int kPasses[7][4] = {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4},
                                   {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};
    std::int64_t total = 0;
    for (const auto& p : kPasses)
        total += rows((width - p[0] + p[1] - 1) / p[1], (height - p[2] + p[3] - 1) / p[3]);
    return total;
}

// Pictures whose rows inflate to no more than this are checked for image data
// that inflates to far more: the check inflates the data once more, which
// costs about 40 ms here, and a large picture's data could not hide a bomb
// worth the time anyway (the CPU limit ends it).
constexpr std::int64_t kInflateCheckBytes = std::int64_t(64) << 20;

// The image data: the IDAT chunks' contents, in order, where they lie in the file.
using ImageData = std::vector<std::pair<const unsigned char*, qsizetype>>;

// Whether the image data inflates to more than limit bytes.
bool inflatesBeyond(const ImageData& data, std::int64_t limit)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    std::array<unsigned char, 64 * 1024> out;
    std::int64_t produced = 0;
    bool beyond = false;
    for (const auto& [bytes, length] : data) {
        z.next_in = const_cast<Bytef*>(bytes);
        z.avail_in = uInt(length);
        int status = Z_OK;
        while (z.avail_in > 0 && status == Z_OK) {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            status = inflate(&z, Z_NO_FLUSH);
            produced += std::int64_t(out.size() - z.avail_out);
            if (produced > limit) {
                beyond = true;
                break;
            }
        }
        if (beyond || status != Z_OK)
            break;
    }
    inflateEnd(&z);
    return beyond;
}

// Chunks kept for decoding: the critical ones (an upper-case first letter)
// and those that change the pixels. Text, time, EXIF and the rest go: Qt
// would keep the text with the picture, and a file can carry gigabytes of it.
bool keepPngChunk(std::string_view type)
{
    if (!(type[0] & 0x20))
        return true;
    return type == "tRNS" || type == "gAMA" || type == "cHRM" || type == "sRGB" || type == "iCCP" || type == "sBIT";
}

// The end chunk, as libpng wants to find it after the image data.
constexpr char kPngEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', '\xAE', 'B', '`', '\x82'};

// What the walk over the chunks found.
struct ChunkWalk {
    struct Chunk {
        qsizetype at;
        qsizetype length; // with its length, type and checksum
    };
    std::vector<Chunk> kept;
    ImageData imageData;
    bool changed = false; // a chunk was dropped, or the end is not a good end chunk
    qsizetype tail = 8;   // where the chunks walked end
};

// Steps 1 and 2 of preparePng(): the chunks up to the end of the image data,
// or the refusal of a file cut short or damaged there.
std::variant<ChunkWalk, platform::Refusal> walkPngChunks(const Bytes& b, const QByteArray& bytes, Prepared& prepared)
{
    ChunkWalk walk;
    qsizetype& at = walk.tail;
    for (;;) {
        const bool whole = b.has(at, 12) && b.be32(at) <= 0x7FFFFFFFu && b.has(at, 12 + qsizetype(b.be32(at)));
        const bool isData = b.matches(at + 4, "IDAT");
        if (!walk.imageData.empty() && !isData)
            break; // step 3
        if (at == b.size())
            break; // every chunk whole, but no end chunk: libpng wants one
        if (b.has(at, 4) && b.be32(at) > 0x7FFFFFFFu)
            return *damaged();
        if (!whole)
            return *endsEarly();
        const qsizetype length = qsizetype(b.be32(at));
        const std::string_view type(reinterpret_cast<const char*>(b.data() + at + 4), 4);
        if (type == "eXIf")
            prepared.orientation = exifOrientation(bytes.mid(at + 8, length));
        if (isData)
            walk.imageData.emplace_back(b.data() + at + 8, length);
        if (keepPngChunk(type))
            walk.kept.push_back({at, 12 + length});
        else
            walk.changed = true;
        at += 12 + length;
        if (type == "IEND")
            break; // an end before any image data: libpng tells
    }
    return walk;
}

// Step 3 of preparePng(): what follows the image data is looked through for
// an EXIF orientation; whether it is exactly a good end chunk.
bool pngTailIsGoodEnd(const Bytes& b, const QByteArray& bytes, qsizetype tail, Prepared& prepared)
{
    for (qsizetype next = tail; b.has(next, 12) && b.has(next, 12 + qsizetype(b.be32(next)));) {
        const qsizetype length = qsizetype(b.be32(next));
        if (b.matches(next + 4, "eXIf"))
            prepared.orientation = exifOrientation(bytes.mid(next + 8, length));
        if (b.matches(next + 4, "IEND"))
            break;
        next += 12 + length;
    }
    return b.size() - tail == 12 && std::memcmp(b.data() + tail, kPngEnd, 12) == 0;
}

// The kept chunks moved together after the signature, and a good end chunk
// after them. Kept chunks only move towards the start, so each move reads
// bytes not yet written over.
void rewritePng(QByteArray& bytes, const std::vector<ChunkWalk::Chunk>& kept)
{
    char* data = bytes.data();
    qsizetype to = 8;
    for (const ChunkWalk::Chunk& c : kept) {
        std::memmove(data + to, data + c.at, std::size_t(c.length));
        to += c.length;
    }
    bytes.truncate(to);
    bytes.append(kPngEnd, 12);
}

} // namespace

// The file as libpng will read it, rewritten in place (it may be most of the
// 256 MB the decoder takes, and a copy would not fit in its memory beside the
// picture):
//   1. the chunks up to the end of the image data are walked; a chunk cut
//      short there is a file cut short;
//   2. chunks that cost memory and change no pixel are dropped;
//   3. once the image data has ended, all the pixels are there: what follows
//      (an end chunk cut short or with a bad checksum, stray bytes, text) is
//      only looked through for an EXIF orientation, and replaced by a good
//      end chunk;
//   4. image data that inflates to far more than the rows need is refused.
Preparation preparePng(QByteArray& bytes)
{
    const Bytes b(bytes);
    Prepared prepared;
    auto walked = walkPngChunks(b, bytes, prepared);
    if (auto* refused = std::get_if<platform::Refusal>(&walked))
        return *refused;
    ChunkWalk& walk = std::get<ChunkWalk>(walked);
    if (!walk.imageData.empty())
        walk.changed = !pngTailIsGoodEnd(b, bytes, walk.tail, prepared) || walk.changed;

    const std::int64_t raw = pngRawBytes(b.be32(16), b.be32(20), b.u8(25), b.u8(24), b.u8(28) == 1);
    // Slack for encoders that flush a little more than the rows.
    if (raw <= kInflateCheckBytes && inflatesBeyond(walk.imageData, raw + raw / 8 + 4096))
        return *damaged(Text::tr("Its picture data unpacks to far more than its size needs."));
    if (walk.changed)
        rewritePng(bytes, walk.kept);
    return prepared;
}

} // namespace decoder
