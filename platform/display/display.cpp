#include "display.h"

#include "platform/picture/qt_pixels.h"

#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <span>

namespace platform {

Display::Display(QWidget& widget, int border)
    : m_widget(widget), m_border(border), m_pacer(static_cast<PacedDisplay&>(*this)),
      m_backend(makeQtPaint(DisplayWay::OwnPicture, QSize(), m_back, border))
{
}

Display::~Display()
{
    m_backend->settle();
}

void Display::resize(QSize size, std::uint32_t back)
{
    m_size = size;
    m_back = back;
    m_backend->settle();
    m_waiting.clear();
    m_backend->resize(size, back);
    m_backend->place(placeInWindow());
}

void Display::placed()
{
    m_backend->place(placeInWindow());
}

QRect Display::placeInWindow() const
{
    return QRect(m_widget.mapTo(m_widget.window(), QPoint()), m_widget.size());
}

void Display::setBack(std::uint32_t back)
{
    m_back = back;
    m_backend->setBack(back);
}

void Display::clear(std::uint32_t back)
{
    m_back = back;
    m_backend->settle();
    // What the frames waiting would draw is covered.
    m_waiting.clear();
    m_backend->clear(back);
    drawn();
}

PixelView Display::hdc()
{
    return m_backend->hdc(m_waiting);
}

void Display::runAhead()
{
    m_backend->runAhead(m_waiting);
}

void Display::restartWaiting()
{
    m_waiting.clear();
    m_backend->clearFirst();
}

bool Display::shownWindow() const
{
    return m_widget.window()->isVisible();
}

bool Display::canBeSeen() const
{
    const QWidget* top = m_widget.window();
    const QWindow* window = top->windowHandle();
    return m_visible && m_widget.isVisible() && !top->isMinimized() && window && window->isExposed() && !covered() &&
           !m_backend->withheld();
}

void Display::takeFrame(const PendingFrame& frame, FramePass& pass)
{
    // A shown window that is minimised draws nothing; the ticks go on. (One
    // that was never shown draws on its picture.)
    const bool shown = shownWindow();
    if (shown && !covered() && !canBeSeen())
        return;
    if (m_waiting.push(frame, pass))
        return;
    // Full. Where the display can be seen, the frames are carried out now:
    // on the picture, or on the window by a present now.
    if (!(shown && covered()) && !m_backend->carryOut(m_waiting))
        paintPresent();
    if (m_waiting.push(frame, pass))
        return;
    // Nothing could carry them out (a covered window, or one that would not
    // paint): the display starts afresh from this frame, on a cleared
    // picture, and the next present shows what the frames from here draw.
    restartWaiting();
    m_waiting.push(frame, pass);
}

void Display::passGoing(const FramePass& pass)
{
    m_backend->settle();
    m_waiting.forgetPass(pass);
}

void Display::drawn()
{
    if (!m_visible)
        return;
    m_fresh = true;
    if (canBeSeen()) {
        choose();
        m_pacer.request(m_widget.window()->windowHandle());
    }
}

BackendStart Display::start()
{
    BackendStart s;
    s.widget = &m_widget;
    s.size = m_size;
    s.back = m_back;
    s.border = m_border;
    s.events.frameDue = [this] {
        if (m_watch.frameDue)
            m_watch.frameDue();
        m_pacer.frameDue();
    };
    s.events.presented = [this](std::int64_t at, std::int64_t period) {
        if (m_watch.shown)
            m_watch.shown(at);
        m_pacer.presented(at, period);
    };
    s.events.lost = [this] { backendLost(); };
    s.events.shownAgain = [this] { drawn(); };
    return s;
}

void Display::choose()
{
    const QWindow* window = m_widget.window()->windowHandle();
    if (!window)
        return;
    if (!m_asked) {
        // Kept for the process's life by the environment itself.
        const char* requested = std::getenv("QUORVANE_DISPLAY");
        m_situation = askSituation(*window, m_widget, requested ? requested : "");
        m_asked = true;
    }
    // Asked at every frame drawn: the table is read again only where what it
    // is read by has changed (the scale, the rows left out) or no row holds.
    const double scale = window->devicePixelRatio();
    const std::uint32_t leftOut = rowsLeftOut();
    if (m_row && scale == m_situation.scale && leftOut == m_chosenLeftOut)
        return;
    m_situation.scale = scale;
    m_chosenLeftOut = leftOut;
    const BackendRow& row = chooseBackend(m_situation, leftOut);
    if (&row == m_row)
        return;
    // The window's pixels are read by a paint of the way it has now, before
    // the row changes: a surface of its own starts from what they show.
    QImage shown;
    if (row.shown == Shown::OwnSurface && m_backend->way() == DisplayWay::OnWindow && canBeSeen()) {
        m_reading = true;
        shown = m_backend->snapshot(m_widget, m_waiting);
        m_reading = false;
    }
    m_row = &row;
    if (row.shown == Shown::QtPaint) {
        // The paint chooses between the window's pixels and a picture.
        if (m_backend->ownSurface())
            switchTo(DisplayWay::OwnPicture);
        return;
    }
    std::unique_ptr<DisplayBackend> made = row.make(start());
    if (!made) {
        m_failedRows |= 1u << (&row - backendRows().data());
        m_row = nullptr;
        choose();
        return;
    }
    takeBackend(std::move(made), shown);
}

std::uint32_t Display::rowsLeftOut() const
{
    std::uint32_t out = m_failedRows;
    if (m_paintHooks.before || m_paintHooks.after) {
        const std::span<const BackendRow> rows = backendRows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].shown == Shown::OwnSurface)
                out |= 1u << i;
    }
    return out;
}

