#include "controls.h"

#include "platform/core/present_schedule.h"
#include "platform/picture/qt_pixels.h"
#include "platform/qt/plain_message.h"
#include "platform/qt/x11_refresh.h"
#include "platform/qt/x11_visibility.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPointer>
#include <QWindow>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

constexpr int kDefaultBorderPixels = 2;

QColor qcolour(std::uint32_t bgr)
{
    return QColor::fromRgb(pixelFromColour(bgr));
}

} // namespace

// ---------------------------------------------------------------- PictureBox

class PictureBox::Widget final : public QWidget {
public:
    Widget(QWidget* parent, PictureBox& owner) : QWidget(parent), m_owner(owner)
    {
        // The picture covers the whole widget: no background to erase first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        m_owner.paint(painter, event->rect());
    }

private:
    PictureBox& m_owner;
};

namespace {

TickSchedule::Nanoseconds steadyNow()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

constexpr TickSchedule::Nanoseconds kNanosecondsPerMs = 1'000'000;

// How far at lies ahead of now, for the ticks to be run by it; none when
// it has gone by.
std::chrono::nanoseconds aheadOf(TickSchedule::Nanoseconds at, TickSchedule::Nanoseconds now)
{
    return std::chrono::nanoseconds(std::max<TickSchedule::Nanoseconds>(0, at - now));
}

// Whole milliseconds from now to at, rounded down, for a QTimer: a hold
// ends up to a millisecond early rather than late (the ticks due by the
// target are run ahead anyway), and the watchdog alike.
int msUntil(TickSchedule::Nanoseconds at, TickSchedule::Nanoseconds now)
{
    return at > now ? int((at - now) / kNanosecondsPerMs) : 0;
}

} // namespace

// Asks the window for its presents, when the schedule says, and hears when
// they come: the window's update request, which the window system paces (a
// Wayland frame callback; a few milliseconds' timer elsewhere). The
// schedule's states:
//
//     Idle  --a frame drawn-->  Held  --the time to ask-->  Asked
//       ^                                                     |
//       +------ the update request, or none within 100 ms ----+
//
// At the present the ticks due by its target are run first, so it carries
// them, then the display is painted: one paint, one commit, and the next
// present is asked for at once. On X11 the targets lie on a grid of the
// screen's refresh period, moved onto the server's refreshes where the
// Present extension tells them (X11Refresh), and the update is asked for the
// delivery delay ahead of the target, so that the paint lands on it. On
// Wayland the ticks due by the next expected present run right after a
// present, and their frames are carried out on a worker until the next
// frame callback (PictureBox::runKeptAhead). An update request that never comes (a compositor that stopped
// sending frame callbacks) costs one present in 100 ms, never the picture.
// While the window is wholly covered, nothing is asked for; uncovered, the
// frames kept meanwhile are presented.
class PictureBox::Presenter final : public QObject {
public:
    explicit Presenter(PictureBox& owner)
        : m_owner(owner),
          m_schedule(QGuiApplication::platformName() == QLatin1String("wayland") ? PresentSchedule::Pace::WindowSystem
                                                                                  : PresentSchedule::Pace::Grid,
                     kDefaultPeriod),
          m_visibility([this] { visibilityChanged(); }),
          m_refresh([this](std::int64_t at, std::int64_t period) { refreshed(at, period); })
    {
        m_hold.setSingleShot(true);
        m_hold.setTimerType(Qt::PreciseTimer);
        connect(&m_hold, &QTimer::timeout, this, &Presenter::ask);
        m_watchdog.setSingleShot(true);
        m_watchdog.setTimerType(Qt::PreciseTimer);
        connect(&m_watchdog, &QTimer::timeout, this, &Presenter::giveUpWaiting);
    }

    // A frame was drawn onto the display, shown in window: its present is
    // asked for, unless one is already on its way.
    void request(QWindow* window)
    {
        attach(window);
        if (m_visibility.covered())
            return;
        const PresentSchedule::Nanoseconds now = steadyNow();
        // The server's own refresh period where it tells it, else Qt's
        // figure; the grid's phase follows the server's refreshes, asked
        // for again every so often.
        if (m_serverPeriod > 0) {
            m_schedule.setPeriod(m_serverPeriod);
        } else {
            const QScreen* screen = window->screen();
            const double rate = screen ? screen->refreshRate() : 0;
            m_schedule.setPeriod(rate >= 1 ? PresentSchedule::Nanoseconds(1e9 / rate) : kDefaultPeriod);
        }
        if (m_schedule.pace() == PresentSchedule::Pace::Grid && now - m_lockedAt > kRelockEvery)
            m_refresh.ask();
        const PresentSchedule::Nanoseconds askAt = m_schedule.request(now);
        if (askAt < 0)
            return;
        if (const int wait = msUntil(askAt, now); wait > 0)
            m_hold.start(wait);
        else
            ask();
    }

