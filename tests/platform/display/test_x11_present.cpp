// The display presented through the Present extension, on Qt's connection in
// an X server of its own (on_xvfb.sh): what the screen shows, read back from
// the server, is what composeFrame gives on plain memory, whether 1, 2, 3 or
// 8 frames come between two presents, in both ways the pixmaps get their
// pixels; a storm of new sizes never shows a frame of an earlier size.
#include "effect/compositor.h"
#include "platform/display/x11_present.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

namespace {

using platform::MemorySurface;
using platform::PixelView;
using platform::X11Present;
using Want = platform::X11PresentSurface::Want;

constexpr std::uint32_t kBack = 0xFF203040u;

xcb_connection_t* qtConnection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The display's surface as composeFrame sees it: its frames wait in a queue
// for the back-end's next present, which the test asks for as the display's
// pacer would, at the back-end's frameDue.
class PresentedDisplay final : public platform::Surface {
public:
    PresentedDisplay(QWidget& widget, Want want) : m_widget(&widget)
    {
        platform::BackendStart start;
        start.widget = &widget;
        start.size = widget.size();
        start.back = kBack;
        start.events.frameDue = [this] { ++frameDues; };
        start.events.presented = [this](std::int64_t, std::int64_t) { ++presented; };
        back = X11Present::make(start, want);
    }
    int width() const override { return m_widget->width() * 15; }
    int height() const override { return m_widget->height() * 15; }
    PixelView hdc() override { return back->hdc(waiting); }
    void takeFrame(const platform::PendingFrame& frame, platform::FramePass& pass) override
    {
        if (!waiting.push(frame, pass)) {
            back->carryOut(waiting);
            waiting.push(frame, pass);
        }
    }
    void passGoing(const platform::FramePass& pass) override { waiting.forgetPass(pass); }

    // A new size, as the display gives it: the inner size, then the place.
    void resize(QSize size)
    {
        m_widget->resize(size);
        waiting.clear();
        back->resize(size, kBack);
        back->place(QRect(m_widget->mapTo(m_widget->window(), QPoint()), size));
    }

    // Draws with draw, presents once the back-end says it may, and waits
    // until the server has shown it.
    bool presentWith(const std::function<void()>& draw)
    {
        const int due = frameDues;
        back->askFrame();
        if (!QTest::qWaitFor([&] { return frameDues > due; }, 5000))
            return false;
        draw();
        const int shown = presented;
        return back->present(waiting) && QTest::qWaitFor([&] { return presented > shown && !back->onItsWay(); }, 5000);
    }

    // What the server shows in the display's window, 0x00RRGGBB.
    QImage shown()
    {
        xcb_connection_t* c = qtConnection();
        const int w = m_widget->width(), h = m_widget->height();
        auto* reply = xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, back->window(), 0, 0, w, h, ~0u), nullptr);
        if (!reply)
            return {};
        QImage image(w, h, QImage::Format_RGB32);
        const auto* words = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                reinterpret_cast<std::uint32_t*>(image.scanLine(y))[x] = words[y * w + x] | 0xFF000000u;
        std::free(reply);
        return image;
    }

    std::unique_ptr<X11Present> back;
    platform::FrameQueue waiting;
    int frameDues = 0;
    int presented = 0;

private:
    QWidget* m_widget;
};

QImage imageOf(MemorySurface& surface)
{
    const PixelView v = surface.hdc();
    QImage image(v.width, v.height, QImage::Format_RGB32);
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x)
            reinterpret_cast<std::uint32_t*>(image.scanLine(y))[x] = v.row(y)[x] | 0xFF000000u;
    return image;
}

// Where two pictures first differ, for the failure's message.
QByteArray firstDifference(const QImage& got, const QImage& want)
{
    if (got.size() != want.size())
        return "sizes differ";
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y))
                return QByteArray("first difference at ") + QByteArray::number(x) + "," + QByteArray::number(y);
    return {};
}

// A motif of its own pixels on a slot with the default frame.
struct Motif {
    Motif(int w, int h) : slot((w + 4) * 15, (h + 4) * 15, 30)
    {
        const PixelView v = slot.hdc();
        for (int y = 0; y < v.height; ++y)
            for (int x = 0; x < v.width; ++x)
                v.row(y)[x] = 0xFF000000u | (std::uint32_t(x * 37 + y * 11) & 0xFFu) << 16 | std::uint32_t(y * 5) << 8 |
                              std::uint32_t(x * 3 & 0xFF);
    }
    MemorySurface slot;
};

} // namespace

