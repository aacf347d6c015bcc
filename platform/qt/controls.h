// The window system's controls, on Qt Widgets: picture surfaces, text labels,
// the timer and the open-file dialog. Positions and sizes are in twips, 15 to
// a pixel; colours are written 0x00BBGGRR.
#pragma once

#include "platform/core/ahead_pass.h"
#include "platform/core/frame_pass.h"
#include "platform/core/surface.h"
#include "platform/core/tick_schedule.h"

#include <QAccessible>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <functional>
#include <memory>

class QFileDialog;
class QPainter;
class QWidget;

namespace platform {

enum class Border { None, Default }; // the default frame is 2 px on every side
enum class AutoSize { Off, On };      // take the size of the picture put in, plus the frame

// Whether the window system repaints a surface from a picture of its own
// (retained) or the surface is the kind that shows what is drawn until the
// window system repaints it (the display).
enum class Retention { Retained, NotRetained };

// A picture surface: a child widget of the window whose pixels the block
// copies draw on, in logical pixels. Hidden surfaces (the motif slots) never
// paint.
//
// The visible display presents at the window's update requests, at the pace
// the window system sets: on Wayland once a frame callback, on X11 on a grid
// of the screen's refresh period (PresentSchedule), and within 100 ms even
// where no update request comes back. Each present is one paint of the
// display alone, and carries the ticks due by its target: just before it,
// the ticks that fall due by then are run (beforePresent). The frames handed
// to it since the last present (presentFrame) wait in a queue and are
// carried out together, in one pass, by the paint that shows them, or
// before anything reads the display's pixels (hdc, snapshot); a Cls or a new
// size drops them, since it covers what they would draw. It draws in one of
// two ways:
//
//   on the window   where the window's pixels are one to one with ours and
//                   are kept between paints (X11 at a scale of 1): it keeps
//                   no picture, and the frames are carried out in place on
//                   the window's pixels inside the paint that shows them;
//   on a picture    everywhere else (before the first paint, scaled screens,
//                   Wayland, whose buffers are cleared before each paint):
//                   frames are carried out on its own picture, which each
//                   paint shows, on a scaled screen in blocks of device
//                   pixels, nearest neighbour, never blurred. Where the
//                   window system paces the presents (Wayland), right after
//                   each present the ticks due by the next expected one are
//                   run and their frames carried out on a worker thread
//                   (AheadPass), so that the next present only shows the
//                   finished picture.
//
// While the window is minimised, frames are not drawn. While it is wholly
// covered by other windows (X11), frames are kept but neither carried out
// nor presented; when more come than the queue holds, the display starts
// afresh, cleared, from the frames it still holds, which is what one pass
// can carry out exactly. Shown again, it carries them out in one pass.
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
    void setLeft(int twips);
    void setTop(int twips);
    // A new size gives a new picture filled with the back colour; setting the
    // size it already has keeps the picture. An auto-size surface keeps the
    // picture put into it. Negative sizes are taken as 0.
    void setWidth(int twips);
    void setHeight(int twips);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    void setBackColor(std::uint32_t colour);

    // Fills the surface with the back colour.
    void Cls();

    // Puts a picture in (converted to the surface format); an auto-size
    // surface takes its size plus the frame.
    void setPicture(const QImage& picture);
    // The surface's own picture; null for a display drawing on the window.
    const QImage& picture() const { return m_picture; }

    // The picture to draw on; empty for a display drawing on the window,
    // which takes its frames through presentFrame.
    PixelView hdc() override;
    void drawn() override;
    void presentFrame(const PendingFrame& frame, FramePass& pass) override;
    // The buffer whose pass the frames go through is going: the worker is
    // waited for and the frames kept of that pass are dropped.
    void passGoing(const FramePass& pass) override;

    // What the surface shows now, at its size in pixels (for a display on
    // the window, the part the window has).
    QImage snapshot();

    // Whether the display draws on the window's own pixels now.
    bool drawsOnWindow() const { return m_onWindow; }
    // Whether other windows wholly cover the display's window.
    bool covered() const;