    bool covered() const { return m_visibility.covered(); }
    void setBeforePresent(BeforePresent beforePresent) { m_beforePresent = std::move(beforePresent); }
    void setLeastInterval(std::chrono::nanoseconds interval) { m_schedule.setLeastInterval(interval.count()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::UpdateRequest &&
            m_schedule.state() == PresentSchedule::State::Asked) {
            m_watchdog.stop();
            present(PresentSchedule::Arrival::UpdateRequest);
            return true;
        }
        return false;
    }

private:
    // 60 Hz, where the screen does not tell its rate.
    static constexpr PresentSchedule::Nanoseconds kDefaultPeriod = 16'666'667;
    // How often the grid is moved onto the server's refreshes again: the
    // period's error adds up to well under a millisecond in that time.
    static constexpr PresentSchedule::Nanoseconds kRelockEvery = 1'000'000'000;

    void refreshed(std::int64_t at, std::int64_t period)
    {
        m_lockedAt = steadyNow();
        // A period the server's clock gives as far off the screen's rate is
        // no refresh period (a server that fakes its refreshes slowly while
        // nothing is shown): Qt's figure stays.
        if (period > kDefaultPeriod / 4 && period < 4 * kDefaultPeriod)
            m_serverPeriod = period;
        m_schedule.lockPhase(at);
    }

    void attach(QWindow* window)
    {
        if (window == m_window)
            return;
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window;
        m_window->installEventFilter(this);
        m_visibility.watch(window);
        if (window && m_schedule.pace() == PresentSchedule::Pace::Grid)
            m_refresh.watch(unsigned(window->winId()));
        m_serverPeriod = 0;
        m_lockedAt = 0;
        m_hold.stop();
        m_watchdog.stop();
        m_schedule.cancel();
    }

    void ask()
    {
        if (!m_window || m_schedule.state() != PresentSchedule::State::Held)
            return;
        const PresentSchedule::Nanoseconds now = steadyNow();
        m_schedule.asked(now);
        m_window->requestUpdate();
        m_watchdog.start(msUntil(m_schedule.watchdogAt(), now));
    }

    void giveUpWaiting()
    {
        if (m_schedule.state() == PresentSchedule::State::Asked)
            present(PresentSchedule::Arrival::Watchdog);
    }

    void present(PresentSchedule::Arrival arrival)
    {
        const PresentSchedule::Nanoseconds now = steadyNow();
        // The ticks due by the target go into this present; the frames they
        // draw find it on its way and ask for no other.
        if (m_beforePresent)
            m_beforePresent(aheadOf(m_schedule.target(), now));
        m_schedule.present(now, arrival);
        // Nothing new (the ticks have stopped): no paint, and no next present.
        if (!m_owner.m_fresh)
            return;
        m_owner.presentNow();
        // The next present is asked for now, not at the next frame drawn: the
        // ticks it carries are run at its target, however late the timer's
        // fires come, so the grid's next slot is never missed for them.
        if (!m_window || !m_owner.shown())
            return;
        request(m_window);
        // Paced by the window system: the ticks due by the next present are
        // run now and their frames carried out on the worker meanwhile.
        if (m_schedule.pace() == PresentSchedule::Pace::WindowSystem && m_beforePresent) {
            m_beforePresent(aheadOf(m_schedule.nextExpected(), steadyNow()));
            m_owner.runKeptAhead();
        }
    }

    void visibilityChanged()
    {
        if (m_visibility.covered()) {
            m_hold.stop();
            m_watchdog.stop();
            m_schedule.cancel();
        } else {
            m_owner.drawn(); // what was kept meanwhile
        }
    }