class TestX11PresentDisplay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameAsComposeFrame_data();
    void sameAsComposeFrame();
    void resizeStormShowsNoStaleFrame();
};

void TestX11PresentDisplay::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("only on X11");
}

void TestX11PresentDisplay::sameAsComposeFrame_data()
{
    QTest::addColumn<int>("between");
    QTest::addColumn<int>("want");
    QTest::addColumn<QSize>("size");
    for (const int between : {1, 2, 3, 8})
        for (const auto& [name, want] : {std::pair{"shm", int(Want::Any)}, {"put image", int(Want::PutImage)}})
            for (const QSize size : {QSize(454, 305), QSize(641, 479)})
                QTest::addRow("%d frames, %s, %dx%d", between, name, size.width(), size.height())
                    << between << want << size;
}

void TestX11PresentDisplay::sameAsComposeFrame()
{
    QFETCH(int, between);
    QFETCH(int, want);
    QFETCH(QSize, size);
    QWidget top;
    top.resize(size + QSize(20, 30));
    QWidget widget(&top);
    widget.setGeometry(QRect(QPoint(10, 20), size));
    PresentedDisplay display(widget, Want(want));
    QVERIFY(display.back);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    display.back->place(widget.geometry());

    MemorySurface reference(size.width() * 15, size.height() * 15);
    platform::fill(reference.hdc(), kBack);
    MemorySurface memoryBuffer(size.width() * 15, size.height() * 15);
    platform::DeferredBuffer deferredBuffer(size.width() * 15, size.height() * 15);
    Motif motifs[2] = {Motif(100, 80), Motif(60, 90)};
    int frame = 0;
    for (int present = 0; present < 6; ++present) {
        QVERIFY(display.presentWith([&] {
            for (int i = 0; i < between; ++i, ++frame) {
                const double offX = (frame % 5 - 2) * 1.5, offY = (frame % 3 - 1) * 2.5;
                effect::composeFrame({reference, memoryBuffer, motifs[frame % 2].slot}, offX, offY);
                effect::composeFrame({display, deferredBuffer, motifs[frame % 2].slot}, offX, offY);
            }
        }));
        const QImage got = display.shown(), expected = imageOf(reference);
        QVERIFY2(got == expected, firstDifference(got, expected).constData());
    }
}

// Each new size shows the back colour and the frames drawn since, never a
// pixel of the frames before; sizes come faster than the presents.
void TestX11PresentDisplay::resizeStormShowsNoStaleFrame()
{
    QWidget top;
    top.resize(700, 500);
    QWidget widget(&top);
    widget.setGeometry(0, 0, 320, 200);
    PresentedDisplay display(widget, Want::Any);
    QVERIFY(display.back);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    Motif motif(40, 30);
    const QSize sizes[] = {{321, 200}, {200, 321}, {640, 480}, {1, 1}, {333, 222}, {334, 222}, {500, 90}};
    int round = 0;
    for (const QSize size : sizes) {
        // Sizes in a row with frames and presents between, unwaited for.
        for (int storm = 0; storm < 3; ++storm) {
            display.resize(size - QSize(storm, storm % 2));
            platform::DeferredBuffer buffer(widget.width() * 15, widget.height() * 15);
            effect::composeFrame({display, buffer, motif.slot}, storm, 0);
            display.back->present(display.waiting);
        }
        display.resize(size);
        MemorySurface reference(size.width() * 15, size.height() * 15);
        platform::fill(reference.hdc(), kBack);
        MemorySurface memoryBuffer(size.width() * 15, size.height() * 15);
        platform::DeferredBuffer deferredBuffer(size.width() * 15, size.height() * 15);
        ++round;
        QVERIFY(display.presentWith([&] {
            effect::composeFrame({reference, memoryBuffer, motif.slot}, round, -round);
            effect::composeFrame({display, deferredBuffer, motif.slot}, round, -round);
        }));
        const QImage got = display.shown(), expected = imageOf(reference);
        QVERIFY2(got == expected, (QByteArray::number(size.width()) + "x" + QByteArray::number(size.height()) +
                                   ": " + firstDifference(got, expected))
                                      .constData());
    }
}

QTEST_MAIN(TestX11PresentDisplay)
#include "test_x11_present.moc"