void Display::setPaintHooks(PaintHooks hooks)
{
    m_paintHooks = std::move(hooks);
    // Set, the next paint is Qt's; cleared, the next frame drawn takes the
    // table's choice again.
    if (m_visible && canBeSeen())
        choose();
}

void Display::takeBackend(std::unique_ptr<DisplayBackend> backend, const QImage& shown)
{
    // It starts from what the display shows now, its picture with the
    // frames waiting carried out; on the window's pixels, which cannot be
    // read outside a paint, from what the last paint read of them (shown),
    // else the frames waiting start again from back.
    const PixelView from = m_backend->hdc(m_waiting);
    FrameQueue none;
    const PixelView into = backend->hdc(none);
    QImage read = shown;
    if (from.bits && into.bits)
        BitBlt(into, 0, 0, from.width, from.height, from, 0, 0, SRCCOPY);
    else if (into.bits && !read.isNull() && read.format() == QImage::Format_RGB32)
        BitBlt(into, 0, 0, read.width(), read.height(), viewOf(read), 0, 0, SRCCOPY);
    else
        backend->clear(m_back);
    m_backend->settle();
    m_backend = std::move(backend);
    m_backend->place(placeInWindow());
    m_pacer.setPacedBy(PresentPacer::PacedBy::Surface);
}

void Display::backendLost()
{
    if (!m_row)
        return;
    m_failedRows |= 1u << (m_row - backendRows().data());
    m_row = nullptr;
    switchTo(DisplayWay::OwnPicture);
    if (m_visible && m_widget.window()->isVisible())
        drawn();
}

bool Display::askFrame()
{
    return m_backend->askFrame();
}

void Display::paintPresent()
{
    if (!m_widget.isVisible())
        return;
    if (m_backend->ownSurface()) {
        if (!m_backend->present(m_waiting))
            return;
        ++m_presents;
        m_fresh = false;
    } else {
        ++m_presents;
        m_fresh = false;
        m_widget.repaint();
    }
    if (m_watch.presented)
        m_watch.presented();
}

void Display::switchTo(DisplayWay way)
{
    m_backend->settle();
    auto next = makeQtPaint(way, m_size, m_back, m_border);
    // Leaving a surface of its own, the picture starts from what it showed.
    if (m_backend->ownSurface()) {
        const PixelView from = m_backend->hdc(m_waiting);
        FrameQueue none;
        const PixelView to = next->hdc(none);
        if (from.bits && to.bits)
            BitBlt(to, 0, 0, from.width, from.height, from, 0, 0, SRCCOPY);
    }
    m_backend = std::move(next);
    m_pacer.setPacedBy(PresentPacer::PacedBy::Grid);
    m_backend->setBack(m_back);
    m_backend->carryOut(m_waiting);
}

void Display::paint(QPainter& painter, const QRect& area)
{
    // Under the display's own surface: painted by it, never seen.
    if (m_backend->ownSurface()) {
        m_backend->paint(painter, area, WindowPixels{}, m_waiting, m_back);
        return;
    }
    const WindowPixels pixels = windowPixels(painter, m_widget, Retention::NotRetained);
    // A paint that only reads the window's pixels for the way about to take
    // over changes no way: the one painting is the one reading.
    if (m_reading) {
        m_backend->paint(painter, area, pixels, m_waiting, m_back);
        return;
    }
    const bool windowAllowed = (!m_row || m_row->way == DisplayWay::OnWindow) && !m_keptApart;
    const DisplayWay way = chooseWay(m_backend->way(), Retention::NotRetained, pixels, m_windowKeeps, windowAllowed);
    // The window's pixels are no longer ours one to one (a move to a scaled
    // screen): a picture of its own takes over before this paint, and shows
    // the frames waiting on black, as after a repaint by the window system.
    if (way != m_backend->way() && !m_backend->paintsBeforeLeaving()) {
        switchTo(way);
        m_widget.update();
    }
    if (m_paintHooks.before)
        m_paintHooks.before(m_backend->way() == DisplayWay::OnWindow && pixels.reached ? pixels.view : PixelView{});
    if (!m_backend->paint(painter, area, pixels, m_waiting, m_back)) {
        m_windowKeeps = WindowKeeps::No;
        switchTo(DisplayWay::OwnPicture);
        m_widget.update();
        return;
    }
    // From now on the display draws on the window, which shows what was
    // just painted; its own picture can go.
    if (way != m_backend->way())
        switchTo(way);
    if (m_paintHooks.after) {
        const PixelView shown = way == DisplayWay::OnWindow ? pixels.view : m_backend->hdc(m_waiting);
        if (shown.width > 0 && shown.height > 0)
            m_paintHooks.after(painter, shown);
    }
}

QImage Display::snapshot()
{
    m_backend->settle();
    // A display drawing on the window that is not shown has no pixels to read.
    if (way() == DisplayWay::OnWindow && !canBeSeen())
        return {};
    return m_backend->snapshot(m_widget, m_waiting);
}

} // namespace platform