    PictureBox& m_owner;
    QPointer<QWindow> m_window;
    PresentSchedule m_schedule;
    X11Visibility m_visibility;
    X11Refresh m_refresh;
    PresentSchedule::Nanoseconds m_serverPeriod = 0; // 0: not told
    PresentSchedule::Nanoseconds m_lockedAt = 0;     // when the server last told a refresh
    BeforePresent m_beforePresent;
    QTimer m_hold;
    QTimer m_watchdog;
};

PictureBox::PictureBox(QWidget* parent, Border border, AutoSize autoSize, Retention retention)
    : m_widget(std::make_unique<Widget>(parent, *this)), m_border(border), m_autoSize(autoSize),
      m_retention(retention)
{
    if (m_retention == Retention::NotRetained)
        m_presenter = std::make_unique<Presenter>(*this);
}

PictureBox::~PictureBox()
{
    settle();
}

QWidget* PictureBox::widget() const
{
    return m_widget.get();
}

void PictureBox::place()
{
    m_widget->setGeometry(px(m_left), px(m_top), px(m_width), px(m_height));
}

void PictureBox::setLeft(int twips)
{
    m_left = twips;
    place();
}

void PictureBox::setTop(int twips)
{
    m_top = twips;
    place();
}

void PictureBox::setWidth(int twips)
{
    twips = std::max(0, twips);
    if (twips == m_width)
        return;
    m_width = twips;
    resizePicture();
    place();
}

void PictureBox::setHeight(int twips)
{
    twips = std::max(0, twips);
    if (twips == m_height)
        return;
    m_height = twips;
    resizePicture();
    place();
}

void PictureBox::resizePicture()
{
    // An auto-size surface draws on the picture put into it, whatever its size.
    if (m_autoSize == AutoSize::On)
        return;
    settle();
    m_kept.clear();
    if (m_onWindow) {
        m_clearFirst = true;
        return;
    }
    m_clearFirst = false;
    const int frame = m_border == Border::Default ? 2 * kDefaultBorderPixels * kTwipsPerPixel : 0;
    const int w = std::max(0, px(m_width - frame));
    const int h = std::max(0, px(m_height - frame));
    if (w == 0 || h == 0) {
        m_picture = QImage();
        return;
    }
    m_picture = QImage(w, h, QImage::Format_RGB32);
    m_picture.fill(m_backPixel);
}

void PictureBox::setVisible(bool visible)
{
    m_visible = visible;
    m_widget->setVisible(visible);
}

void PictureBox::setBackColor(std::uint32_t colour)
{
    m_backPixel = 0xFF000000u | pixelFromColour(colour);
}

void PictureBox::Cls()
{
    beforeDrawing();
    settle();
    // What the frames kept would draw is covered.
    m_kept.clear();
    m_clearFirst = false;
    if (m_onWindow)
        m_clearFirst = true;
    else if (!m_picture.isNull())
        m_picture.fill(m_backPixel);
    drawn();
}

void PictureBox::setPicture(const QImage& picture)
{
    settle();
    m_picture = toSurfaceFormat(picture);
    if (m_autoSize == AutoSize::On) {
        const int frame = m_border == Border::Default ? 2 * kDefaultBorderPixels : 0;
        m_width = (m_picture.width() + frame) * kTwipsPerPixel;
        m_height = (m_picture.height() + frame) * kTwipsPerPixel;
        place();
    }
    drawn();
}

PixelView PictureBox::hdc()
{
    if (m_onWindow)
        return {};
    runKept();
    return viewOf(m_picture);
}

void PictureBox::settle()
{
    if (m_ahead)
        m_ahead->wait();
}

void PictureBox::runKeptAhead()
{
    if (m_onWindow || m_clearFirst || m_picture.isNull() || m_kept.empty())
        return;
    if (!m_ahead)
        m_ahead = std::make_unique<AheadPass>();
    m_ahead->start(m_kept, viewOf(m_picture));
}

void PictureBox::copyPicture(const PixelView& view)
{
    const PixelView from = viewOf(m_picture);
    // A display of 3840x2160 is 33 MB a present: where the worker is there
    // (Wayland), it copies the lower half while this thread copies the upper.
    constexpr std::size_t kSplitFromPixels = std::size_t(4) << 20;
    if (!m_ahead || std::size_t(from.width) * std::size_t(from.height) < kSplitFromPixels) {
        BitBlt(view, 0, 0, from.width, from.height, from, 0, 0, SRCCOPY);
        return;
    }
    const int half = from.height / 2;
    m_ahead->run([view, from, half] { BitBlt(view, 0, half, from.width, from.height - half, from, 0, half, SRCCOPY); });
    BitBlt(view, 0, 0, from.width, half, from, 0, 0, SRCCOPY);
    m_ahead->wait();
}

