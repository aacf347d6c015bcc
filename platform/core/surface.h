// A picture surface as the effect sees it: an outer size in twips and a drawing
// handle over its pixels. The window's picture controls implement it on Qt; a
// MemorySurface implements it on plain memory for the tests, the benchmarks and
// the headless renderer; a PendingBuffer is a buffer that keeps the copies
// into it pending and hands a whole frame to the display it is shown on; a
// QueuedDisplay is a display over memory that keeps the frames handed to it
// until it presents.
#pragma once

#include "frame_pass.h"
#include "pixels.h"

#include <vector>

namespace platform {

class PendingBuffer;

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
    // left corner (inside any frame).
    virtual PixelView hdc() = 0;

    // Told after a block copy has drawn onto the surface. A visible surface
    // schedules its repaint here; the copies themselves never paint.
    virtual void drawn() {}

    // Told by a PendingBuffer at the copy from it onto this surface, which
    // its zoom read: carry out frame on this surface's pixels, through pass.
    // drawn() follows, as after any copy onto the surface. The default
    // carries the frame out at once on hdc(). A surface that draws inside its
    // paint cycle may keep the frame (a value) and run pass.run(frame, pixels)
    // there, several frames in a row in the order given, as long as the
    // frame's motif pixels are still there and pass is still alive.
    virtual void presentFrame(const PendingFrame& frame, FramePass& pass);

    // Told by a PendingBuffer that is going away, whose pass ran the frames
    // it handed to this surface: frames of that pass still kept (or being
    // carried out elsewhere) are to be done with or dropped now.
    virtual void passGoing(const FramePass& pass) { (void)pass; }

    // Carries out now the copies a buffer keeps pending that read this
    // surface. The copies call it before they draw here; anything else that
    // changes the surface's pixels (a Cls) calls it first.
    void beforeDrawing();

    // This surface as a PendingBuffer, null for any other kind: how the
    // copies tell a buffer that keeps them pending.
    virtual PendingBuffer* pendingBuffer() { return nullptr; }

private:
    friend class PendingBuffer;
    // The buffer whose pending copies read this surface.
    PendingBuffer* m_reader = nullptr;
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
// presents of the window system: present() carries them out together, in
// one pass where they allow, and so does any read of its pixels (hdc()). A
// full queue is carried out before it takes the next frame. Frames come to
// it through a PendingBuffer (composeFrame with such a buffer).
class QueuedDisplay final : public Surface {
public:
    QueuedDisplay(int widthTwips, int heightTwips) : m_pixels(widthTwips, heightTwips) {}

    int width() const override { return m_pixels.width(); }
    int height() const override { return m_pixels.height(); }
    PixelView hdc() override;
    void presentFrame(const PendingFrame& frame, FramePass& pass) override;
    void passGoing(const FramePass& pass) override;

    // Carries out the frames kept.
    void present();
    // How many frames wait for the next present.
    int kept() const { return m_kept.size(); }

private:
    MemorySurface m_pixels;
    FrameQueue m_kept;
};

// A frameless buffer that keeps the copies into it pending: the zoom (a
// StretchBlt into it from a surface) and then the stamp (a BitBlt into it
// from another). The copy from it at the origin onto the surface its zoom
// read hands the whole frame to that surface (presentFrame), which carries
// it out in one pass over its own pixels; the buffer then needs no pixels of
// its own. Every other use gives the three copies' result: a copy into it
// that it cannot keep, reading it as a source elsewhere, drawing on the
// surface its zoom reads, or hdc() carry out what is pending on a picture of
// its own first.
//
// A frame handed on lives on the display: read afterwards, the buffer takes
// the display's pixels as they are then for the part the display shows, and
// keeps its own earlier pixels beyond (where the three copies would leave
// the zoom's), so a read is the three copies' result while nothing has drawn
// on the display since and the display shows the whole buffer.
class PendingBuffer final : public Surface {
public:
    PendingBuffer() = default;
    PendingBuffer(int widthTwips, int heightTwips);
    ~PendingBuffer() override;

    // Sets the size: a new size gives a black buffer with nothing pending;
    // the size it already has keeps everything, as a picture control does.
    void setSize(int widthTwips, int heightTwips);

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    PixelView hdc() override;
    PendingBuffer* pendingBuffer() override { return this; }

    // The pass its frames are handed on with.
    FramePass& pass() { return m_pass; }

    // The copies of surface.cpp: true where the buffer keeps the copy
    // pending or hands its frame on, false where the copy is to be done on
    // the pixels.
    bool keepStretch(int x, int y, int width, int height, Surface& source, int sourceX, int sourceY,
                     int sourceWidth, int sourceHeight, std::uint32_t rop);
    bool keepCopy(int x, int y, int width, int height, Surface& source, int sourceX, int sourceY, std::uint32_t rop);
    bool handOn(Surface& destination, int x, int y, int width, int height, int sourceX, int sourceY,
                std::uint32_t rop);

    // Carries out what is pending on the buffer's own picture.
    void materialise();

private:
    friend class Surface;
    enum class State {
        Own,      // the pass's buffer holds the picture
        HandedOn, // the last frame was handed to m_source
        Zoomed,   // a zoom from m_source is pending
        Stamped,  // and a stamp
    };
    void readFrom(Surface* source);
    // The surface read is going away.
    void forget(Surface& source);
    PixelView ownPicture();

    int m_width = 0;
    int m_height = 0;
    State m_state = State::Own;
    // The state the pending copies go onto: Own or HandedOn.
    State m_base = State::Own;
    Surface* m_source = nullptr;
    PendingFrame m_frame;
    // The present of the last frame handed on.
    PendingFrame::Copy m_handedPresent;
    FramePass m_pass;
};

} // namespace platform
