// A picture surface as the effect sees it: an outer size in twips and a drawing
// handle over its pixels. The window's picture controls implement it on Qt; a
// MemorySurface implements it on plain memory for the tests, the benchmarks and
// the headless renderer; a DeferredBuffer is a buffer that keeps the copies
// into it pending and hands a whole frame to the display it is shown on; a
// QueuedDisplay is a display over memory that keeps the frames handed to it
// until it presents.
#pragma once

#include "frame_pass.h"
#include "pixels.h"

#include <vector>

namespace platform {

class DeferredBuffer;
class FrameHandover;

class Surface {
public:
    Surface() = default;
    virtual ~Surface();
    // A copy is read by no buffer.
    Surface(const Surface&) {}
    Surface& operator=(const Surface&) { return *this; }

    // Outer size in twips, frame included.
    virtual int width() const = 0;
    virtual int height() const = 0;

    // The drawing handle: the surface's picture, origin at the picture's top
    // left corner (inside any frame). It may be empty where the surface has
    // no pixels of its own to hand out: a window's display drawing on the
    // window's pixels (PictureBox::hdc), which a block copy onto it then
    // leaves as it is; frames reach such a display only through takeFrame.
    virtual PixelView hdc() = 0;

    // Told after a block copy has drawn onto the surface. A visible surface
    // schedules its repaint here; the copies themselves never paint.
    virtual void drawn() {}

    // Told by a DeferredBuffer at the copy from it onto this surface, which
    // its zoom read: carry out frame on this surface's pixels, through pass.
    // drawn() follows, as after any copy onto the surface. The default
    // carries the frame out at once on hdc(). A surface that draws inside its
    // paint cycle may keep the frame (a value) and run pass.run(frame, pixels)
    // there, several frames in a row in the order given, as long as the
    // frame's motif pixels are still there and pass is still alive.
    virtual void takeFrame(const PendingFrame& frame, FramePass& pass);

    // Told by a DeferredBuffer that is going away, whose pass ran the frames
    // it handed to this surface: frames of that pass still kept (or being
    // carried out elsewhere) are to be done with or dropped now.
    virtual void passGoing(const FramePass& pass) { (void)pass; }

    // Carries out now the copies a buffer keeps pending that read this
    // surface. The copies call it before they draw here; anything else that
    // changes the surface's pixels (a Cls) calls it first.
    void beforeDrawing();

    // This surface as a DeferredBuffer, null for any other kind: how the
    // copies tell a buffer that keeps them pending.
    virtual DeferredBuffer* deferredBuffer() { return nullptr; }

    // The buffer whose zoom reads this surface, or whose last frame it
    // holds; null where there is none.
    const DeferredBuffer* reader() const { return m_reader; }

private:
    friend class FrameHandover; // keeps m_reader
    DeferredBuffer* m_reader = nullptr;
};

// The block copies between surfaces: the same as those on pixel views, and the
// destination is told that it was drawn on.
bool BitBlt(Surface& destination, int x, int y, int width, int height,
            Surface& source, int sourceX, int sourceY, std::uint32_t rop);
bool StretchBlt(Surface& destination, int x, int y, int width, int height,
                Surface& source, int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                std::uint32_t rop);

// A frameless surface over memory of its own. Sizes are set in twips; the
// picture is px(width) x px(height) pixels, black when (re)sized.
class MemorySurface final : public Surface {
public:
    MemorySurface() = default;
    MemorySurface(int widthTwips, int heightTwips, int frameTwips = 0);

    // Sets the outer size; the picture is the outer size less the frame on
    // both sides, cleared to black.
    void setSize(int widthTwips, int heightTwips);

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    PixelView hdc() override;

private:
    int m_width = 0;
    int m_height = 0;
    int m_frame = 0;
    PixelView m_view;
    std::vector<std::uint32_t> m_pixels;
};

// A frameless display over memory of its own that keeps the frames handed to
// it until it presents, as a window's display keeps them between two
// presents of the window system: runWaiting() carries them out together, in
// one pass where they allow, and so does any read of its pixels (hdc()). A
// full queue is carried out before it takes the next frame. Frames come to
// it through a DeferredBuffer (composeFrame with such a buffer).
class QueuedDisplay final : public Surface {
public:
    QueuedDisplay(int widthTwips, int heightTwips) : m_pixels(widthTwips, heightTwips) {}

    int width() const override { return m_pixels.width(); }
    int height() const override { return m_pixels.height(); }
    PixelView hdc() override;
    void takeFrame(const PendingFrame& frame, FramePass& pass) override;
    void passGoing(const FramePass& pass) override;

