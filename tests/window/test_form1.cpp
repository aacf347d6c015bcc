// Form1 on the offscreen platform: the relayout for chosen outer sizes, the
// start-up, and the tick drawing on the display.
#include "support/test_form.h"
#include "support/widget_test.h"
#include "motifs/motifs.h"

#include <QThread>
#include <QtTest>

namespace {

using testing_support::TestForm;

QRect pixels(const platform::PictureBox& p)
{
    return {platform::px(p.left()), platform::px(p.top()), platform::px(p.width()), platform::px(p.height())};
}

} // namespace

class TestForm1 : public QObject {
    Q_OBJECT
private slots:
    void relayoutPlacesDisplayAndButtons_data();
    void relayoutPlacesDisplayAndButtons();
    void relayoutClearsTheDisplayAndRestartsTheTimer();
    void tinyWindowHasNoDisplayAndRecovers();
    void outerSizeIsTheInnerSizePlusTheDesignFrame();
    void controlsAsDesigned();
    void captionsAreGreenOnGrey_data();
    void captionsAreGreenOnGrey();
    void startShowsTheStartSizeAndTicks();
    void tickStampsTheChosenMotifCentred();
    void shownDisplayPresentsOncePerUpdateRequest();
    void minimisedWindowDrawsNothingWhileTicksGoOn();
};

void TestForm1::relayoutPlacesDisplayAndButtons_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QRect>("display");
    QTest::addColumn<int>("buttonTop");

    QTest::newRow("start size") << QSize(454, 352) << QRect(0, 0, 454, 305) << 307;
    QTest::newRow("wider") << QSize(800, 352) << QRect(0, 0, 800, 305) << 307;
    QTest::newRow("taller") << QSize(454, 600) << QRect(0, 0, 454, 553) << 555;
    QTest::newRow("full HD") << QSize(1920, 1080) << QRect(0, 0, 1920, 1033) << 1035;
    QTest::newRow("one pixel more") << QSize(455, 353) << QRect(0, 0, 455, 306) << 308;
}

void TestForm1::relayoutPlacesDisplayAndButtons()
{
    QFETCH(QSize, outer);
    QFETCH(QRect, display);
    QFETCH(int, buttonTop);

    TestForm form;
    form.outer = outer;
    form.Form_Resize();

    QCOMPARE(pixels(form.Picture2), display);
    QCOMPARE(form.Picture2.widget()->geometry(), display);
    QVERIFY(form.Picture2.isVisible());
    QCOMPARE(form.Picture2.picture().size(), display.size());
    // The buffer has the display's size, wherever it stands.
    QCOMPARE(form.Picture5.width(), form.Picture2.width());
    QCOMPARE(form.Picture5.height(), form.Picture2.height());
    QCOMPARE(form.Picture5.hdc().width, display.width());
    QCOMPARE(form.Picture5.hdc().height, display.height());
    // Only the buttons' top follows the window: 8 px in, 24 px apart, 17 x 17.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(form.Option1[i]->widget()->geometry(), QRect(8 + 24 * i, buttonTop, 17, 17));
}

void TestForm1::relayoutClearsTheDisplayAndRestartsTheTimer()
{
    TestForm form;
    form.Form_Resize();
    form.Picture2.picture(); // sized by the relayout
    platform::fill(form.Picture2.hdc(), 0xFFFFFF);
    QThread::msleep(6); // the interval has run on without the event loop
    QVERIFY(form.Timer1.remainingTime() <= 4);

    form.Form_Resize(); // the same size: still a relayout
    QCOMPARE(form.shown(0, 0), QRgb(0));
    QCOMPARE(form.shown(453, 304), QRgb(0));
    QVERIFY(form.Timer1.isEnabled());
    QVERIFY(form.Timer1.remainingTime() >= 7);
}

