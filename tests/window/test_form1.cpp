// Form1 on the offscreen platform: the relayout for chosen outer sizes, the
// start-up, and the tick drawing on the display.
#include "support/test_form.h"
#include "support/widget_test.h"

#include <QBackingStore>
#include <QMoveEvent>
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
    void frameArrivingWithoutResizeRelaysOut();
    void controlsAsDesigned();
    void startShowsTheStartSizeAndTicks();
    void tickStampsTheChosenMotifCentred();
    void shownDisplayDrawsOnTheWindow();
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
    QCOMPARE(form.Picture5.picture().size(), display.size());
    QVERIFY(!form.Picture5.isVisible());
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

void TestForm1::frameArrivingWithoutResizeRelaysOut()
{
    TestForm form;
    form.Form_Resize();
    QCOMPARE(form.Option1[0]->widget()->y(), 307);

    // The window manager's frame adds 25 px of caption: the inner area keeps
    // its size, only the outer size grows, and no event says so.
    form.outer = QSize(454, 377);
    QTRY_COMPARE(form.Option1[0]->widget()->y(), 332);
    QCOMPARE(pixels(form.Picture2), QRect(0, 0, 454, 330));

    // A move that keeps the outer size leaves the trails alone.
    platform::fill(form.Picture2.hdc(), 0xFFFFFF);
    QMoveEvent again(QPoint(10, 35), QPoint(0, 25));
    QCoreApplication::sendEvent(&form, &again);
    QTest::qWait(120); // the watch looks more than once, and sees no change
    QCOMPARE(form.shown(0, 0), QRgb(0xFFFFFF));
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
    const char* captions[] = {"1", "2", "3", "4", "5", "i"};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(form.Option1[i]->caption(), QString::fromLatin1(captions[i]));
        QCOMPARE(form.Option1[i]->backColor(), 0x404040u);
        QCOMPARE(form.Option1[i]->widget()->font().bold(), true);
        QCOMPARE(form.Option1[i]->widget()->font().pointSizeF(), 8.25);
        QCOMPARE(form.Option1[i]->top(), 5760);
        QCOMPARE(form.Option1[i]->Index(), i);
    }
    // Built-in slots hold their 100 x 100 pictures inside the 2 px frame; the
    // import slot is empty at the same outer size.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(form.Picture1[i]->width(), 1560);
        QCOMPARE(form.Picture1[i]->height(), 1560);
        QVERIFY(!form.Picture1[i]->isVisible());
        QCOMPARE(form.Picture1[i]->picture().size(), i < 5 ? QSize(100, 100) : QSize(0, 0));
    }
    QCOMPARE(form.CommonDialog1.DialogTitle, QStringLiteral("Import Your Own Image"));
}

void TestForm1::startShowsTheStartSizeAndTicks()
{
    Form1 form;
    form.start();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.size(), QSize(446, 323));
    // The relayout goes by the outer size, whatever frame the platform gives.
    const QSize outer = form.frameGeometry().size();
    QCOMPARE(form.Option1[0]->widget()->y(), outer.height() - 45);
    QCOMPARE(form.Picture2.picture().size(), QSize(outer.width(), outer.height() - 47));
    // Ticks draw the first motif around the centre within a few ticks.
    const auto centre = [&] { return form.Picture2.hdc().row(outer.height() / 2 - 23)[outer.width() / 2] & 0xFFFFFF; };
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

// Once shown, the display has no picture of its own: the copies land on the
// window's pixels, a grab shows them, and a repaint by the window system
// leaves black where they were.
void TestForm1::shownDisplayDrawsOnTheWindow()
{
    TestForm form;
    form.resize(454, 352);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Form_Resize();
    form.Timer1.setEnabled(false);
    form.Timer1_Timer();

    const QImage* window = dynamic_cast<QImage*>(form.backingStore()->paintDevice());
    QVERIFY(window);
    const platform::PixelView d = form.Picture2.hdc();
    QCOMPARE(static_cast<const void*>(d.bits), static_cast<const void*>(window->constBits()));
    // The display reaches past the window's edge; its pixels end there.
    QCOMPARE(d.width, std::min(454, window->width()));
    // Drawing on the window, it keeps no picture of its own.
    QVERIFY(form.Picture2.picture().isNull());

    const QImage motif = form.Picture1[0]->picture();
    QCOMPARE(window->pixel(175, 100) & 0xFFFFFF, motif.pixel(0, 0) & 0xFFFFFF);
    QCOMPARE(form.Picture2.widget()->grab().toImage().pixel(175, 100) & 0xFFFFFF, motif.pixel(0, 0) & 0xFFFFFF);
    QCOMPARE(form.grab().toImage().pixel(200, 150) & 0xFFFFFF, window->pixel(200, 150) & 0xFFFFFF);

    form.Picture2.widget()->repaint();
    QCOMPARE(window->pixel(175, 100) & 0xFFFFFF, QRgb(0));
    form.Timer1_Timer();
    QCOMPARE(window->pixel(175, 100) & 0xFFFFFF, motif.pixel(0, 0) & 0xFFFFFF);
}

QUORVANE_WIDGET_TEST_MAIN(TestForm1)
#include "test_form1.moc"
