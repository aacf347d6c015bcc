// The display on X11 through the Present extension, on Qt's own xcb
// connection: a window of its own (X11PresentSurface) over the display
// widget's place in the top-level window, below any native child window Qt
// puts there (the -fps counter's box), and the frames composed straight into
// its free pixmap from the one shown last.
//
// The presents follow the server's refreshes: each is aimed at the refresh
// after the one the last reached, and the next is composed when the server
// tells that one completed (PresentCompleteNotify), with the ticks due by
// its refresh run first, so that it carries them:
//
//     complete of msc n ---- ticks due by n+1 ---- compose ---- present at n+1
//          (at ust)            (run ahead)        (free pixmap)
//
// One present is on its way at a time; frames drawn meanwhile wait in the
// queue for the next. Nothing is presented while the display cannot be seen
// (hidden, minimised, wholly covered), and a complete that never comes (a
// server that stopped answering) costs a present in 100 ms, as elsewhere.
// The window's update requests are Qt's: the display never takes them, so
// the other widgets paint as in any Qt program.
//
// Qt's connection is used, not one of our own, so that the window is a child
// of Qt's window made on the connection Qt orders its requests on (a move
// and a resize of both reach the server in Qt's order); its events come
// through Qt's native event filter, which sees every event before Qt drops
// those of windows it does not know. A server that goes away ends Qt's
// connection, and the program with it, as it would without this window.
#pragma once

#include "platform/core/frame_pass.h"
#include "platform/display/x11_present_surface.h"

#include <QAbstractNativeEventFilter>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class X11PresentDisplay final : public QObject, private QAbstractNativeEventFilter {
public:
    struct Hooks {
        // Runs the ticks due by the next present's target, ahead of now by
        // ahead (0 when late): their frames come through takeFrame.
        std::function<void(std::chrono::nanoseconds ahead)> beforePresent;
        // Whether the display can be seen: shown, not minimised, exposed.
        // (Whether its window is wholly covered is heard here: covered().)
        std::function<bool()> canBeSeen;
        // A present was sent.
        std::function<void()> presented;
    };

    // The display's window for widget, made when its top-level window is;
    // null where this is not the xcb platform or the server has no Present
    // extension (or no visual our pixels fit).
    static std::unique_ptr<X11PresentDisplay> make(QWidget& widget, Hooks hooks,
                                                   X11PresentSurface::Want want = X11PresentSurface::Want::Any);
    ~X11PresentDisplay() override;

    // A new size in pixels, filled with back at the next present.
    void resize(QSize size, std::uint32_t back);
    // Filled with back before the frames waiting from now are carried out.
    void clear(std::uint32_t back);
    // Keeps frame for the next present; a full queue is carried out into
    // the free pixmap first (not shown until that present).
    void takeFrame(const PendingFrame& frame, FramePass& pass);
    void passGoing(const FramePass& pass) { m_waiting.forgetPass(pass); }
    // Something was drawn: a present is asked for, unless one is on its way.
    void drawn();
    // The display can be seen again (uncovered, shown): the picture is shown.
    void shownAgain();

    // What the display shows with the frames waiting carried out, at its
    // size; null where it has no pixels.
    QImage snapshot();
    std::uint64_t presents() const { return m_presents; }
    // Whether a present is on its way to the screen.
    bool onItsWay() const { return m_onItsWay != 0; }
    // The refresh the last present reached (the server's msc), 0 before any.
    std::uint64_t lastMsc() const { return m_surface->lastMsc(); }
    X11PresentSurface::Transport transport() const { return m_surface->transport(); }
    xcb_window_t window() const { return m_surface->window(); }
    // Whether other windows wholly cover the display's window: nothing is
    // composed or presented then, and uncovered it is shown again.
    bool covered() const { return m_surface->covered(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool canBeSeen() const { return !covered() && (!m_hooks.canBeSeen || m_hooks.canBeSeen()); }
    X11PresentDisplay(QWidget& widget, Hooks hooks);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    // Places the window over the widget, shown while the widget is.
    void follow();
    // Carries the frames waiting into the free pixmap; false where none is.
    bool compose();
    void presentNow();
    void completed(const X11PresentSurface::Complete& complete);
    // When the next refresh comes, on the steady clock; 0 where unknown.
    std::int64_t nextRefresh(std::int64_t now) const;

    QPointer<QWidget> m_widget;
    Hooks m_hooks;
    std::unique_ptr<X11PresentSurface> m_surface;
    FrameQueue m_waiting;
    std::uint32_t m_back = 0xFF000000u;
    bool m_clearFirst = true;
    bool m_composed = false;   // the free pixmap holds the picture to show next
    bool m_fresh = false;      // drawn on since the last present
    bool m_presenting = false; // inside presentNow
    std::uint32_t m_onItsWay = 0; // the serial of the present sent, 0 when none
    std::uint64_t m_presents = 0;
    QTimer m_watchdog;
    // The server's refreshes: the first seen, the last, and the period
    // between them.
    std::int64_t m_firstAt = 0, m_lastAt = 0, m_period = 0;
    std::uint64_t m_firstMsc = 0;
};

} // namespace platform
