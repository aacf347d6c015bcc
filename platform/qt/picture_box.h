// The picture control: a surface of the window, and the display that shows
// the effect's frames. Positions and sizes are in twips, 15 to a pixel;
// colours are written 0x00BBGGRR.
#pragma once

#include "platform/core/frame_pass.h"
#include "platform/core/surface.h"
#include "platform/qt/display_way.h"
#include "platform/qt/present_pacer.h"

#include <QImage>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class QPainter;
class QWidget;

namespace platform {

enum class Border { None, Default }; // the default frame is 2 px on every side
enum class AutoSize { Off, On };      // take the size of the picture put in, plus the frame

// A picture surface: a child widget of the window whose pixels the block
// copies draw on, in logical pixels. Hidden surfaces (the motif slots) never
// paint.
//
// The visible display presents at the window's update requests, at the pace
// PresentPacer keeps: on Wayland once a frame callback, on X11 on a grid of
// the screen's refresh period, and within 100 ms even where no update
// request comes back. Each present is one paint of the display alone, and
// carries the ticks due by its target: just before it, the ticks that fall
// due by then are run (beforePresent). The frames handed to it since the
// last present (takeFrame) wait in a queue and are carried out together, in
// one pass, by the paint that shows them, or before anything reads the
// display's pixels (hdc, snapshot); a Cls or a new size drops them, since it
// covers what they would draw. The way it draws in (DisplayWay: on the
// window's pixels, or on a picture of its own) is chosen at each paint by
// chooseWay, and each way is a unit of its own (display_on_window.h,
// display_on_picture.h).
//
// While the window is minimised, frames are not drawn. While it is wholly
// covered by other windows (X11), frames are kept but neither carried out
// nor presented; when more come than the queue holds, the display starts
// afresh, cleared, from the frames it still holds, which is what one pass
// can carry out exactly. Shown again, it carries them out in one pass.
class PictureBox final : public Surface, private PacedDisplay {
public:
    PictureBox(QWidget* parent, Border border, AutoSize autoSize, Retention retention = Retention::Retained);
    ~PictureBox() override;
    PictureBox(const PictureBox&) = delete;
    PictureBox& operator=(const PictureBox&) = delete;

    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    void setLeft(int twips) { m_left = twips; place(); }
    void setTop(int twips) { m_top = twips; place(); }
    // A new size gives a new picture filled with the back colour; setting the
    // size it already has keeps the picture. An auto-size surface keeps the
    // picture put into it. Negative sizes are taken as 0.
    void setWidth(int twips) { resize(twips, m_height); }
    void setHeight(int twips) { resize(m_width, twips); }

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    void setBackColor(std::uint32_t colour);

    // Fills the surface with the back colour.
    void Cls();

    // Puts a picture in (converted to the surface format); an auto-size
    // surface takes its size plus the frame. The surface draws on it.
    void setPicture(const QImage& picture);
    // The surface's own picture; null for a display drawing on the window.
    const QImage& picture() const { return m_drawing->picture(); }

    // The pixels a block copy onto the surface draws on: its own picture,
    // with the frames waiting carried out first. Empty while the display
    // draws on the window (DisplayWay::OnWindow), whose pixels exist only
    // inside a paint: a copy onto it draws nothing there, and the display's
    // pixels are read through snapshot(). Frames reach it through takeFrame.
    PixelView hdc() override;
    void drawn() override;
    void takeFrame(const PendingFrame& frame, FramePass& pass) override;
    // The buffer whose pass the frames go through is going: the worker is
    // waited for and the frames waiting of that pass are dropped.
    void passGoing(const FramePass& pass) override;

    // What the surface shows now, at its size in pixels (for a display on
    // the window, the part the window has; null while that is not shown).
    QImage snapshot();

    // The way the display draws in now.
    DisplayWay way() const { return m_drawing->way(); }
    bool drawsOnWindow() const { return way() == DisplayWay::OnWindow; }
    // Whether other windows wholly cover the display's window.
    bool covered() const;

    // Called just before a present with how far ahead of now its target
    // lies (0 when it is late): the ticks due by then are run then, so that
    // the present carries them.
    using BeforePresent = PresentPacer::BeforePresent;
    void setBeforePresent(BeforePresent beforePresent);
    // Presents come at least this far apart; 0 lets the screen alone set
    // the pace.
    void setLeastPresentInterval(std::chrono::nanoseconds interval);
    // How many times the display has presented.
    std::uint64_t presents() const { return m_presents; }

    QWidget* widget() const;

private:
    class Widget;
    bool isDisplay() const { return m_retention == Retention::NotRetained; }
    // The picture's size in pixels: the outer size less the frame.
    QSize innerSize() const;
    int borderPixels() const;
    void resize(int widthTwips, int heightTwips);
    void resizePicture();
    // Drops the frames waiting and has the display cleared before the next
    // frames are carried out.
    void restartWaiting();
    void place();
    // Paints the surface into its part of the window.
    void paint(QPainter& painter, const QRect& area);
    // Draws in way from now on: a picture of its own starts filled with
    // the back colour, and the frames waiting are carried out on it.
    void switchTo(DisplayWay way);

    // PacedDisplay
    bool hasFreshFrames() const override { return m_fresh; }
    void paintPresent() override;
    bool canBeSeen() const override;
    void runAhead() override;
    void uncovered() override { drawn(); }

    std::unique_ptr<Widget> m_widget;
    std::unique_ptr<PresentPacer> m_pacer; // the display's only
    Border m_border;
    AutoSize m_autoSize;
    Retention m_retention;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_visible = true;
    std::uint32_t m_backPixel = 0;

    // The frames handed on since the last present, carried out together at
    // the next, or when the pixels are read; a full queue is carried out
    // then and there, by a present, or restarted where nothing can be shown.
    FrameQueue m_waiting;
    std::uint64_t m_presents = 0;
    bool m_fresh = false; // drawn on since the last present
    // Learnt at a paint: a window that clears its pixels is drawn on no more.
    WindowKeeps m_windowKeeps = WindowKeeps::Unknown;
    // The way it draws in; declared last, so that a worker of its own is
    // gone before anything it reads.
    std::unique_ptr<DisplayDrawing> m_drawing;
};

} // namespace platform