void PictureBox::runKept()
{
    settle();
    if (m_onWindow)
        return;
    if (m_clearFirst && !m_picture.isNull())
        m_picture.fill(m_backPixel);
    m_clearFirst = false;
    m_kept.runOn(viewOf(m_picture));
}

void PictureBox::restartKept()
{
    m_kept.clear();
    m_clearFirst = true;
}

bool PictureBox::covered() const
{
    return m_presenter && m_presenter->covered();
}

void PictureBox::setBeforePresent(BeforePresent beforePresent)
{
    if (m_presenter)
        m_presenter->setBeforePresent(std::move(beforePresent));
}

void PictureBox::setLeastPresentInterval(std::chrono::nanoseconds interval)
{
    if (m_presenter)
        m_presenter->setLeastInterval(interval);
}

bool PictureBox::shown() const
{
    const QWidget* top = m_widget->window();
    const QWindow* window = top->windowHandle();
    return m_visible && m_widget->isVisible() && !top->isMinimized() && window && window->isExposed() && !covered();
}

void PictureBox::presentFrame(const PendingFrame& frame, FramePass& pass)
{
    // A shown window that is minimised draws nothing; the ticks go on. (One
    // that was never shown draws on its picture.)
    const bool shownWindow = m_presenter && m_widget->window()->isVisible();
    if (shownWindow && !covered() && !shown())
        return;
    if (m_kept.push(frame, pass))
        return;
    // Full. Where the display can be seen, the frames are carried out now:
    // on the picture, or on the window by a present now.
    if (!(shownWindow && covered())) {
        if (m_onWindow)
            presentNow();
        else
            runKept();
    }
    if (m_kept.push(frame, pass))
        return;
    // Nothing could carry them out (a covered window, or one that would not
    // paint): the display starts afresh from this frame, on a cleared
    // picture, and the next present shows what the frames from here draw.
    restartKept();
    m_kept.push(frame, pass);
}

void PictureBox::passGoing(const FramePass& pass)
{
    settle();
    m_kept.forgetPass(pass);
}

void PictureBox::drawn()
{
    if (!m_visible)
        return;
    if (!m_presenter) {
        m_widget->update();
        return;
    }
    m_fresh = true;
    if (shown())
        m_presenter->request(m_widget->window()->windowHandle());
}

void PictureBox::presentNow()
{
    if (!m_widget->isVisible())
        return;
    ++m_presents;
    m_fresh = false;
    m_widget->repaint();
}

