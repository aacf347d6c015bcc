// The display's back-ends: the ways it shows its frames, one unit each behind
// DisplayBackend, listed in one table (backends.h).
#pragma once

#include "platform/core/frame_pass.h"
#include "platform/core/pixels.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>

class QPainter;
class QWindow;
class QWidget;

namespace platform {

// Whether the window system repaints a surface from a picture of its own
// (retained) or the surface is the kind that shows what is drawn until the
// window system repaints it (the display).
enum class Retention { Retained, NotRetained };

enum class DisplayWay {
    // Frames are carried out on a picture of its own, which each paint
    // shows: before the first paint, on scaled screens, on Wayland (whose
    // buffers are cleared before each paint), and for every surface that is
    // not the display.
    OwnPicture,
    // Frames are carried out in place on the window's pixels, inside the
    // paint that shows them: where those are one to one with ours and kept
    // between paints (X11 at a scale of 1). No picture is kept.
    OnWindow,
    // Frames are composed straight into buffers of its own on a Wayland
    // subsurface of the window, one of two or three that the compositor is
    // not showing, from the one last shown (wayland_buffers.h).
    WaylandBuffers,
    // Frames are composed into pixmaps of its own, presented to a child
    // window of its own with the X11 Present extension.
    X11Present,
};

// What one paint of a surface reaches of the window's pixels.
struct WindowPixels {
    // The painter writes into an image (the window's on Qt's raster
    // engine); false for a paint elsewhere, such as a grab into a pixmap.
    bool image = false;
    // The surface's part of that image, in device pixels and clipped to it,
    // where we can write its words as our 0xFFRRGGBB pixels; else empty.
    bool reached = false;
    PixelView view;
    // A device pixel is a logical pixel.
    bool oneToOne = false;
    // The surface's widget, in logical pixels.
    QSize size;
};

// What the painter reaches of the window's pixels for widget; a retained
// surface never draws on them.
WindowPixels windowPixels(QPainter& painter, const QWidget& widget, Retention retention);

// Whether the window can take the display's frames on its own pixels.
enum class WindowKeeps { Unknown, No };

// The way a paint of the display draws in, where it shows its frames through
// Qt's paint (OwnPicture or OnWindow): on the window where its pixels are
// reached one to one, it has not been seen to clear them and windowAllowed;
// the way it draws in now (current) where the paint is not on an image at
// all (a grab into a pixmap); else on a picture of its own. A retained
// surface always draws on its picture.
DisplayWay chooseWay(DisplayWay current, Retention retention, const WindowPixels& pixels, WindowKeeps keeps,
                     bool windowAllowed = true);

// What a back-end with a surface of its own tells the display: its surface
// may take the next frame (a frame callback, a present's completion), and
// when a frame really reached the screen, where the window system says.
struct BackendEvents {
    // The present asked for with askFrame() may go now.
    std::function<void()> frameDue;
    // A present reached the screen at `at` (steady clock, nanoseconds), and
    // the screen refreshes every period nanoseconds (0: not told).
    std::function<void(std::int64_t at, std::int64_t period)> presented;
    // The surface is gone for good (the window system took it away or
    // failed): the display goes back to Qt's paint.
    std::function<void()> lost;
    // The surface is shown again after the window system withheld it
    // (withheld()): the display presents again.
    std::function<void()> shownAgain;
};

// One back-end: where the frames waiting are carried out, and how a present
// shows them. back is the 0xFFRRGGBB pixel of the back colour.
//
// Two kinds. A back-end shown through Qt's paint (OwnPicture, OnWindow)
// shows the frames in paint(), which the display's present calls through a
// repaint of its widget alone. A back-end with a surface of its own
// (ownSurface()) presents in present(): the frames waiting composed into a
// free buffer of its own from the one last shown, and that buffer committed,
// with no paint of Qt's at all; askFrame() asks its window system to say
// (BackendEvents::frameDue) when the next present may go.
class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual DisplayWay way() const = 0;

