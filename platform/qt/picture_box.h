// The picture control: a surface of the window, and the display that shows
// the effect's frames. Positions and sizes are in twips, 15 to a pixel;
// colours are written 0x00BBGGRR.
#pragma once

#include "platform/core/frame_pass.h"
#include "platform/core/surface.h"
#include "platform/display/display.h"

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
// paint; they keep a picture of their own, which a paint shows inside the
// frame.
//
// The display (Retention::NotRetained) is this control too, for the slots'
// code and the window's (Picture2); it draws nothing itself and hands its
// frames, its pixels and its paints on to the display (platform/display),
// which owns the frames waiting, the way they are shown and the pace.
class PictureBox final : public Surface {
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
    const QImage& picture() const;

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

    // The way the display draws in now (a surface that is no display: on
    // its own picture).
    DisplayWay way() const { return m_display ? m_display->way() : DisplayWay::OwnPicture; }
    // The display's back-end row in the table; null before it was shown, and
    // for a surface that is no display.
    const BackendRow* backend() const { return m_display ? m_display->row() : nullptr; }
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
    std::uint64_t presents() const { return m_display ? m_display->presents() : 0; }

    // The display's presents watched from outside (a benchmark).
    void setPresentWatch(Display::PresentWatch watch)
    {
        if (m_display)
            m_display->setPresentWatch(std::move(watch));
    }

    // Called at each paint of the display, for what is drawn over it (a
    // mark) and what reads what it shows (a recording). after comes at the
    // end of a paint that showed the display's pixels, with the painter and
    // those pixels (logical, the display's size; valid during the call
    // only): what it paints shows over them until the next paint. Where the
    // display draws on the window's pixels (DisplayWay::OnWindow) that
    // paints into the display's own pixels too, and before, at the start of
    // the next paint, is handed them, to put back what lay under it before
    // anything reads them (the frames, a snapshot); elsewhere it is handed
    // an empty view. While hooks are set, the display is shown through Qt's
    // paint, whose painter they draw with.
    using PaintHooks = Display::PaintHooks;
    void setPaintHooks(PaintHooks hooks)
    {
        if (m_display)
            m_display->setPaintHooks(std::move(hooks));
    }

    QWidget* widget() const;

private:
    class Widget;
    bool isDisplay() const { return m_retention == Retention::NotRetained; }
    // The picture's size in pixels: the outer size less the frame.
    QSize innerSize() const;
    int borderPixels() const;
    void resize(int widthTwips, int heightTwips);
    void resizePicture();
    void place();
    // Paints the surface into its part of the window.
    void paint(QPainter& painter, const QRect& area);

    std::unique_ptr<Widget> m_widget;
    Border m_border;
    AutoSize m_autoSize;
    Retention m_retention;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_visible = true;
    std::uint32_t m_backPixel = 0;
    // A surface's own picture, which block copies draw on; a display's
    // (m_display) is the display's.
    QImage m_picture;
    std::unique_ptr<Display> m_display;
};

} // namespace platform
