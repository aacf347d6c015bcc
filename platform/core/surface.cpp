#include "surface.h"

#include <algorithm>

namespace platform {

// A copy onto a surface first lets a buffer whose pending copies read it
// carry them out; a PendingBuffer keeps the copies into it that it can and
// hands its frame on at the copy from it onto the surface its zoom read.

bool BitBlt(Surface& destination, int x, int y, int width, int height,
            Surface& source, int sourceX, int sourceY, std::uint32_t rop)
{
    bool ok = true;
    PendingBuffer* from = source.pendingBuffer();
    if (!from || !from->handOn(destination, x, y, width, height, sourceX, sourceY, rop)) {
        destination.beforeDrawing();
        PendingBuffer* into = destination.pendingBuffer();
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
    PendingBuffer* into = destination.pendingBuffer();
    if (!into || !into->keepStretch(x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, rop))
        ok = StretchBlt(destination.hdc(), x, y, width, height, source.hdc(), sourceX, sourceY, sourceWidth,
                        sourceHeight, rop);
    destination.drawn();
    return ok;
}

Surface::~Surface()
{
    if (m_reader)
        m_reader->forget(*this);
}

void Surface::presentFrame(const PendingFrame& frame, FramePass& pass)
{
    pass.run(frame, hdc());
}

void Surface::beforeDrawing()
{
    if (m_reader && (m_reader->m_state == PendingBuffer::State::Zoomed ||
                     m_reader->m_state == PendingBuffer::State::Stamped))
        m_reader->materialise();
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
    const int w = std::max(0, px(widthTwips - 2 * m_frame));
    const int h = std::max(0, px(heightTwips - 2 * m_frame));
    m_pixels.assign(std::size_t(w) * std::size_t(h), 0u);
    m_view = {m_pixels.data(), w, h, w};
}

PixelView MemorySurface::hdc()
{
    return m_view;
}

// ------------------------------------------------------------ QueuedDisplay

PixelView QueuedDisplay::hdc()
{
    present();
    return m_pixels.hdc();
}

void QueuedDisplay::presentFrame(const PendingFrame& frame, FramePass& pass)
{
    if (m_kept.push(frame, pass))
        return;
    present();
    m_kept.push(frame, pass);
}

void QueuedDisplay::passGoing(const FramePass& pass)
{
    m_kept.forgetPass(pass);
}

void QueuedDisplay::present()
{
    m_kept.runOn(m_pixels.hdc());
}

// ------------------------------------------------------------ PendingBuffer

PendingBuffer::PendingBuffer(int widthTwips, int heightTwips)
{
    setSize(widthTwips, heightTwips);
}

PendingBuffer::~PendingBuffer()
{
    if (m_source)
        m_source->passGoing(m_pass);
    readFrom(nullptr);
}

void PendingBuffer::setSize(int widthTwips, int heightTwips)
{
    if (widthTwips == m_width && heightTwips == m_height)
        return;
    m_width = widthTwips;
    m_height = heightTwips;
    readFrom(nullptr);
    m_state = State::Own;
    m_pass.releaseBuffer();
}

PixelView PendingBuffer::ownPicture()
{
    return m_pass.buffer(std::max(0, px(m_width)), std::max(0, px(m_height)));
}

PixelView PendingBuffer::hdc()
{
    materialise();
    return ownPicture();
}

void PendingBuffer::readFrom(Surface* source)
{
    if (m_source && m_source->m_reader == this)
        m_source->m_reader = nullptr;
    m_source = source;
    if (source)
        source->m_reader = this;
}

void PendingBuffer::forget(Surface& source)
{
    // Its pixels can no longer be read: what is pending from it is dropped.
    if (&source == m_source) {
        m_source = nullptr;
        m_state = State::Own;
    }
}

bool PendingBuffer::keepStretch(int x, int y, int width, int height, Surface& source, int sourceX, int sourceY,
                                int sourceWidth, int sourceHeight, std::uint32_t rop)
{
    if (rop != SRCCOPY || &source == this || source.pendingBuffer() || m_state == State::Zoomed ||
        m_state == State::Stamped)
        return false;
    if (m_state == State::HandedOn && &source != m_source)
        materialise();
    if (source.m_reader && source.m_reader != this)
        return false; // another buffer's copies read it
    m_base = m_state;
    m_frame = PendingFrame{};
    m_frame.bufferWidth = std::max(0, px(m_width));
    m_frame.bufferHeight = std::max(0, px(m_height));
    m_frame.zoom = {x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight};
    readFrom(&source);
    m_state = State::Zoomed;
    return true;
}

bool PendingBuffer::keepCopy(int x, int y, int width, int height, Surface& source, int sourceX, int sourceY,
                             std::uint32_t rop)
{
    if (rop != SRCCOPY || m_state != State::Zoomed || &source == this || &source == m_source ||
        source.pendingBuffer())
        return false;
    m_frame.stamped = true;
    m_frame.stamp = {x, y, width, height, sourceX, sourceY};
    m_frame.motif = source.hdc();
    m_state = State::Stamped;
    return true;
}

bool PendingBuffer::handOn(Surface& destination, int x, int y, int width, int height, int sourceX, int sourceY,
                           std::uint32_t rop)
{
    if (rop != SRCCOPY || (m_state != State::Zoomed && m_state != State::Stamped) || &destination != m_source)
        return false;
    m_frame.present = {x, y, width, height, sourceX, sourceY};
    m_handedPresent = m_frame.present;
    m_state = State::HandedOn;
    destination.presentFrame(m_frame, m_pass);
    return true;
}

void PendingBuffer::materialise()
{
    if (m_state == State::Own)
        return;
    const PixelView own = ownPicture();
    const bool pending = m_state == State::Zoomed || m_state == State::Stamped;
    // The frame handed on: the display shows it, unless the pass ran it
    // through this very buffer.
    if ((pending ? m_base : m_state) == State::HandedOn && m_source &&
        m_pass.lastWay() == FramePass::Way::InPlace) {
        const PendingFrame::Copy& p = m_handedPresent;
        BitBlt(own, p.sourceX, p.sourceY, p.width, p.height, m_source->hdc(), p.x, p.y, SRCCOPY);
    }
    if (pending && m_source) {
        const PendingFrame::Stretch& z = m_frame.zoom;
        StretchBlt(own, z.x, z.y, z.width, z.height, m_source->hdc(), z.sourceX, z.sourceY, z.sourceWidth,
                   z.sourceHeight, SRCCOPY);
        if (m_state == State::Stamped) {
            const PendingFrame::Copy& s = m_frame.stamp;
            BitBlt(own, s.x, s.y, s.width, s.height, m_frame.motif, s.sourceX, s.sourceY, SRCCOPY);
        }
    }
    m_state = State::Own;
    readFrom(nullptr);
}

} // namespace platform