    void setBack(std::uint32_t back) { m_back = back; }

    // The pixels block copies onto the surface draw on, with the frames
    // waiting carried out first. The picture's for OwnPicture; empty for
    // OnWindow, whose pixels exist only inside a paint: a copy onto it draws
    // nothing, and only a present (takeFrame, Cls) reaches the window. A way
    // with no pixels of its own outside a paint keeps the defaults here.
    virtual PixelView hdc(FrameQueue& waiting) { (void)waiting; return {}; }
    // Carries out the frames waiting now; false where only a paint can.
    virtual bool carryOut(FrameQueue& waiting) { (void)waiting; return false; }
    // Whether a paint in this way, when the next paint is to draw in
    // another, still shows what the other starts from (a picture's paint
    // puts the picture on the window's pixels, where the window's way takes
    // over); else the other takes over before the paint.
    virtual bool paintsBeforeLeaving() const = 0;
    // The picture of its own; null where there is none.
    virtual const QImage& picture() const { return m_noPicture; }
    // A new inner size in pixels, filled with back.
    virtual void resize(QSize size, std::uint32_t back) = 0;
    // Filled with back (a Cls): now, or before the next frames are carried
    // out, as clearFirst.
    virtual void clear(std::uint32_t back) = 0;
    // Cleared to back before the frames waiting from now are carried out.
    virtual void clearFirst() = 0;
    // Shows the frames waiting in this paint. False where the window was seen
    // not to keep its pixels: the display is to go back to a picture of its
    // own, and this paint shows back.
    virtual bool paint(QPainter& painter, const QRect& area, const WindowPixels& pixels, FrameQueue& waiting,
                       std::uint32_t back) = 0;
    // What the surface shows now, at its size in pixels; widget is the
    // display's, which this may repaint to read the window's pixels.
    virtual QImage snapshot(QWidget& widget, FrameQueue& waiting) = 0;
    // Waits for any worker to be done with the pixels.
    virtual void settle() {}
    // Carries out the frames waiting ahead of the next present, off the
    // window's thread where the way can.
    virtual void runAhead(FrameQueue& waiting) { (void)waiting; }

    // A surface of its own, shown by present() rather than by Qt's paint.
    virtual bool ownSurface() const { return false; }
    // The display's place in its window, in logical pixels (a surface of its
    // own is moved there; a resize of it comes with resize()).
    virtual void place(const QRect& inWindow) { (void)inWindow; }
    // Presents the frames waiting: composed into a free buffer from the one
    // last shown, committed once. False where it could not (no free buffer
    // yet): the frames keep waiting.
    virtual bool present(FrameQueue& waiting) { (void)waiting; return false; }
    // Asks for BackendEvents::frameDue once the surface can take the next
    // present; false where the back-end does not pace itself.
    virtual bool askFrame() { return false; }
    // The window system shows none of the surface's presents now (a
    // minimised or hidden window whose compositor withholds the frame
    // callbacks): the display draws nothing until shownAgain.
    virtual bool withheld() const { return false; }

protected:
    std::uint32_t m_back = 0;

private:
    QImage m_noPicture;
};

// What a back-end is made for: the display's widget, its inner size in
// pixels, the back colour, the frame's width in pixels where Qt's painter
// paints it, and whom it tells what its surface hears.
struct BackendStart {
    QWidget* widget = nullptr;
    QSize size;
    std::uint32_t back = 0;
    int border = 0;
    BackendEvents events;
};

// The unit of a way shown through Qt's paint: on the window's pixels
// (OnWindow), which start as the window shows them, or a picture of its own
// (any other way) at size in pixels, filled with back, which paints a frame
// of border pixels where Qt's painter paints it.
std::unique_ptr<DisplayBackend> makeQtPaint(DisplayWay way, QSize size, std::uint32_t back, int border);

} // namespace platform
