// The display on X11 through the Present extension (DisplayWay::X11Present),
// on Qt's own xcb connection: a window of its own (X11PresentSurface) at the
// display's place in the top-level window, below any native child window Qt
// puts there (the -fps counter's box), and the frames composed straight into
// its free pixmap from the one shown last.
//
// Two presents are kept queued at the server, each aimed at the refresh
// after the one before: when the server tells that one reached the screen
// (PresentCompleteNotify), the display hears frameDue, its pacer runs the
// ticks due, and the next is composed and sent, to be shown a refresh after
// the one still queued:
//
//     complete of msc n --frameDue--> ticks due --present()--> compose, PresentPixmap at n+2
//          (ust: presented)                                    (the free pixmap, from the last sent)
//
// With one queued, a present's pass and the server's copy of the last would
// have to fit in one refresh together; at 3840 x 2160 on a busy machine they
// do not, and every miss costs a refresh. Two queued cost a refresh of delay.
//
// So the presents follow the server's clock, not a timer; the window's
// update requests stay Qt's. Qt's connection rather than one of our own: the
// window is a child of Qt's window, made and moved on the connection Qt
// orders its own requests on, and its events come through Qt's native event
// filter, which sees every event before Qt drops those of windows it does
// not know. A server that goes away ends Qt's connection, and the program
// with it, as it would without this window.
#pragma once

#include "platform/display/backend.h"
#include "platform/display/x11_present_surface.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

#include <memory>

namespace platform {

class X11Present final : public QObject, public DisplayBackend, private QAbstractNativeEventFilter {
public:
    // Null where this is not the xcb platform, the scale is not 1, or the
    // server has no Present extension (or no visual our pixels fit).
    static std::unique_ptr<X11Present> make(const BackendStart& start,
                                            X11PresentSurface::Want want = X11PresentSurface::Want::Any);
    ~X11Present() override;

    DisplayWay way() const override { return DisplayWay::X11Present; }
    bool ownSurface() const override { return true; }
    bool paintsBeforeLeaving() const override { return false; }
    // The free pixmap, with the frames waiting carried out into it: the
    // picture the next present shows.
    PixelView hdc(FrameQueue& waiting) override;
    bool carryOut(FrameQueue& waiting) override;
    void resize(QSize size, std::uint32_t back) override;
    void clear(std::uint32_t back) override;
    void clearFirst() override;
    // Qt's paint of the display's widget lies under the window: nothing of
    // it is seen.
    bool paint(QPainter&, const QRect&, const WindowPixels&, FrameQueue&, std::uint32_t) override { return true; }
    QImage snapshot(QWidget& widget, FrameQueue& waiting) override;
    void place(const QRect& inWindow) override;
    bool present(FrameQueue& waiting) override;
    bool askFrame() override;

    X11PresentSurface::Transport transport() const { return m_surface->transport(); }
    xcb_window_t window() const { return m_surface->window(); }
    // The refresh the last present reached (the server's msc), 0 before any.
    std::uint64_t lastMsc() const { return m_surface->lastMsc(); }
    // Whether a present is on its way to the screen.
    bool onItsWay() const { return m_surface->inFlight() > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit X11Present(const BackendStart& start);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    // Carries the frames waiting into the free pixmap; false where none is.
    bool compose(FrameQueue& waiting);
    void completed(const X11PresentSurface::Complete& complete);
    // Tells frameDue, from the event loop, where a present asked for may go:
    // fewer than kQueued on their way and a pixmap free.
    void frameMayGo();
    // Maps the window while the widget is shown.
    void follow();

    QPointer<QWidget> m_widget;
    BackendEvents m_events;
    std::unique_ptr<X11PresentSurface> m_surface;
    QRect m_place;
    bool m_clearFirst = true;
    bool m_composed = false;      // the free pixmap holds the picture to show next
    bool m_frameAsked = false; // frameDue is to come once a present may go
    bool m_duePosted = false;  // and is on its way through the event loop
    std::uint64_t m_lastTarget = 0; // the refresh the present sent last was aimed at
    // The server's refreshes: the first seen, and the period since.
    std::int64_t m_firstAt = 0, m_period = 0;
    std::uint64_t m_firstMsc = 0;
};

// The table's row's maker.
std::unique_ptr<DisplayBackend> makeX11Present(const BackendStart& start);

} // namespace platform