bool PictureBox::windowView(QPainter& painter, PixelView& view, bool* oneToOne) const
{
    if (m_retention != Retention::NotRetained)
        return false;
    auto* device = dynamic_cast<QImage*>(painter.paintEngine()->paintDevice());
    // Only where the window's pixels are plain words we can write. An opaque
    // window's premultiplied pixels all have full alpha, which makes them the
    // same words as our 0xFFRRGGBB ones.
    if (!device || device->isNull())
        return false;
    if (device->format() != QImage::Format_RGB32 && device->format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QTransform& to = painter.deviceTransform();
    if (to.type() > QTransform::TxScale)
        return false;
    const QRect at = to.mapRect(QRectF(m_widget->rect())).toAlignedRect();
    if (at.x() < 0 || at.y() < 0)
        return false;
    // Clipped to the window: a display wider than the window has no pixels
    // beyond its edge, and copies there draw nothing.
    const int w = std::clamp(device->width() - at.x(), 0, at.width());
    const int h = std::clamp(device->height() - at.y(), 0, at.height());
    const int stride = int(device->bytesPerLine() / sizeof(std::uint32_t));
    view = {reinterpret_cast<std::uint32_t*>(device->bits()) + std::ptrdiff_t(at.y()) * stride + at.x(), w, h,
            stride};
    if (oneToOne)
        *oneToOne = at.size() == m_widget->size();
    return true;
}

void PictureBox::paint(QPainter& painter, const QRect& area)
{
    PixelView view;
    bool oneToOne = false;
    const bool onDevice = windowView(painter, view, &oneToOne);
    const bool onWindow = onDevice && oneToOne && !m_windowFailed;
    if (m_onWindow && !onWindow) {
        // The window's pixels are no longer ours one to one (a move to a
        // scaled screen) or this is no paint on the window (a grab).
        if (!painter.paintEngine() || !dynamic_cast<QImage*>(painter.paintEngine()->paintDevice())) {
            painter.fillRect(area, QColor::fromRgb(m_backPixel));
            return;
        }
        leaveWindow();
    }
    if (m_onWindow) {
        paintOnWindow(view);
        return;
    }

    runKept();
    if (onDevice && !m_picture.isNull()) {
        // One picture pixel a logical pixel, put on the window's pixels by
        // the stretch the frames are made with: on a scaled screen a block
        // of device pixels, nearest neighbour, never blurred (at a scale of
        // 2 each pixel twice as wide and high). Pixels beyond the picture's
        // are the back colour.
        const QRect target = painter.deviceTransform().mapRect(QRectF(QPoint(), m_picture.size())).toAlignedRect();
        if (m_picture.size() != m_widget->size())
            fill(view, m_backPixel);
        if (target.size() == m_picture.size())
            copyPicture(view);
        else
            StretchBlt(view, 0, 0, target.width(), target.height(), viewOf(m_picture), 0, 0, m_picture.width(),
                       m_picture.height(), SRCCOPY);
    } else {
        const int b = m_border == Border::Default ? kDefaultBorderPixels : 0;
        if (b > 0) {
            painter.fillRect(m_widget->rect(), QColor(0x80, 0x80, 0x80));
        } else if (m_picture.size() != m_widget->size()) {
            painter.fillRect(area, QColor::fromRgb(m_backPixel));
        }
        if (!m_picture.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            const QRect target = QRect(QPoint(b, b), m_picture.size()).intersected(area);
            painter.drawImage(target, m_picture, target.translated(-b, -b));
        }
    }
    if (m_snapshot)
        *m_snapshot = m_picture.copy();
    if (onWindow && m_presenter) {
        // From now on the display draws on the window, which shows what was
        // just painted; its own picture can go.
        m_onWindow = true;
        m_picture = QImage();
    }
}

void PictureBox::paintOnWindow(const PixelView& view)
{
    if (m_clearFirst) {
        fill(view, m_backPixel);
        m_clearFirst = false;
    } else if (view.width > 0 && view.height > 0 && (view.bits[0] >> 24) != 0xFF) {
        // Every pixel drawn here is opaque: the window was cleared since
        // the last paint (as Wayland's buffers with an alpha channel are)
        // and does not keep what is drawn on it.
        m_windowFailed = true;
        leaveWindow();
        fill(view, m_backPixel);
        return;
    }
    m_kept.runOn(view);
    if (m_snapshot) {
        const QImage shown(reinterpret_cast<const uchar*>(view.bits), view.width, view.height,
                           qsizetype(view.stride) * 4, QImage::Format_RGB32);
        *m_snapshot = shown.copy();
    }
}

void PictureBox::leaveWindow()
{
    settle();
    m_onWindow = false;
    FrameQueue kept = m_kept;
    resizePicture();
    m_kept = kept;
    runKept();
    m_widget->update();
}

QImage PictureBox::snapshot()
{
    settle();
    if (!m_onWindow || !shown()) {
        runKept();
        return m_picture.copy();
    }
    QImage taken;
    m_snapshot = &taken;
    m_widget->repaint();
    m_snapshot = nullptr;
    return taken;
}

// ------------------------------------------------------------- accessibility
//
// A control's widget carries its role as a property, and a label's widget
// the label; one factory makes their interfaces, the role's, with the press
// action for a label.

namespace {

const char* const kRoleProperty = "platformAccessibleRole";
const char* const kLabelProperty = "platformLabel";

class AccessibleControl final : public QAccessibleWidget {
public:
    AccessibleControl(QWidget* widget, QAccessible::Role role, Label* label)
        : QAccessibleWidget(widget, role), m_label(label)
    {
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (m_label)
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override
    {
        if (m_label && name == pressAction())
            emit m_label->click(m_label->Index());
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QPointer<Label> m_label;
};

QAccessibleInterface* accessibleControl(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    const QVariant role = widget ? widget->property(kRoleProperty) : QVariant();
    if (!role.isValid())
        return nullptr;
    auto* label = qobject_cast<Label*>(widget->property(kLabelProperty).value<QObject*>());
    return new AccessibleControl(widget, QAccessible::Role(role.toInt()), label);
}

} // namespace

void setAccessible(QWidget* widget, QAccessible::Role role, const QString& name)
{
    // Once for the program; interfaces are made when first asked for.
    static const bool installed = (QAccessible::installFactory(&accessibleControl), true);
    (void)installed;
    widget->setProperty(kRoleProperty, int(role));
    widget->setAccessibleName(name);
}

// --------------------------------------------------------------------- Label

class Label::Widget final : public QWidget {
public:
    Widget(QWidget* parent, Label& owner) : QWidget(parent), m_owner(owner)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), qcolour(m_owner.m_backColour));
        painter.setPen(qcolour(m_owner.m_foreColour));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, m_owner.m_caption);
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        m_pressedInside = rect().contains(e->position().toPoint());
        const auto [x, y] = twips(e);
        emit m_owner.mouseDown(m_owner.m_index, int(e->button()), int(e->modifiers()), x, y);
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const auto [x, y] = twips(e);
        const bool inside = rect().contains(e->position().toPoint());
        // Only the last button up ends the press.
        const bool last = e->buttons() == Qt::NoButton;
        emit m_owner.mouseUp(m_owner.m_index, int(e->button()), int(e->modifiers()), x, y);
        if (last) {
            const bool click = m_pressedInside && inside;
            m_pressedInside = false;
            if (click)
                emit m_owner.click(m_owner.m_index);
        }
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // A second press in quick succession is a press like any other.
        mousePressEvent(e);
    }