    // Called just before a present with how far ahead of now its target
    // lies (0 when it is late): the ticks due by then are run then, so that
    // the present carries them.
    using BeforePresent = std::function<void(std::chrono::nanoseconds ahead)>;
    void setBeforePresent(BeforePresent beforePresent);
    // Presents come at least this far apart; 0 lets the screen alone set
    // the pace.
    void setLeastPresentInterval(std::chrono::nanoseconds interval);
    // How many times the display has presented.
    std::uint64_t presents() const { return m_presents; }

    QWidget* widget() const;

private:
    class Widget;
    class Presenter;
    void resizePicture();
    // Forgets the frames kept and has the display cleared before the next
    // frames are carried out.
    void restartKept();
    void place();
    // Paints the surface into its part of the window.
    void paint(QPainter& painter, const QRect& area);
    // The part of the painter's device that is this widget's, in device
    // pixels, where the display can write it; false where it cannot.
    // oneToOne tells whether a device pixel is a logical pixel.
    bool windowView(QPainter& painter, PixelView& view, bool* oneToOne) const;
    void paintOnWindow(const PixelView& view);
    // Goes back to a picture of its own: black, as after a repaint by the
    // window system, with the frames kept so far carried out on it.
    void leaveWindow();
    // The present: painted and shown now.
    void presentNow();
    // Whether the display can be seen: shown, not minimised, exposed.
    bool shown() const;

    // Carries out the frames kept, on the picture: the display's pixels are
    // about to be read or shown.
    void runKept();
    // Hands the frames kept to the worker, which carries them out on the
    // picture while the window waits for its next present.
    void runKeptAhead();
    // Waits for the worker to be done with the picture.
    void settle();
    // Copies the picture onto the window's pixels, one to one.
    void copyPicture(const PixelView& view);

    std::unique_ptr<Widget> m_widget;
    std::unique_ptr<Presenter> m_presenter; // the display's only
    Border m_border;
    AutoSize m_autoSize;
    Retention m_retention;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_visible = true;
    std::uint32_t m_backPixel = 0;
    QImage m_picture;

    bool m_onWindow = false;    // drawing on the window's pixels
    bool m_windowFailed = false; // the window did not keep them: never again
    // The display's pixels are to be cleared before the frames kept are
    // carried out on them.
    bool m_clearFirst = false;
    // The frames handed on since the last present, carried out together at
    // the next, or when the pixels are read; a full queue is carried out
    // then and there, by a present, or restarted where nothing can be shown.
    FrameQueue m_kept;
    std::uint64_t m_presents = 0;
    bool m_fresh = false; // drawn on since the last present
    // The worker of a display whose presents the window system paces;
    // declared last, so that it is gone before the picture it draws on.
    std::unique_ptr<AheadPass> m_ahead;
    QImage* m_snapshot = nullptr; // set while a snapshot is being taken
};

// A text label that acts as a button: it fires mouseDown and mouseUp for any
// mouse button, and click for a release inside it after a press inside it.
// Each carries the label's index within its control array.
class Label final : public QObject {
    Q_OBJECT
public:
    Label(QWidget* parent, int index);
    ~Label() override;

    int Index() const { return m_index; }
    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    std::uint32_t backColor() const { return m_backColour; }
    void setBackColor(std::uint32_t colour);
    void setForeColor(std::uint32_t colour);
    void setFont(const QFont& font);

    // Repaints at once, not at the next turn of the event loop.
    void Refresh();

    // For assistive technology the label is a button: it reports the role
    // Button, this name, and a press action that fires click as a click does.
    void setAccessibleName(const QString& name);
    // Shown when the pointer rests on the label, and read out as its
    // description.
    void setToolTipText(const QString& text);

    QWidget* widget() const;

signals:
    // button is Qt::MouseButton's value; shift Qt::KeyboardModifiers'; x and y in twips.
    void mouseDown(int index, int button, int shift, float x, float y);
    void mouseUp(int index, int button, int shift, float x, float y);
    void click(int index);

private:
    class Widget;
    friend class Widget;
    void place();

    std::unique_ptr<Widget> m_widget;
    int m_index;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    QString m_caption;
    std::uint32_t m_backColour = 0;
    std::uint32_t m_foreColour = 0;
};

