// The frame in one pass: the three copies of a frame (the zoom into the
// buffer, the stamp into the buffer, the buffer onto the display) carried out
// in place on the display's pixels, with no buffer between.
//
// A DeferredBuffer (surface.h) keeps the copies into it as a PendingFrame and
// hands the frame to the display at the copy onto it; the display runs it
// through a FramePass at once or, drawing inside its paint cycle, later.
#pragma once

#include "pixels.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// One frame's three copies as plain numbers, all SRCCOPY, in pixels:
//
//   1. StretchBlt onto a buffer of bufferWidth x bufferHeight at zoom, from
//      the display's block at (zoom.sourceX, zoom.sourceY) of
//      zoom.sourceWidth x zoom.sourceHeight;
//   2. when stamped, BitBlt onto the buffer at stamp, from motif at
//      (stamp.sourceX, stamp.sourceY);
//   3. BitBlt onto the display at present, from the buffer.
//
// A value: it can be queued and run later, as long as the motif's pixels
// are still there and unchanged.
struct PendingFrame {
    struct Copy {
        int x = 0, y = 0, width = 0, height = 0, sourceX = 0, sourceY = 0;
        bool operator==(const Copy&) const = default;
    };
    struct Stretch {
        int x = 0, y = 0, width = 0, height = 0, sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
        bool operator==(const Stretch&) const = default;
    };

    int bufferWidth = 0;
    int bufferHeight = 0;
    Stretch zoom;
    bool stamped = false;
    Copy stamp;
    PixelView motif;
    Copy present;
};

// Carries out pending frames on a display's pixels, the same pixels as the
// three copies through a buffer of the frame's size would give. Keeps what
// it works out per geometry, so that frames of stable sizes allocate nothing.
//
// In place, where every pixel the present shows takes its zoom source from
// inside the display (the display's picture is more than about half the
// zoom's source block, as it always is when the picture is the display's
// whole size):
//
//     rows above the fixed row read rows below them     -> written top down
//     rows below it read rows above them                -> written bottom up
//
//        row 0   <- reads row 26          top down, after the bottom part
//         ...
//        row k-1 <- reads itself            (copied aside first: one row)
//        row k   <- reads row k-1 (still as it was)
//         ...                            bottom up, first
//        row H-1 <- reads row H-27
//
// The zoom only enlarges, so the source row never runs ahead of the row by
// more than one step: the rows read by the top part all lie above row k,
// and those read by the bottom part are still untouched when it runs. Then
// the motif is stamped straight into the display. Elsewhere (a display's
// picture smaller than that, the present elsewhere than at the origin) the
// three copies run through a buffer the pass owns.
//
// Several frames of one geometry run in one pass too. The zoom of k frames
// is the zoom's tables composed k times, itself an enlargement (each table
// steps by 0 or 1, and so does their composition), carried out in place as
// above. Each earlier stamp then reaches the picture through the zooms of
// the frames after it: frame i's motif is stretched by the tables composed
// k - i times into the rectangle whose pixels those tables take from its
// stamp, and the stamps go on in order, so later ones cover earlier ones:
//
//     frame   1      2      3  (k = 3)
//     zoom    Z      Z      Z        ->  Z o Z o Z, one pass
//     stamp   S1     S2     S3       ->  S1 through Z o Z, S2 through Z, S3
//
// This needs the tables to read only pixels the frames write (the part the
// present shows maps into itself); where they do not, the frames run one
// after the other.
//
// Large frames are split into bands of rows on threads: each band first
// copies aside the rows it reads from its neighbours, all wait for each
// other, then each writes its own rows in the order above.
class FramePass {
public:
    FramePass();
    ~FramePass();
    FramePass(const FramePass&) = delete;
    FramePass& operator=(const FramePass&) = delete;

    // At most this many frames go into one pass; more run in passes of
    // this many.
    static constexpr int kMostFramesAtOnce = 8;

    // Carries out frame on display: the picture the zoom reads and the
    // present writes. display must not share pixels with frame.motif.
    void run(const PendingFrame& frame, const PixelView& display);
    // Carries out count frames on display, in the order given: the same
    // pixels as run() on each in turn, in one pass where they allow.
    void run(const PendingFrame* frames, int count, const PixelView& display);
    // The same pixels on display as copying source (a picture of display's
    // size, sharing no pixels with it) onto display and running the frames
    // there, without the copy where the frames allow: the zoom of the first
    // geometry's frames reads source and writes all of display, and only
    // what the frames leave as it was is copied.
    void run(const PendingFrame* frames, int count, const PixelView& source, const PixelView& display);

