// The display: the one component that shows the effect's frames. It owns the
// frames waiting (FrameQueue), the back-end that shows them (backends.h), the
// pacer of its presents (present_pacer.h) and what it has learnt of its
// window. The display's picture control (PictureBox) hands its frames on to
// it and draws nothing itself.
#pragma once

#include "platform/core/frame_pass.h"
#include "platform/display/backends.h"
#include "platform/display/present_pacer.h"

#include <QImage>
#include <QRect>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class QPainter;
class QWidget;

namespace platform {

// The display presents at the pace PresentPacer keeps: on Wayland once a
// frame callback (its own subsurface's, or the window's), on X11 on a grid of
// the screen's refresh period, and within 100 ms even where the window
// system says nothing. Each present is one commit of the display alone (a
// buffer of its own, or a paint of its widget alone), and carries the ticks
// due by its target: just before it, the ticks that fall due by then are run
// (beforePresent). The frames handed to it since the last present
// (takeFrame) wait in a queue and are carried out together, in one pass, by
// the present that shows them, or before anything reads the display's pixels
// (hdc, snapshot); a Cls or a new size drops them, since it covers what they
// would draw.
//
// The back-end is the table's choice (chooseBackend) once the window is
// shown: a surface of its own where the window system offers one, else Qt's
// paint, which draws on the window's pixels where a paint reaches them one
// to one and on a picture of its own elsewhere (chooseWay, at each paint).
// Before the window is shown, and whenever a back-end fails, the frames are
// carried out on a picture of its own.
//
// While the window is minimised, frames are not drawn. While it is wholly
// covered by other windows (X11), frames are kept but neither carried out
// nor presented; when more come than the queue holds, the display starts
// afresh, cleared, from the frames it still holds, which is what one pass
// can carry out exactly. Shown again, it carries them out in one pass.
class Display final : private PacedDisplay {
public:
    // widget is the display's own (its picture control's); border the frame
    // Qt's painter paints around the picture, in pixels.
    Display(QWidget& widget, int border);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The inner size in pixels: a new picture filled with back.
    void resize(QSize size, std::uint32_t back);
    // The display's place in its window changed.
    void placed();
    void setBack(std::uint32_t back);
    void setVisible(bool visible) { m_visible = visible; }
    // Fills the display with back (a Cls); the frames waiting are dropped.
    void clear(std::uint32_t back);

    PixelView hdc();
    // Its own picture, where the back-end keeps one; else null.
    const QImage& picture() const { return m_backend->picture(); }
    void takeFrame(const PendingFrame& frame, FramePass& pass);
    void passGoing(const FramePass& pass);
    // Something was drawn on it: a present is asked for.
    void drawn();
    // A paint of its widget by Qt.
    void paint(QPainter& painter, const QRect& area);
    QImage snapshot();

    DisplayWay way() const { return m_backend->way(); }
    // The table's row in use; null before the window was first shown.
    const BackendRow* row() const { return m_row; }
    bool covered() const { return m_pacer.covered(); }
    void setBeforePresent(PresentPacer::BeforePresent beforePresent)
    {
        m_pacer.setBeforePresent(std::move(beforePresent));
    }
    // Presents come at least interval apart (a hack's -delay). Then the
    // display never draws on the window's pixels: there only a paint can
    // carry the frames out, and a full queue would be shown out of turn.
    void setLeastInterval(std::chrono::nanoseconds interval)
    {
        m_pacer.setLeastInterval(interval);
        m_keptApart = interval.count() > 0;
    }
    std::uint64_t presents() const { return m_presents; }

    // Who watches the presents from outside (a benchmark): told at each
    // present, at each word of the display's own surface that the next may
    // go (a frame callback), and when the window system says a present
    // reached the screen (wp_presentation), with its time on the steady
    // clock.
    struct PresentWatch {
        std::function<void()> presented;
        std::function<void()> frameDue;
        std::function<void(std::int64_t at)> shown;
    };
    void setPresentWatch(PresentWatch watch) { m_watch = std::move(watch); }

    // What is drawn over the display and what reads it at each paint (see
    // PictureBox::setPaintHooks). While either is set, the rows of a surface
    // of its own are passed over: the display is shown through Qt's paint.
    struct PaintHooks {
        std::function<void(const PixelView& windowPixels)> before;
        std::function<void(QPainter& painter, const PixelView& shown)> after;
    };
    void setPaintHooks(PaintHooks hooks);

private:
    bool shownWindow() const;
    // Drops the frames waiting and has the display cleared before the next
    // frames are carried out.
    void restartWaiting();
    // Draws in way from now on: a picture of its own starts filled with the
    // back colour, and the frames waiting are carried out on it.
    void switchTo(DisplayWay way);
    // Takes the table's choice for the window as it is now.
    void choose();
    // The rows not to be chosen now: those that failed here, and while paint
    // hooks are set those of a surface of its own.
    std::uint32_t rowsLeftOut() const;
    // The new back-end starts from what the display shows: the old one's
    // pixels, else shown (the window's, read by a paint), else back.
    void takeBackend(std::unique_ptr<DisplayBackend> backend, const QImage& shown);
    BackendStart start();
    void backendLost();
    QRect placeInWindow() const;

    // PacedDisplay
    bool hasFreshFrames() const override { return m_fresh; }
    void paintPresent() override;
    bool canBeSeen() const override;
    void runAhead() override;
    void uncovered() override { drawn(); }
    bool askFrame() override;

    QWidget& m_widget;
    int m_border;
    bool m_visible = true;
    std::uint32_t m_back = 0;
    QSize m_size;
    PresentPacer m_pacer;
    // The frames handed on since the last present, carried out together at
    // the next, or when the pixels are read; a full queue is carried out
    // then and there, by a present, or restarted where nothing can be shown.
    FrameQueue m_waiting;
    std::uint64_t m_presents = 0;
    PresentWatch m_watch;
    PaintHooks m_paintHooks;
    // A paint of its widget is reading the window's pixels (choose).
    bool m_reading = false;
    // The rows left out when the row in use was chosen.
    std::uint32_t m_chosenLeftOut = 0;
    // A least interval holds the presents apart (setLeastInterval).
    bool m_keptApart = false;
    bool m_fresh = false; // drawn on since the last present
    // Learnt at a paint: a window that clears its pixels is drawn on no more.
    WindowKeeps m_windowKeeps = WindowKeeps::Unknown;
    // What the window system offers, asked once the window is shown.
    bool m_asked = false;
    DisplaySituation m_situation;
    const BackendRow* m_row = nullptr;
    // Rows that failed here: not chosen again.
    std::uint32_t m_failedRows = 0;
    // The back-end in use; declared last, so that a worker of its own is
    // gone before anything it reads.
    std::unique_ptr<DisplayBackend> m_backend;
};

} // namespace platform