void TestForm1::tinyWindowHasNoDisplayAndRecovers()
{
    TestForm form;
    for (QSize tiny : {QSize(454, 47), QSize(454, 20), QSize(160, 0)}) {
        form.outer = tiny;
        form.Form_Resize();
        QCOMPARE(form.Picture2.height(), 0);
        QCOMPARE(form.Picture5.height(), 0);
        QVERIFY(form.Picture2.picture().isNull());
        form.Timer1_Timer();
        form.Timer1_Timer();
    }
    form.outer = QSize(454, 352);
    form.Form_Resize();
    form.Timer1_Timer();
    QCOMPARE(form.Picture2.picture().size(), QSize(454, 305));
    QVERIFY(form.shown(175, 100) != 0); // the motif is back
}

void TestForm1::outerSizeIsTheInnerSizePlusTheDesignFrame()
{
    // No window system frame enters the layout: the offscreen platform draws
    // none, and the buttons still stand 20 px above the inner area's bottom.
    Form1 form;
    form.resize(446, 323);
    QCOMPARE(form.Width(), 448 * 15);
    QCOMPARE(form.Height(), 348 * 15);
    form.Form_Resize();
    QCOMPARE(form.Option1[0]->widget()->y(), 303);
    QCOMPARE(pixels(form.Picture2), QRect(0, 0, 448, 301));
}

void TestForm1::controlsAsDesigned()
{
    TestForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Quorvane"));
    QVERIFY(!form.windowIcon().isNull());
    QVERIFY(form.windowIcon().availableSizes().contains(QSize(32, 32)));
    QVERIFY(form.windowIcon().availableSizes().contains(QSize(16, 16)));
    QCOMPARE(form.Timer1.interval(), 10);
    QVERIFY(form.Timer1.isEnabled());
    for (int i = 0; i < motifs::kSlotCount; ++i) {
        QCOMPARE(form.Option1[i]->caption(), QString::fromLatin1(motifs::kMotifs[i].caption));
        QCOMPARE(form.Option1[i]->left(), 120 + 360 * i);
        QCOMPARE(form.Option1[i]->backColor(), 0x404040u);
        QCOMPARE(form.Option1[i]->widget()->font().bold(), true);
        QCOMPARE(form.Option1[i]->widget()->font().pointSizeF(), 8.25);
        QCOMPARE(form.Option1[i]->top(), 5760);
        QCOMPARE(form.Option1[i]->Index(), i);
    }
    // Built-in slots hold their 100 x 100 pictures inside the 2 px frame; the
    // import slot is empty at the same outer size.
    for (int i = 0; i < motifs::kSlotCount; ++i) {
        QCOMPARE(form.Picture1[i]->width(), 1560);
        QCOMPARE(form.Picture1[i]->height(), 1560);
        QVERIFY(!form.Picture1[i]->isVisible());
        QCOMPARE(form.Picture1[i]->picture().size(), i < motifs::kBuiltInCount ? QSize(100, 100) : QSize(0, 0));
    }
    QCOMPARE(form.CommonDialog1.DialogTitle, QStringLiteral("Import Your Own Image"));
}

void TestForm1::captionsAreGreenOnGrey_data()
{
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<QRgb>("grey");
    QTest::newRow("released") << false << QRgb(0xFF404040);
    QTest::newRow("pressed") << true << QRgb(0xFF525252);
}

// The captions are drawn as the design's bitmap font was, without
// antialiasing: each pixel of a button is the caption's green or the
// button's grey, whatever font the machine has.
void TestForm1::captionsAreGreenOnGrey()
{
    QFETCH(bool, pressed);
    QFETCH(QRgb, grey);
    constexpr QRgb green = 0xFF00FF00;
    TestForm form;
    form.start();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (int i = 0; i < motifs::kSlotCount; ++i) {
        QWidget* button = form.Option1[i]->widget();
        QVERIFY(button->font().styleStrategy() & QFont::NoAntialias);
        if (pressed)
            QTest::mousePress(button, Qt::LeftButton, {}, QPoint(8, 8));
        const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (pressed)
            QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(30, 30));
        int greens = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                QVERIFY2(p == green || p == grey,
                         qPrintable(QStringLiteral("button %1 at %2,%3: #%4").arg(i).arg(x).arg(y).arg(p & 0xFFFFFF, 6, 16, QChar('0'))));
                greens += p == green;
            }
        QVERIFY2(greens >= 3, qPrintable(QStringLiteral("button %1 has %2 green pixels").arg(i).arg(greens)));
    }
}

