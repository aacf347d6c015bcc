/*
 * Copies between surfaces, where a zoom, a stamp and the copy back to the display are put off and
 * run as one frame. A DeferredBuffer notes the stretch and the stamp in m_frame; the copy back
 * onto the display it zoomed from passes them to takeFrame, which runs the pass at once or, on a
 * QueuedDisplay, queues it. FrameHandover tracks how far the frame has come and links display and
 * buffer through m_reader. Copies that do not fit this order go through hdc(), which on a buffer
 * first draws the noted copies into its own pixels.
 */
#include "surface.h"

#include <algorithm>

namespace platform {

// A copy onto a surface first lets a buffer whose pending copies read it
// carry them out; a DeferredBuffer keeps the copies into it that it can and
// hands its frame on at the copy from it onto the surface its zoom read.

bool BitBlt(Surface& destination, int x, int y, int width, int height,
            Surface& source, int sourceX, int sourceY, std::uint32_t rop)
{
    bool ok = true;
    DeferredBuffer* from = source.deferredBuffer();
    // When the handover is refused, the source keeps its pending copies, and source.hdc() below
    // draws them before its pixels are read. A copy that is only kept or handed on reports true.
    if (!from || !from->handOver(destination, x, y, width, height, sourceX, sourceY, rop)) {
        destination.beforeDrawing();
        DeferredBuffer* into = destination.deferredBuffer();
        if (!into || !into->keepCopy(x, y, width, height, source, sourceX, sourceY, rop))
            ok = BitBlt(destination.hdc(), x, y, width, height, source.hdc(), sourceX, sourceY, rop);
    }
    destination.drawn();
    return ok;
}

bool StretchBlt(Surface& destination, int x, int y, int width, int height,
                Surface& source, int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                std::uint32_t rop)
{
    bool ok = true;
    destination.beforeDrawing();
    DeferredBuffer* into = destination.deferredBuffer();
    if (!into || !into->keepStretch(x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, rop))
        ok = StretchBlt(destination.hdc(), x, y, width, height, source.hdc(), sourceX, sourceY, sourceWidth,
                        sourceHeight, rop);
    destination.drawn();
    return ok;
}

Surface::~Surface()
{
    // The reader's handover holds a pointer to this surface, which must not outlive it.
    if (m_reader)
        m_reader->displayGone(*this);
}

void Surface::takeFrame(const PendingFrame& frame, FramePass& pass)
{
    pass.run(frame, hdc());
}

void Surface::beforeDrawing()
{
    // A waiting frame has yet to read this surface, so its zoom has to run now or it would pick up
    // the new drawing.
    if (m_reader && m_reader->handover().waiting())
        m_reader->takeBack();
}

MemorySurface::MemorySurface(int widthTwips, int heightTwips, int frameTwips)
    : m_frame(frameTwips)
{
    setSize(widthTwips, heightTwips);
}

void MemorySurface::setSize(int widthTwips, int heightTwips)
{
    m_width = widthTwips;
    m_height = heightTwips;
    // The frame comes off both sides; a size smaller than the two together gives an empty picture,
    // not a negative one.
    const int w = std::max(0, px(widthTwips - 2 * m_frame));
    const int h = std::max(0, px(heightTwips - 2 * m_frame));
    m_pixels.assign(std::size_t(w) * std::size_t(h), 0u);
    // The assign above may move the storage, so the view is made anew and views taken before a
    // resize are stale.
    m_view = {m_pixels.data(), w, h, w};
}

PixelView MemorySurface::hdc()
{
    return m_view;
}

// ------------------------------------------------------------ QueuedDisplay

PixelView QueuedDisplay::hdc()
{
    // Queued frames run first, so the caller reads and draws over pixels that already include
    // them.
    runWaiting();
    return m_pixels.hdc();
}

void QueuedDisplay::takeFrame(const PendingFrame& frame, FramePass& pass)
{
    // A refused frame is offered again once the waiting ones have run.
    if (m_waiting.push(frame, pass))
        return;
    runWaiting();
    m_waiting.push(frame, pass);
}

void QueuedDisplay::passGoing(const FramePass& pass)
{
    m_waiting.forgetPass(pass);
}

void QueuedDisplay::runWaiting()
{
    m_waiting.runOn(m_pixels.hdc());
}

// ------------------------------------------------------------ FrameHandover

FrameHandover::~FrameHandover()
{
    takeBack();
}

void FrameHandover::zoom(Surface& display, DeferredBuffer& reader)
{
    // Kept because m_state is overwritten below: a zoom may begin while the display still holds
    // the frame handed on before it.
    m_base = m_state;
    if (m_display && m_display->m_reader == m_reader)
        m_display->m_reader = nullptr;
    m_display = &display;
    m_reader = &reader;
    display.m_reader = &reader;
    m_state = State::Zoomed;
}

void FrameHandover::stamp()
{
    m_state = State::Stamped;
}

void FrameHandover::handOver()
{
    m_state = State::HandedOn;
}

void FrameHandover::takeBack()
{
    // The link is cleared only while it names this buffer, so another reader's link stays. Only
    // the bookkeeping is reset here; pixels must be fetched beforehand.
    if (m_display && m_display->m_reader == m_reader)
        m_display->m_reader = nullptr;
    m_display = nullptr;
    m_reader = nullptr;
    m_state = State::Own;
    m_base = State::Own;
}

void FrameHandover::displayGone(const Surface& display)
{
    // Its pixels can no longer be read: what is pending from it is dropped.
    if (&display != m_display)
        return;
    m_display = nullptr;
    m_reader = nullptr;
    m_state = State::Own;
    m_base = State::Own;
}

// ------------------------------------------------------------ DeferredBuffer

DeferredBuffer::DeferredBuffer(int widthTwips, int heightTwips)
{
    setSize(widthTwips, heightTwips);
}

DeferredBuffer::~DeferredBuffer()
{
    // This comes before takeBack(), which forgets the display; a queue must drop its frames for
    // m_pass before the pass is destroyed.
    if (Surface* display = m_handover.display())
        display->passGoing(m_pass);
    m_handover.takeBack();
}

void DeferredBuffer::setSize(int widthTwips, int heightTwips)
{
    if (widthTwips == m_width && heightTwips == m_height)
        return;
    m_width = widthTwips;
    m_height = heightTwips;
    // A real change of size drops pending copies undrawn, while setting the same size again leaves
    // them pending.
    m_handover.takeBack();
    m_pass.releaseBuffer();
}

PixelView DeferredBuffer::ownPicture()
{
    return m_pass.buffer(std::max(0, px(m_width)), std::max(0, px(m_height)));
}

PixelView DeferredBuffer::hdc()
{
    takeBack();
    return ownPicture();
}

bool DeferredBuffer::keepStretch(int x, int y, int width, int height, Surface& source, int sourceX, int sourceY,
                                 int sourceWidth, int sourceHeight, std::uint32_t rop)
{
    if (rop != SRCCOPY || &source == this || source.deferredBuffer() || m_handover.waiting())
        return false;
    // The last frame is fetched while the old display is still on record; zoom() below replaces
    // it.
    if (m_handover.state() == FrameHandover::State::HandedOn && &source != m_handover.display())
        takeBack();
    // A surface has room for one reader, so a second buffer has its stretch drawn at once.
    if (source.reader() && source.reader() != this)
        return false; // another buffer's copies read it
    m_frame = PendingFrame{};
    m_frame.bufferWidth = std::max(0, px(m_width));
    m_frame.bufferHeight = std::max(0, px(m_height));
    m_frame.zoom = {x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight};
    m_handover.zoom(source, *this);
    return true;
}

bool DeferredBuffer::keepCopy(int x, int y, int width, int height, Surface& source, int sourceX, int sourceY,
                              std::uint32_t rop)
{
    // Only the first copy after a zoom is kept. A second finds the state Stamped, is refused, and
    // is drawn through hdc() after the pending two.
    if (rop != SRCCOPY || m_handover.state() != FrameHandover::State::Zoomed || &source == this ||
        &source == m_handover.display() || source.deferredBuffer())
        return false;
    m_frame.stamped = true;
    m_frame.stamp = {x, y, width, height, sourceX, sourceY};
    // This is a view, not a copy of the pixels: they are read when the frame runs or is taken
    // back, and must stay in place until then.
    m_frame.motif = source.hdc();
    m_handover.stamp();
    return true;
}

bool DeferredBuffer::handOver(Surface& destination, int x, int y, int width, int height, int sourceX, int sourceY,
                              std::uint32_t rop)
{
    if (rop != SRCCOPY || !m_handover.waiting() || &destination != m_handover.display())
        return false;
    m_frame.present = {x, y, width, height, sourceX, sourceY};
    // Saved apart from m_frame, which the next keepStretch() clears while takeBack() may still
    // need this rectangle.
    m_lastHandOver = m_frame.present;
    m_handover.handOver();
    destination.takeFrame(m_frame, m_pass);
    return true;
}

void DeferredBuffer::takeBack()
{
    if (m_handover.state() == FrameHandover::State::Own)
        return;
    // Not hdc(), which would call takeBack() again without end.
    const PixelView own = ownPicture();
    Surface* display = m_handover.display();
    // The frame handed on: the display holds it, unless the pass ran it
    // through this very buffer (the three copies).
    if (m_handover.displayHoldsLast() && display && m_pass.lastWay() == FramePass::Way::InPlace) {
        // The present is run backwards: one that went from (0, 0) in the buffer to (8, 8) on the
        // display is read at (8, 8) and written to (0, 0).
        const PendingFrame::Copy& p = m_lastHandOver;
        BitBlt(own, p.sourceX, p.sourceY, p.width, p.height, display->hdc(), p.x, p.y, SRCCOPY);
    }
    // The zoom goes over the fetched frame and the stamp over the zoom, in the order they were
    // asked for.
    if (m_handover.waiting() && display) {
        const PendingFrame::Stretch& z = m_frame.zoom;
        StretchBlt(own, z.x, z.y, z.width, z.height, display->hdc(), z.sourceX, z.sourceY, z.sourceWidth,
                   z.sourceHeight, SRCCOPY);
        if (m_handover.state() == FrameHandover::State::Stamped) {
            const PendingFrame::Copy& s = m_frame.stamp;
            BitBlt(own, s.x, s.y, s.width, s.height, m_frame.motif, s.sourceX, s.sourceY, SRCCOPY);
        }
    }
    // Last, since the steps above still read the state and the display.
    m_handover.takeBack();
}

} // namespace platform
