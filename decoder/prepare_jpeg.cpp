// JPEG: the segments as libjpeg will read them, a bound on the scans, and
// data cut short inside a scan told from a file whose end marker alone is
// missing.
#include "decoder/prepare_formats.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <string_view>

namespace decoder {

using platform::Bytes;
using namespace std::string_view_literals;

namespace {

// A progressive JPEG is decoded one scan at a time, each a pass over all its
// blocks, so scans times pixels is what decoding costs. A photo has about ten
// scans; libjpeg accepts any number. This budget allows 16 scans at the
// largest size and more for smaller pictures; each scan also has a cost of
// its own, counted as that of a 256 x 256 picture. At 8192 x 8192, 16 scans
// of noise take 5 s of CPU here, under what the CPU limit leaves for the
// slowest PNG (platform::decoderCpuSeconds); 30 took 9.7 s.
constexpr std::int64_t kJpegScanPixelBudget = platform::kMaxPicturePixels * 16;
constexpr std::int64_t kJpegScanFloor = 256 * 256;
// Colour profiles are split over APP2 segments; more than this of them is no
// profile.
constexpr qsizetype kMaxJpegProfileBytes = 4 << 20;

// Whether libjpeg runs out of data inside a scan of the file, which has no
// end marker: it then calls the picture good and fills the rest with grey,
// and Qt's reader does not tell. A file with all its data and only the end
// marker missing runs out only where it looks for the marker.
struct JpegWatch {
    jpeg_error_mgr manager;
    std::jmp_buf failed;
    bool dataCut = false;
};

[[noreturn]] void jpegFailed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegWatch*>(info->err)->failed, 1);
}

void jpegMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_HIT_MARKER)
        reinterpret_cast<JpegWatch*>(info->err)->dataCut = true;
}

bool jpegDataCut(const QByteArray& bytes)
{
    jpeg_decompress_struct info{};
    JpegWatch watch;
    info.err = jpeg_std_error(&watch.manager);
    watch.manager.error_exit = jpegFailed;
    watch.manager.emit_message = jpegMessage;
    jpeg_create_decompress(&info);
    if (setjmp(watch.failed)) {
        jpeg_destroy_decompress(&info);
        return watch.dataCut;
    }
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * JDIMENSION(info.output_components), 1);
    while (!watch.dataCut && info.output_scanline < info.output_height)
        jpeg_read_scanlines(&info, row, 1);
    const bool cut = watch.dataCut;
    jpeg_destroy_decompress(&info);
    return cut;
}

// The position of the next marker's code from at, or -1 where none follows.
// libjpeg skips stray bytes before a marker and any number of 0xFF fill bytes.
qsizetype nextMarker(const Bytes& b, qsizetype at)
{
    at = b.find(at, 0xFF);
    while (at >= 0 && b.has(at, 1) && b.u8(at) == 0xFF)
        ++at;
    return at >= 0 && b.has(at, 1) ? at : -1;
}

// The end of the entropy-coded data of a scan that starts at at: it runs to
// the next marker; 0xFF 0x00 is a stuffed byte and 0xFF 0xD0 to 0xD7 are
// restart markers within it.
qsizetype scanDataEnd(const Bytes& b, qsizetype at)
{
    for (;;) {
        at = b.find(at, 0xFF);
        if (at < 0 || !b.has(at, 2))
            return b.size();
        const unsigned next = b.u8(at + 1);
        if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
            at += 2;
        else if (next == 0xFF)
            at += 1;
        else
            return at;
    }
}

// What the walk over the segments has seen so far.
struct SegmentWalk {
    bool sawExif = false;
    qsizetype profileBytes = 0;
    std::int64_t pixels = 0; // of the first frame
    std::int64_t scans = 0;
};

// Whether the segment of marker, whose length field is at at, goes into the
// file libjpeg reads: comments, XMP and the other application segments that
// Qt keeps with the picture go.
bool keepJpegSegment(const Bytes& b, unsigned marker, qsizetype at, qsizetype length, SegmentWalk& walk)
{
    if (marker == 0xFE)
        return false; // a comment
    if (marker == 0xE1) {
        const bool keep = !walk.sawExif && b.matches(at + 2, "Exif\0\0"sv);
        walk.sawExif = walk.sawExif || keep;
        return keep;
    }
    if (marker == 0xE2)
        return b.matches(at + 2, "ICC_PROFILE\0"sv) && (walk.profileBytes += length) <= kMaxJpegProfileBytes;
    if (marker >= 0xE3 && marker <= 0xEF)
        return marker == 0xEE; // Adobe's says how the colours are coded
    return true;
}

// Notes the size of the first frame a start-of-frame segment gives.
void noteJpegFrame(const Bytes& b, unsigned marker, qsizetype at, qsizetype length, SegmentWalk& walk)
{
    const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
                              && marker != 0xCC;
    if (startOfFrame && walk.pixels == 0 && length >= 8)
        walk.pixels = std::int64_t(b.be16(at + 5)) * b.be16(at + 3);
}

} // namespace

// Rewrites the file as libjpeg will read it: comments, XMP and the other
// application segments that Qt keeps with the picture go, and a file whose
// data is there but whose end marker is not gets one.
Preparation prepareJpeg(QByteArray& bytes)
{
    const Bytes b(bytes);
    QByteArray out("\xFF\xD8");
    bool changed = false;
    SegmentWalk walk;
    qsizetype at = 2;
    for (;;) {
        at = nextMarker(b, at);
        if (at < 0) {
            if (jpegDataCut(bytes))
                return *endsEarly();
            out += "\xFF\xD9";
            changed = true;
            break;
        }
        const unsigned marker = b.u8(at++);
        if (marker == 0xD9) { // end of image
            out += "\xFF\xD9";
            changed = changed || at != b.size();
            break;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            out += char(0xFF);
            out += char(marker);
            continue; // markers without a segment
        }
        if (!b.has(at, 2))
            return *endsEarly();
        const qsizetype length = qsizetype(b.be16(at));
        if (length < 2)
            return *damaged();
        if (!b.has(at, length))
            return *endsEarly();
        const bool keep = keepJpegSegment(b, marker, at, length, walk);
        noteJpegFrame(b, marker, at, length, walk);
        if (keep) {
            out += char(0xFF);
            out += char(marker);
            out.append(bytes.constData() + at, length);
        } else {
            changed = true;
        }
        at += length;
        if (marker == 0xDA) {
            ++walk.scans;
            if (walk.scans * std::max<std::int64_t>(walk.pixels, kJpegScanFloor) > kJpegScanPixelBudget)
                return *damaged(Text::tr("It repeats its picture data far more often than a picture needs."));
            const qsizetype dataStart = at;
            at = scanDataEnd(b, at);
            out.append(bytes.constData() + dataStart, at - dataStart);
        }
    }
    if (changed)
        bytes = std::move(out);
    return Prepared{};
}

} // namespace decoder