void TestForm1::startShowsTheStartSizeAndTicks()
{
    Form1 form;
    form.start();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.size(), QSize(446, 323));
    // The relayout goes by the inner size and the design frame.
    const QSize outer = form.size() + QSize(2, 25);
    QCOMPARE(form.Option1[0]->widget()->y(), outer.height() - 45);
    QCOMPARE(pixels(form.Picture2), QRect(0, 0, outer.width(), outer.height() - 47));
    // Ticks draw the first motif around the centre within a few ticks, on
    // the window's own pixels.
    QTRY_VERIFY(form.Picture2.drawsOnWindow());
    QVERIFY(form.Picture2.picture().isNull());
    const auto centre = [&] { return form.Picture2.snapshot().pixel(outer.width() / 2, outer.height() / 2 - 23) & 0xFFFFFF; };
    QTRY_VERIFY(centre() != 0);
}

void TestForm1::tickStampsTheChosenMotifCentred()
{
    TestForm form;
    form.Form_Resize();
    form.Timer1_Timer();
    const QImage motif = form.Picture1[0]->picture();
    // 454 x 305 display, 104 x 104 slot: the picture's corner at (175, 100).
    QCOMPARE(form.shown(175, 100), motif.pixel(0, 0) & 0xFFFFFF);
    QCOMPARE(form.shown(274, 199), motif.pixel(99, 99) & 0xFFFFFF);
    QCOMPARE(form.shown(174, 100), QRgb(0));
    QCOMPARE(form.random().drawn, 2);
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Shows the start-size window and stops its timer: ticks come when the test
// asks. False when the window is not exposed.
bool showStopped(TestForm& form)
{
    form.resize(454 - 2, 352 - 25);
    form.show();
    const bool exposed = QTest::qWaitForWindowExposed(&form);
    form.Timer1.setEnabled(false);
    return exposed;
}

// A shown display presents at the window's update request: ticks in a row
// with no turn of the event loop between them cost one paint, which shows
// the newest frame.
void TestForm1::shownDisplayPresentsOncePerUpdateRequest()
{
    TestForm form;
    QVERIFY(showStopped(form));
    QTest::qWait(50); // the paints of the showing are done
    PaintCounter counter(form.Picture2.widget());

    for (int i = 0; i < 3; ++i)
        form.Timer1_Timer();
    QCOMPARE(counter.paints, 0);
    QTRY_COMPARE(counter.paints, 1);
    QTest::qWait(30);
    QCOMPARE(counter.paints, 1);

    const QImage motif = form.Picture1[0]->picture();
    QVERIFY(form.Picture2.drawsOnWindow());
    QCOMPARE(form.Picture2.snapshot().pixel(175, 100) & 0xFFFFFF, motif.pixel(0, 0) & 0xFFFFFF);
}

void TestForm1::minimisedWindowDrawsNothingWhileTicksGoOn()
{
    TestForm form;
    QVERIFY(showStopped(form));
    form.Timer1_Timer();
    QTRY_VERIFY(form.Picture2.drawsOnWindow());
    const QImage before = form.Picture2.snapshot();

    form.showMinimized();
    QTRY_VERIFY(form.isMinimized());
    form.random().draws = {0.9, 0.9, 0.9, 0.9};
    form.Timer1_Timer();
    form.Timer1_Timer();
    QVERIFY(form.drift.velX > 0); // the drift moved on
    form.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.Picture2.snapshot(), before);

    // Back on screen, the next tick draws again.
    form.Timer1_Timer();
    QVERIFY(form.Picture2.snapshot() != before);
}

QUORVANE_WIDGET_TEST_MAIN(TestForm1)
#include "test_form1.moc"
