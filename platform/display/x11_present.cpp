#include "x11_present.h"

#include "platform/display/qt_xcb.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// The refresh period is taken from refreshes at least this many apart, so
// that the server's microseconds give it to well under one.
constexpr std::uint64_t kRefreshesForPeriod = 30;

// Presents on their way at most: one shown at the next refresh, one at the
// refresh after (x11_present.h). The third pixmap is the one composed into.
constexpr int kQueued = 2;

} // namespace

X11Present::X11Present(const BackendStart& start) : m_widget(start.widget), m_events(start.events) {}

std::unique_ptr<X11Present> X11Present::make(const BackendStart& start, X11PresentSurface::Want want)
{
    xcb_connection_t* c = qtXcbConnection();
    QWidget* top = start.widget ? start.widget->window() : nullptr;
    if (!c || !top || start.widget->devicePixelRatioF() != 1.0)
        return nullptr;
    std::unique_ptr<X11Present> x(new X11Present(start));
    X11Present* self = x.get();
    X11PresentSurface::Listener listener;
    listener.completed = [self](const X11PresentSurface::Complete& complete) { self->completed(complete); };
    // A present that waited for a free pixmap may go now.
    listener.freed = [self] { self->frameMayGo(); };
    // What the window showed is lost (it was mapped, or uncovered without
    // a compositor): the picture shown is shown again.
    listener.exposed = [self] { self->m_surface->presentAgain(); };
    x->m_surface = X11PresentSurface::make(c, xcb_window_t(top->winId()), std::move(listener), want);
    if (!x->m_surface)
        return nullptr;
    x->setBack(start.back);
    x->m_surface->setBackground(start.back);
    x->resize(start.size, start.back);
    qGuiApp->installNativeEventFilter(self);
    start.widget->installEventFilter(self);
    x->follow();
    return x;
}

std::unique_ptr<DisplayBackend> makeX11Present(const BackendStart& start)
{
    return X11Present::make(start);
}

X11Present::~X11Present()
{
    if (qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

bool X11Present::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    // Heard, and left to any other filter (a probe counting the presents):
    // Qt itself passes over events of a window or an extension it does not
    // know.
    m_surface->handleEvent(static_cast<const xcb_generic_event_t*>(message));
    return false;
}

bool X11Present::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        follow();
    return false;
}

void X11Present::follow()
{
    m_surface->show(m_widget && m_widget->isVisible() && m_surface->width() > 0 && m_surface->height() > 0);
}

void X11Present::place(const QRect& inWindow)
{
    m_place.moveTopLeft(inWindow.topLeft());
    m_surface->place(m_place.x(), m_place.y(), m_place.width(), m_place.height());
    follow();
}

void X11Present::resize(QSize size, std::uint32_t back)
{
    // New pixmaps, black, come with the size at the next compose; the
    // picture starts afresh from back.
    m_place.setSize(size);
    // What was on its way went with an old window: the next may go.
    if (m_surface->place(m_place.x(), m_place.y(), size.width(), size.height()))
        frameMayGo();
    clear(back);
    follow();
}

void X11Present::clear(std::uint32_t back)
{
    if (back != m_back)
        m_surface->setBackground(back);
    setBack(back);
    clearFirst();
}

void X11Present::clearFirst()
{
    m_clearFirst = true;
    m_composed = false;
}

bool X11Present::compose(FrameQueue& waiting)
{
    const PixelView next = m_surface->next();
    if (!next.bits)
        return false;
    if (m_composed) {
        // It holds the picture already: the frames since go on from it.
        waiting.runOn(next);
        return true;
    }
    const PixelView last = m_surface->lastShown();
    if (m_clearFirst || !last.bits) {
        fill(next, m_back);
        waiting.runOn(next);
        m_clearFirst = false;
    } else {
        waiting.runFrom(last, next);
    }
    m_composed = true;
    return true;
}

PixelView X11Present::hdc(FrameQueue& waiting)
{
    return compose(waiting) ? m_surface->next() : PixelView{};
}

bool X11Present::carryOut(FrameQueue& waiting)
{
    return compose(waiting);
}

bool X11Present::present(FrameQueue& waiting)
{
    if (m_surface->broken()) {
        if (m_events.lost)
            m_events.lost();
        return false;
    }
    if (!compose(waiting))
        return false;
    // The refresh after the one the last present was aimed at, or after the
    // one the server showed last, whichever is later.
    const std::uint64_t after = std::max(m_surface->lastMsc(), m_lastTarget);
    const std::uint64_t target = after ? after + 1 : 0;
    if (!m_surface->present(target))
        return false;
    m_lastTarget = target;
    m_composed = false;
    return true;
}

bool X11Present::askFrame()
{
    m_frameAsked = true;
    frameMayGo();
    return true;
}

void X11Present::frameMayGo()
{
    // Never inside the present that asks: from the event loop. Else at a
    // complete, or once a pixmap is free.
    if (!m_frameAsked || m_duePosted || m_surface->inFlight() >= kQueued || !m_surface->next().bits)
        return;
    m_duePosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_duePosted = false;
            if (!m_frameAsked || m_surface->inFlight() >= kQueued)
                return;
            m_frameAsked = false;
            if (m_events.frameDue)
                m_events.frameDue();
        },
        Qt::QueuedConnection);
}

void X11Present::completed(const X11PresentSurface::Complete& complete)
{
    // The server's clock: the period over many refreshes, started afresh
    // where the count goes back (another crtc).
    if (!m_firstMsc || complete.msc < m_firstMsc) {
        m_firstMsc = complete.msc;
        m_firstAt = complete.at;
    } else if (complete.msc - m_firstMsc >= kRefreshesForPeriod) {
        m_period = (complete.at - m_firstAt) / std::int64_t(complete.msc - m_firstMsc);
    }
    if (m_events.presented && !complete.skipped)
        m_events.presented(complete.at, m_period);
    frameMayGo();
}

QImage X11Present::snapshot(QWidget&, FrameQueue& waiting)
{
    if (!compose(waiting))
        return {};
    const PixelView next = m_surface->next();
    QImage image(next.width, next.height, QImage::Format_RGB32);
    for (int y = 0; y < next.height; ++y)
        std::memcpy(image.scanLine(y), next.row(y), std::size_t(next.width) * sizeof(std::uint32_t));
    return image;
}

} // namespace platform