    enum class Way { InPlace, ThreeCopies };
    // How the last frame was carried out, in how many bands, and how many
    // frames went into its pass.
    Way lastWay() const { return m_last.way; }
    int lastBands() const { return m_last.bands; }
    int lastFrames() const { return m_last.frames; }

    // The buffer the three copies go through, width x height pixels; black
    // when first asked for at a size. It keeps what the last frame carried
    // out by the three copies left in it.
    PixelView buffer(int width, int height);
    // Lets go of the buffer's pixels: asked for again, it is black.
    void releaseBuffer();

    // Frames of at least fromPixels pixels shown run in bands on threads
    // (one of them the caller's); by default those of 7680 x 4320 and the
    // like, in 4 bands or as many as the processor runs, if fewer.
    void setBands(std::size_t fromPixels, int bands);

private:
    struct Plan;
    class BandWorkers;

    // Frames of one geometry, the plan built for it.
    void runGroup(const PendingFrame* frames, int count, const PixelView& display);
    void runInPlace(const PendingFrame* frames, int count, const PixelView& display);
    // How many frames from the first share its geometry, at most a pass's.
    static int sameGeometry(const PendingFrame* frames, int count);
    // Builds the plan for the geometry of frame on display, where it changed.
    void plan(const PendingFrame& frame, const PixelView& display);
    // The stamps of count frames of one pass, in order, onto the part shown.
    void stampAll(const PendingFrame* frames, int count, const PixelView& display);
    void runThreeCopies(const PendingFrame& frame, const PixelView& display);
    // Frame's stamp carried to the picture through the zooms of the
    // laterZooms frames after it, composed.
    void stampThrough(const PendingFrame& frame, int laterZooms, const PixelView& shown);

    std::unique_ptr<Plan> m_plan;
    std::unique_ptr<BandWorkers> m_bandWorkers;
    std::size_t m_bandPixels;
    int m_bands;
    struct Outcome {
        Way way = Way::ThreeCopies;
        int bands = 0;
        int frames = 0;
    };
    Outcome m_last;
    // The tables of a stamp carried through later zooms.
    std::vector<std::int32_t> m_stampColumns;
    std::vector<std::int32_t> m_stampRows;

    std::vector<std::uint32_t> m_bufferPixels;
    int m_bufferWidth = 0;
    int m_bufferHeight = 0;
};

// The frames handed to a display and not yet carried out, in the order
// given, all of one pass: at most FramePass::kMostFramesAtOnce, so that what
// a display keeps while nothing shows it stays small. The display carries
// them out together, in one pass where they allow, when it presents or when
// its pixels are read; a frame holds its motif by its pixels, which must
// stay until then.
class FrameQueue {
public:
    static constexpr int kCapacity = FramePass::kMostFramesAtOnce;

    bool empty() const { return m_count == 0; }
    int size() const { return m_count; }

    // Keeps frame; false, keeping nothing, when the queue is full or holds
    // frames of another pass: the display then carries out what it holds
    // and pushes again.
    bool push(const PendingFrame& frame, FramePass& pass);
    // Carries out every frame kept on display, which is the picture their
    // zooms read, and empties the queue.
    void runOn(const PixelView& display);
    // Carries out every frame kept, reading source, the picture their zooms
    // read, and writing display (FramePass::run from a source), and empties
    // the queue; with none kept, source is copied onto display.
    void runFrom(const PixelView& source, const PixelView& display);
    // Forgets the frames kept: for a display whose pixels are about to be
    // covered anyway (cleared, resized).
    void clear() { m_count = 0; }
    // Forgets the frames kept when they are of pass, which is going away.
    void forgetPass(const FramePass& pass)
    {
        if (m_pass == &pass)
            clear();
    }
    // Copies each frame's motif pixels into store, one picture a motif, and
    // has the frames read the copies: the queue then no longer needs the
    // motifs to stay as they are.
    void copyMotifs(std::vector<std::vector<std::uint32_t>>& store);

private:
    std::array<PendingFrame, kCapacity> m_frames{};
    int m_count = 0;
    FramePass* m_pass = nullptr;
};

} // namespace platform