private:
    static std::pair<float, float> twips(const QMouseEvent* e)
    {
        return {float(e->position().x() * kTwipsPerPixel), float(e->position().y() * kTwipsPerPixel)};
    }

    Label& m_owner;
    bool m_pressedInside = false;
};

Label::Label(QWidget* parent, int index)
    : m_widget(std::make_unique<Widget>(parent, *this)), m_index(index)
{
    setAccessibleName({}); // a button from the start, named later
}

Label::~Label() = default;

QWidget* Label::widget() const
{
    return m_widget.get();
}

void Label::place()
{
    m_widget->setGeometry(px(m_left), px(m_top), px(m_width), px(m_height));
}

void Label::setLeft(int twips)
{
    m_left = twips;
    place();
}

void Label::setTop(int twips)
{
    m_top = twips;
    place();
}

void Label::setWidth(int twips)
{
    m_width = twips;
    place();
}

void Label::setHeight(int twips)
{
    m_height = twips;
    place();
}

void Label::setCaption(const QString& caption)
{
    m_caption = caption;
    m_widget->update();
}

void Label::setBackColor(std::uint32_t colour)
{
    m_backColour = colour;
    m_widget->update();
}

void Label::setForeColor(std::uint32_t colour)
{
    m_foreColour = colour;
    m_widget->update();
}

void Label::setFont(const QFont& font)
{
    m_widget->setFont(font);
}

void Label::Refresh()
{
    m_widget->repaint();
}

void Label::setAccessibleName(const QString& name)
{
    m_widget->setProperty(kLabelProperty, QVariant::fromValue<QObject*>(this));
    setAccessible(m_widget.get(), QAccessible::Button, name);
}

void Label::setToolTipText(const QString& text)
{
    m_widget->setToolTip(text);
}

// --------------------------------------------------------------------- Timer

Timer::Timer(QObject* parent) : QObject(parent), m_clock(steadyNow), m_schedule(kNanosecondsPerMs)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::fire);
}

int Timer::interval() const
{
    return m_timer.interval();
}

void Timer::setInterval(int ms)
{
    m_timer.setInterval(ms);
    m_schedule.setPeriod(TickSchedule::Nanoseconds(std::max(ms, 1)) * kNanosecondsPerMs);
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    ++m_starts;
    if (enabled) {
        // The count starts before the window system's timer, so that its
        // fires never come before the ticks they are for.
        m_schedule.start(m_clock());
        m_timer.start(); // restarts the interval when already running
    } else {
        m_schedule.stop();
        m_timer.stop();
    }
}