    // Carries out the frames waiting, as a present would.
    void runWaiting();
    // How many frames wait for the next present.
    int waiting() const { return m_waiting.size(); }

private:
    MemorySurface m_pixels;
    FrameQueue m_waiting;
};

// How far a DeferredBuffer's frame has come on its way to the display its
// zoom reads: one state machine, whose moves the copies make.
//
//                  zoom              stamp
//         Own -------------+---> Zoomed -------> Stamped
//          ^               |       |                |
//          |    HandedOn --+ zoom  |    handOver    |
//          |       ^               |                |
//          |       +---------------+----------------+
//          |
//          +---- takeBack, from any state
//
//   Own       the buffer's own picture holds its pixels;
//   HandedOn  its last frame was handed to the display, which holds it;
//   Zoomed    a zoom from the display waits, over the state it started
//             from (its base: Own, or HandedOn where the display is the
//             one the last frame went to);
//   Stamped   and a stamp from a motif after it.
//
// handOver is the copy from the buffer onto the display its zoom read;
// takeBack is every other use of the buffer's pixels, which then carries out
// on its own picture what the display holds and what waits. Outside Own the
// display knows the buffer as its reader (Surface::reader), and drawing on
// the display while a zoom waits first has the reader take its frame back.
class FrameHandover {
public:
    enum class State { Own, HandedOn, Zoomed, Stamped };

    FrameHandover() = default;
    ~FrameHandover();
    FrameHandover(const FrameHandover&) = delete;
    FrameHandover& operator=(const FrameHandover&) = delete;

    State state() const { return m_state; }
    // Whether a zoom (and maybe a stamp) waits to be carried out.
    bool waiting() const { return m_state == State::Zoomed || m_state == State::Stamped; }
    // Whether the last frame handed on lives on the display, under whatever
    // waits.
    bool displayHoldsLast() const { return (waiting() ? m_base : m_state) == State::HandedOn; }
    // The display the zoom reads, or the last frame went to; null in Own.
    Surface* display() const { return m_display; }

    // Own or HandedOn -> Zoomed: reader zooms from display (in HandedOn the
    // one the last frame went to).
    void zoom(Surface& display, DeferredBuffer& reader);
    // Zoomed -> Stamped.
    void stamp();
    // Zoomed or Stamped -> HandedOn.
    void handOver();
    // Any -> Own: the display is read no more.
    void takeBack();
    // The display is going: nothing of it can be read any more (-> Own).
    void displayGone(const Surface& display);

private:
    State m_state = State::Own;
    State m_base = State::Own;
    Surface* m_display = nullptr;
    DeferredBuffer* m_reader = nullptr;
};

// A frameless buffer that keeps the copies into it pending: the zoom (a
// StretchBlt into it from a surface) and then the stamp (a BitBlt into it
// from another). The copy from it at the origin onto the surface its zoom
// read hands the whole frame to that surface (takeFrame), which carries it
// out in one pass over its own pixels; the buffer then needs no pixels of
// its own. Every other use gives the three copies' result: a copy into it
// that it cannot keep, reading it as a source elsewhere, drawing on the
// surface its zoom reads, or hdc() carry out what is pending on a picture of
// its own first (FrameHandover: the states and moves).
//
// A frame handed on lives on the display: read afterwards, the buffer takes
// the display's pixels as they are then for the part the display shows, and
// keeps its own earlier pixels beyond (where the three copies would leave
// the zoom's), so a read is the three copies' result while nothing has drawn
// on the display since and the display shows the whole buffer.
class DeferredBuffer final : public Surface {
public:
    DeferredBuffer() = default;
    DeferredBuffer(int widthTwips, int heightTwips);
    ~DeferredBuffer() override;

    // Sets the size: a new size gives a black buffer with nothing pending;
    // the size it already has keeps everything, as a picture control does.
    void setSize(int widthTwips, int heightTwips);

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    PixelView hdc() override;
    DeferredBuffer* deferredBuffer() override { return this; }

    // The pass its frames are handed on with.
    FramePass& pass() { return m_pass; }

    // The copies of surface.cpp: true where the buffer keeps the copy
    // pending or hands its frame on, false where the copy is to be done on
    // the pixels.
    bool keepStretch(int x, int y, int width, int height, Surface& source, int sourceX, int sourceY,
                     int sourceWidth, int sourceHeight, std::uint32_t rop);
    bool keepCopy(int x, int y, int width, int height, Surface& source, int sourceX, int sourceY, std::uint32_t rop);
    bool handOver(Surface& destination, int x, int y, int width, int height, int sourceX, int sourceY,
                  std::uint32_t rop);

    // Carries out on the buffer's own picture what the display holds of it
    // and what is pending (takeBack).
    void takeBack();
    const FrameHandover& handover() const { return m_handover; }
    // The display it reads is going (FrameHandover::displayGone).
    void displayGone(const Surface& display) { m_handover.displayGone(display); }

private:
    PixelView ownPicture();

    int m_width = 0;
    int m_height = 0;
    FrameHandover m_handover;
    PendingFrame m_frame;
    // The copy onto the display of the last frame handed on.
    PendingFrame::Copy m_lastHandOver;
    FramePass m_pass;
};

} // namespace platform
