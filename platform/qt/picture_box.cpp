#include "picture_box.h"

#include "platform/picture/qt_pixels.h"
#include "platform/qt/display_on_picture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

constexpr int kDefaultBorderPixels = 2;

} // namespace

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

PictureBox::PictureBox(QWidget* parent, Border border, AutoSize autoSize, Retention retention)
    : m_widget(std::make_unique<Widget>(parent, *this)), m_border(border), m_autoSize(autoSize),
      m_retention(retention), m_drawing(makeDrawing(DisplayWay::OwnPicture, QSize(), 0, borderPixels()))
{
    if (isDisplay())
        m_pacer = std::make_unique<PresentPacer>(static_cast<PacedDisplay&>(*this));
}

PictureBox::~PictureBox()
{
    m_drawing->settle();
}

QWidget* PictureBox::widget() const
{
    return m_widget.get();
}

void PictureBox::place()
{
    m_widget->setGeometry(px(m_left), px(m_top), px(m_width), px(m_height));
}

void PictureBox::resize(int widthTwips, int heightTwips)
{
    widthTwips = std::max(0, widthTwips);
    heightTwips = std::max(0, heightTwips);
    if (widthTwips == m_width && heightTwips == m_height)
        return;
    m_width = widthTwips;
    m_height = heightTwips;
    resizePicture();
    place();
}

int PictureBox::borderPixels() const
{
    return m_border == Border::Default ? kDefaultBorderPixels : 0;
}

QSize PictureBox::innerSize() const
{
    const int frame = 2 * borderPixels() * kTwipsPerPixel;
    return {std::max(0, px(m_width - frame)), std::max(0, px(m_height - frame))};
}

void PictureBox::resizePicture()
{
    // An auto-size surface draws on the picture put into it, whatever its size.
    if (m_autoSize == AutoSize::On)
        return;
    m_drawing->settle();
    m_waiting.clear();
    m_drawing->resize(innerSize(), m_backPixel);
}

void PictureBox::setVisible(bool visible)
{
    m_visible = visible;
    m_widget->setVisible(visible);
}

void PictureBox::setBackColor(std::uint32_t colour)
{
    m_backPixel = 0xFF000000u | pixelFromColour(colour);
    m_drawing->setBack(m_backPixel);
}

void PictureBox::Cls()
{
    beforeDrawing();
    m_drawing->settle();
    // What the frames waiting would draw is covered.
    m_waiting.clear();
    m_drawing->clear(m_backPixel);
    drawn();
}

void PictureBox::setPicture(const QImage& picture)
{
    m_drawing->settle();
    auto own = std::make_unique<PictureDrawing>(QSize(), m_backPixel, borderPixels());
    own->setPicture(toSurfaceFormat(picture));
    m_drawing = std::move(own);
    m_drawing->setBack(m_backPixel);
    if (m_autoSize == AutoSize::On) {
        const int frame = 2 * borderPixels();
        m_width = (m_drawing->picture().width() + frame) * kTwipsPerPixel;
        m_height = (m_drawing->picture().height() + frame) * kTwipsPerPixel;
        place();
    }
    drawn();
}

PixelView PictureBox::hdc()
{
    return m_drawing->hdc(m_waiting);
}

void PictureBox::runAhead()
{
    m_drawing->runAhead(m_waiting);
}

void PictureBox::restartWaiting()
{
    m_waiting.clear();
    m_drawing->clearFirst();
}

bool PictureBox::covered() const
{
    return m_pacer && m_pacer->covered();
}

void PictureBox::setBeforePresent(BeforePresent beforePresent)
{
    if (m_pacer)
        m_pacer->setBeforePresent(std::move(beforePresent));
}

void PictureBox::setLeastPresentInterval(std::chrono::nanoseconds interval)
{
    if (m_pacer)
        m_pacer->setLeastInterval(interval);
}

bool PictureBox::canBeSeen() const
{
    const QWidget* top = m_widget->window();
    const QWindow* window = top->windowHandle();
    return m_visible && m_widget->isVisible() && !top->isMinimized() && window && window->isExposed() && !covered();
}

void PictureBox::takeFrame(const PendingFrame& frame, FramePass& pass)
{
    // A shown window that is minimised draws nothing; the ticks go on. (One
    // that was never shown draws on its picture.)
    const bool shownWindow = m_pacer && m_widget->window()->isVisible();
    if (shownWindow && !covered() && !canBeSeen())
        return;
    if (m_waiting.push(frame, pass))
        return;
    // Full. Where the display can be seen, the frames are carried out now:
    // on the picture, or on the window by a present now.
    if (!(shownWindow && covered()) && !m_drawing->carryOut(m_waiting))
        paintPresent();
    if (m_waiting.push(frame, pass))
        return;
    // Nothing could carry them out (a covered window, or one that would not
    // paint): the display starts afresh from this frame, on a cleared
    // picture, and the next present shows what the frames from here draw.
    restartWaiting();
    m_waiting.push(frame, pass);
}

void PictureBox::passGoing(const FramePass& pass)
{
    m_drawing->settle();
    m_waiting.forgetPass(pass);
}

void PictureBox::drawn()
{
    if (!m_visible)
        return;
    if (!m_pacer) {
        m_widget->update();
        return;
    }
    m_fresh = true;
    if (canBeSeen())
        m_pacer->request(m_widget->window()->windowHandle());
}

void PictureBox::paintPresent()
{
    if (!m_widget->isVisible())
        return;
    ++m_presents;
    m_fresh = false;
    m_widget->repaint();
}

void PictureBox::switchTo(DisplayWay way)
{
    m_drawing->settle();
    m_drawing = makeDrawing(way, innerSize(), m_backPixel, borderPixels());
    m_drawing->setBack(m_backPixel);
    m_drawing->carryOut(m_waiting);
}

void PictureBox::paint(QPainter& painter, const QRect& area)
{
    const WindowPixels pixels = windowPixels(painter, *m_widget, m_retention);
    const DisplayWay way = chooseWay(m_drawing->way(), m_retention, pixels, m_windowKeeps);
    // The window's pixels are no longer ours one to one (a move to a scaled
    // screen): a picture of its own takes over before this paint, and shows
    // the frames waiting on black, as after a repaint by the window system.
    if (way != m_drawing->way() && !m_drawing->paintsBeforeLeaving()) {
        switchTo(way);
        m_widget->update();
    }
    if (!m_drawing->paint(painter, area, pixels, m_waiting, m_backPixel)) {
        m_windowKeeps = WindowKeeps::No;
        switchTo(DisplayWay::OwnPicture);
        m_widget->update();
        return;
    }
    // From now on the display draws on the window, which shows what was
    // just painted; its own picture can go.
    if (way != m_drawing->way())
        switchTo(way);
}

QImage PictureBox::snapshot()
{
    m_drawing->settle();
    // A display drawing on the window that is not shown has no pixels to read.
    if (way() == DisplayWay::OnWindow && !canBeSeen())
        return {};
    return m_drawing->snapshot(*m_widget, m_waiting);
}

} // namespace platform
