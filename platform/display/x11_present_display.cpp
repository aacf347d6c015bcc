#include "x11_present_display.h"

#include "platform/qt/steady_time.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

xcb_connection_t* qtConnection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// A present whose complete has not come in this long is taken as done.
constexpr int kWatchdogMs = 100;

// The refresh period is taken from refreshes at least this many apart, and
// only where it is near a screen's rate (a server that fakes its refreshes
// slowly while nothing is shown would give another).
constexpr std::uint64_t kRefreshesForPeriod = 30;
constexpr std::int64_t kLeastPeriod = 4'000'000;
constexpr std::int64_t kMostPeriod = 70'000'000;

} // namespace

X11PresentDisplay::X11PresentDisplay(QWidget& widget, Hooks hooks) : m_widget(&widget), m_hooks(std::move(hooks))
{
    m_watchdog.setSingleShot(true);
    m_watchdog.setInterval(kWatchdogMs);
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        m_onItsWay = 0;
        presentNow();
    });
}

std::unique_ptr<X11PresentDisplay> X11PresentDisplay::make(QWidget& widget, Hooks hooks, X11PresentSurface::Want want)
{
    xcb_connection_t* c = qtConnection();
    QWidget* top = widget.window();
    if (!c || !top || widget.devicePixelRatioF() != 1.0)
        return nullptr;
    std::unique_ptr<X11PresentDisplay> d(new X11PresentDisplay(widget, std::move(hooks)));
    X11PresentSurface::Listener listener;
    X11PresentDisplay* self = d.get();
    listener.completed = [self](const X11PresentSurface::Complete& complete) { self->completed(complete); };
    listener.freed = [self] {
        if (self->m_fresh && !self->m_onItsWay && !self->m_presenting)
            self->presentNow();
    };
    // What the window showed is lost: it is shown again, composed anew if
    // need be.
    listener.exposed = [self] { self->shownAgain(); };
    listener.coverChanged = [self] {
        if (!self->covered())
            self->shownAgain();
    };
    d->m_surface = X11PresentSurface::make(c, xcb_window_t(top->winId()), std::move(listener), want);
    if (!d->m_surface)
        return nullptr;
    qGuiApp->installNativeEventFilter(self);
    widget.installEventFilter(self);
    d->follow();
    return d;
}

X11PresentDisplay::~X11PresentDisplay()
{
    if (qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

bool X11PresentDisplay::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !m_surface)
        return false;
    // Ours alone: Qt knows nothing of this window or of Present's events.
    return m_surface->handleEvent(static_cast<const xcb_generic_event_t*>(message));
}

bool X11PresentDisplay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            follow();
            break;
        default:
            break;
        }
    }
    return false;
}

void X11PresentDisplay::follow()
{
    if (!m_widget)
        return;
    const QPoint at = m_widget->mapTo(m_widget->window(), QPoint(0, 0));
    const QSize size = m_widget->size();
    const bool shown = m_widget->isVisible() && !size.isEmpty();
    // New pixmaps come with a new size, black: the picture starts afresh.
    if (size != QSize(m_surface->width(), m_surface->height())) {
        m_composed = false;
        m_clearFirst = true;
    }
    m_surface->place(at.x(), at.y(), size.width(), size.height());
    m_surface->show(shown);
}

void X11PresentDisplay::resize(QSize, std::uint32_t back)
{
    // The window follows the widget's own size; the pixmaps come anew with it.
    clear(back);
}

void X11PresentDisplay::clear(std::uint32_t back)
{
    m_waiting.clear();
    m_back = back;
    m_clearFirst = true;
    m_composed = false;
}

void X11PresentDisplay::takeFrame(const PendingFrame& frame, FramePass& pass)
{
    if (m_waiting.push(frame, pass))
        return;
    // Full: carried out now into the free pixmap, which the next present
    // shows. Where none is free, the display starts afresh from this frame.
    if (!compose()) {
        m_waiting.clear();
        m_clearFirst = true;
        m_composed = false;
    }
    m_waiting.push(frame, pass);
}

bool X11PresentDisplay::compose()
{
    const PixelView next = m_surface->next();
    if (!next.bits)
        return false;
    if (m_composed) {
        // It holds the picture already: the frames since go on from it.
        m_waiting.runOn(next);
        return true;
    }
    const PixelView last = m_surface->lastShown();
    if (m_clearFirst || !last.bits) {
        fill(next, m_back);
        m_waiting.runOn(next);
        m_clearFirst = false;
    } else {
        m_waiting.runBetween(last, next);
    }
    m_composed = true;
    return true;
}

void X11PresentDisplay::drawn()
{
    m_fresh = true;
    if (!m_onItsWay && !m_presenting)
        presentNow();
}

void X11PresentDisplay::shownAgain()
{
    m_fresh = true;
    if (!m_onItsWay && !m_presenting)
        presentNow();
}

std::int64_t X11PresentDisplay::nextRefresh(std::int64_t now) const
{
    if (!m_lastAt || m_period <= 0)
        return 0;
    const std::int64_t periods = now > m_lastAt ? (now - m_lastAt) / m_period + 1 : 1;
    return m_lastAt + periods * m_period;
}

void X11PresentDisplay::presentNow()
{
    if (m_surface->broken())
        return;
    // The ticks due by the refresh this present is aimed at go into it.
    m_presenting = true;
    const std::int64_t now = steadyNow();
    const std::int64_t target = nextRefresh(now);
    if (m_hooks.beforePresent)
        m_hooks.beforePresent(aheadOf(target ? target : now, now));
    m_presenting = false;
    if (!m_fresh || !canBeSeen())
        return;
    // With nothing waiting (after an expose), the picture shown is composed
    // into the free pixmap as it is, and shown again.
    if (!compose())
        return; // a pixmap comes free soon, and with it this present
    const std::uint64_t last = m_surface->lastMsc();
    m_onItsWay = m_surface->present(last ? last + 1 : 0);
    m_composed = false;
    m_fresh = false;
    if (!m_onItsWay)
        return;
    ++m_presents;
    if (m_hooks.presented)
        m_hooks.presented();
    m_watchdog.start();
}

void X11PresentDisplay::completed(const X11PresentSurface::Complete& complete)
{
    // The server's clock: the period over many refreshes, started afresh
    // where the count goes back (another crtc).
    if (!m_firstMsc || complete.msc < m_firstMsc) {
        m_firstMsc = complete.msc;
        m_firstAt = complete.at;
    } else if (complete.msc - m_firstMsc >= kRefreshesForPeriod) {
        const std::int64_t period = (complete.at - m_firstAt) / std::int64_t(complete.msc - m_firstMsc);
        if (period >= kLeastPeriod && period <= kMostPeriod)
            m_period = period;
    }
    m_lastAt = complete.at;
    if (complete.serial != m_onItsWay)
        return;
    m_onItsWay = 0;
    m_watchdog.stop();
    if (canBeSeen())
        presentNow();
}

QImage X11PresentDisplay::snapshot()
{
    if (!compose())
        return {};
    const PixelView next = m_surface->next();
    QImage image(next.width, next.height, QImage::Format_RGB32);
    for (int y = 0; y < next.height; ++y)
        std::memcpy(image.scanLine(y), next.row(y), std::size_t(next.width) * sizeof(std::uint32_t));
    return image;
}

} // namespace platform