void Timer::setSteadyClock(SteadyClock clock)
{
    m_clock = clock ? std::move(clock) : SteadyClock(steadyNow);
    if (m_enabled)
        m_schedule.start(m_clock());
}

void Timer::fire()
{
    deliver(m_clock());
}

void Timer::runDue(std::chrono::nanoseconds ahead)
{
    if (m_enabled)
        deliver(m_clock() + std::max<TickSchedule::Nanoseconds>(0, ahead.count()));
}

void Timer::deliver(TickSchedule::Nanoseconds until)
{
    const TickSchedule::Nanoseconds now = m_clock();
    const TickSchedule::Due due = m_schedule.take(until);
    const unsigned starts = m_starts;
    const double outer = m_lateness;
    for (int i = 0; i < due.count && m_starts == starts; ++i) {
        m_lateness = double(now - (due.firstDue + i * m_schedule.period())) * 1e-9;
        ++m_ticks;
        emit timer();
    }
    m_lateness = outer;
}

// -------------------------------------------------------------- CommonDialog

namespace {

// Each letter as the set of its two cases, "*.jpg" as "*.[jJ][pP][gG]".
QString eitherCase(const QString& pattern)
{
    QString result;
    for (const QChar c : pattern) {
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        if (lower == upper)
            result += c;
        else
            result += QLatin1Char('[') + lower + upper + QLatin1Char(']');
    }
    return result;
}

// The dialogs' own words.
struct DialogText {
    Q_DECLARE_TR_FUNCTIONS(CommonDialog)
};

// Whether the file chosen at path may be replaced: yes where there is none,
// else as the user answers, No being the default.
bool mayReplace(QWidget* dialog, const QString& path)
{
    const QFileInfo chosen(path);
    if (!chosen.exists() && !chosen.isSymLink())
        return true;
    QMessageBox box(QMessageBox::Warning, dialog->windowTitle(), QString(), QMessageBox::Yes | QMessageBox::No,
                    dialog);
    setPlainTexts(box, DialogText::tr("%1 already exists.\nDo you want to replace it?").arg(chosen.fileName()));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

QStringList CommonDialog::nameFilters(const QString& filter, PatternCase patternCase)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            // "*.*" means every file, with a dot in its name or not.
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
            if (patternCase == PatternCase::EitherCase)
                p = eitherCase(p);
        }
        result << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return result;
}

QString CommonDialog::startFolder() const
{
    if (!InitDir.isEmpty())
        return InitDir;
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir())
        return m_lastFolder;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

void CommonDialog::ShowOpen()
{
    QFileDialog dialog(m_parent, DialogTitle, startFolder());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    FileName.clear();
    run(dialog, PatternCase::EitherCase);
}

void CommonDialog::ShowSave()
{
    QFileDialog dialog(m_parent, DialogTitle, startFolder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList patterns = Filter.section(QLatin1Char('|'), 1, 1).split(QLatin1Char(';'));
    if (patterns.constFirst().startsWith(QLatin1String("*.")) && patterns.constFirst() != QLatin1String("*.*"))
        dialog.setDefaultSuffix(patterns.constFirst().mid(2));
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    FileName.clear();
    // The question before a file is replaced is ours: Qt's own dialog puts
    // the file's name into a message box that reads it as markup.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    run(dialog, PatternCase::AsWritten, [&dialog](const QString& path) { return mayReplace(&dialog, path); });
}

void CommonDialog::run(QFileDialog& dialog, PatternCase patternCase, const std::function<bool(const QString&)>& mayTake)
{
    dialog.setObjectName(QStringLiteral("CommonDialog"));
    // The desktop's own dialog where its platform theme has one: a confined
    // program sees the user's files only through the portal's. The patterns'
    // own text is already in the descriptions.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(nameFilters(Filter, patternCase));
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString chosen = dialog.selectedFiles().constFirst();
        // Not that one: the dialog again, as it was, for another.
        if (mayTake && !mayTake(chosen))
            continue;
        FileName = chosen;
        m_lastFolder = QFileInfo(FileName).absolutePath();
        break;
    }
}

// ---------------------------------------------------------------------- font

QFont controlFont(const QString& family, double pointSize, bool bold)
{
    QFont font;
    if (QFontDatabase::hasFamily(family))
        font.setFamily(family);
    else
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace platform