// The periodic timer: interval in milliseconds, enabled or not. Enabling
// starts the count of ticks afresh; ticks come on the window's thread.
//
// Ticks follow the clock, not the fires of the window system's timer: each
// fire delivers timer() once for every tick that has fallen due since the
// last (TickSchedule: at most 10 at once, older ones given up), so a fire
// that comes late, behind a slow present, loses no ticks. While one is
// delivered, lateness() tells how long ago it fell due. While the timer is
// disabled no tick falls due.
class Timer final : public QObject {
    Q_OBJECT
public:
    using SteadyClock = std::function<TickSchedule::Nanoseconds()>;

    explicit Timer(QObject* parent = nullptr);
    int interval() const;
    void setInterval(int ms);
    bool isEnabled() const { return m_enabled; }
    // Milliseconds until the window system's timer next fires, -1 when
    // disabled.
    int remainingTime() const { return m_timer.remainingTime(); }
    void setEnabled(bool enabled);

    // Seconds since the tick being delivered fell due; 0 outside a delivery.
    // A tick run ahead of its time (runDue) is late by a negative amount.
    double lateness() const { return m_lateness; }

    // Runs now every tick that falls due by ahead from now, as a fire would:
    // for a present that is to carry them.
    void runDue(std::chrono::nanoseconds ahead);
    // How many ticks have been delivered.
    std::uint64_t ticks() const { return m_ticks; }

    // The steady clock the ticks are counted by: the system's monotonic
    // clock, or one a test sets (the count then starts afresh from it).
    void setSteadyClock(SteadyClock clock);

signals:
    void timer();

private:
    void fire();
    // Delivers the ticks due by until.
    void deliver(TickSchedule::Nanoseconds until);

    QTimer m_timer;
    bool m_enabled = false;
    SteadyClock m_clock;
    TickSchedule m_schedule;
    // Counts the starts and stops, so that a delivery that restarts the
    // timer ends the ticks of the fire it came in.
    unsigned m_starts = 0;
    double m_lateness = 0;
    std::uint64_t m_ticks = 0;
};

// The open-file and save-file dialogs: the desktop's own where the platform
// provides one (a portal under a sandbox), else Qt's. The filter is
// "description|patterns|..." with patterns separated by ';'. Patterns match
// whatever the case of the name, and "*.*" matches every file, dotted or not.
// After ShowOpen or ShowSave, FileName holds the chosen path, or is empty when
// the dialog was cancelled.
class CommonDialog {
public:
    explicit CommonDialog(QWidget* parent) : m_parent(parent) {}

    QString DialogTitle;
    QString Filter;
    QString FileName;
    // The folder the dialog opens in. Empty: the folder of the last file
    // chosen in this run, else the user's pictures folder, else home.
    QString InitDir;

    void ShowOpen();
    // Suggests FileName as it stands, a name in the start folder; a chosen
    // name without a suffix gets the first pattern's. An existing file is
    // taken only once the user says to replace it (the question names it as
    // plain text); else the dialog comes back for another.
    void ShowSave();

    // How a pattern's letters are handed to the dialog: as written, or each
    // as the set of its two cases ("*.[jJ][pP][gG]"), which matches in either
    // case also where the desktop's own dialog matches case by case. A save
    // dialog keeps them as written: Qt's takes the suffix it adds from them.
    enum class PatternCase { AsWritten, EitherCase };

    // The filter in Qt's form, one "description (patterns)" entry a choice.
    static QStringList nameFilters(const QString& filter, PatternCase patternCase);

private:
    QString startFolder() const;
    // Shows the dialog, set up as the properties say, and takes its answer
    // where mayTake (if given) agrees; until then the dialog comes back.
    void run(QFileDialog& dialog, PatternCase patternCase,
             const std::function<bool(const QString&)>& mayTake = {});

    QWidget* m_parent;
    QString m_lastFolder;
};

// What assistive technology (a screen reader) is told of a control's widget:
// its role and its name.
void setAccessible(QWidget* widget, QAccessible::Role role, const QString& name);

// The label font: the named family where it is installed, else the system's
// sans-serif face, at the given point size.
QFont controlFont(const QString& family, double pointSize, bool bold);

} // namespace platform
