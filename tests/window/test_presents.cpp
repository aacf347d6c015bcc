// The display's presents: each is one paint of the display alone, timed by
// the display itself (the window's update requests are Qt's: a window
// system that never sends them back stops no present), so the picture never
// freezes. Run twice by ctest: at a scale of 1, where the
// display draws on the window, and at 2, where it keeps a picture of its own.
#include "support/paints.h"
#include "support/test_form.h"
#include "support/widget_test.h"

#include <QPaintEvent>

#include <deque>
#include <QtTest>

namespace {

using testing_support::Paints;
using testing_support::TestForm;

// A window system that never answers: every update request is eaten before
// the window sees it.
class NoUpdateRequests final : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::UpdateRequest; }
};

} // namespace

class TestPresents : public QObject {
    Q_OBJECT
private slots:
    void eachPresentPaintsTheDisplayAlone();
    void presentsWithoutUpdateRequests();
    void framesBetweenTwoPresentsAreAllShown_data();
    void framesBetweenTwoPresentsAreAllShown();
    void displayHdcByWay_data();
    void displayHdcByWay();
};

void TestPresents::eachPresentPaintsTheDisplayAlone()
{
    TestForm form;
    QVERIFY(form.showActive());
    QTest::qWait(100);
    Paints display(form.Picture2.widget());
    Paints window(&form);
    Paints button(form.Option1[0]->widget());
    QTRY_VERIFY_WITH_TIMEOUT(display.count >= 10, 5000);
    QCOMPARE(window.count, 0);
    QCOMPARE(button.count, 0);
}

void TestPresents::presentsWithoutUpdateRequests()
{
    TestForm form;
    QVERIFY(form.showActive());
    QTest::qWait(100);
    NoUpdateRequests none;
    form.windowHandle()->installEventFilter(&none);
    QTest::qWait(200);
    Paints display(form.Picture2.widget());
    const int ticks = int(form.random().seeds.size());
    // Generous: a present every 100 ms or so, and a loaded machine.
    QTRY_VERIFY_WITH_TIMEOUT(display.count >= 3, 5000);
    QVERIFY(int(form.random().seeds.size()) > ticks);
}

namespace {

// Shown at the start size with its timer stopped: ticks come when the test
// asks. False when the window is not exposed.
bool showStopped(TestForm& form)
{
    form.resize(454 - 2, 352 - 25);
    form.show();
    const bool exposed = QTest::qWaitForWindowExposed(&form);
    form.Timer1.setEnabled(false);
    return exposed;
}

// Waits for the display's next present.
bool waitForPresent(TestForm& form)
{
    const std::uint64_t before = form.Picture2.presents();
    return QTest::qWaitFor([&] { return form.Picture2.presents() > before; }, 5000);
}

} // namespace

// More frames between two presents than one pass takes (ticks caught up
// after a slow moment, a present that waited for the watchdog) are all
// shown: the picture is that of a present after every frame.
void TestPresents::framesBetweenTwoPresentsAreAllShown_data()
{
    QTest::addColumn<int>("frames");
    QTest::newRow("8, a full queue") << 8;
    QTest::newRow("9, one more than a pass takes") << 9;
    QTest::newRow("10, the most ticks caught up at once") << 10;
    QTest::newRow("17, more than two passes") << 17;
}

void TestPresents::framesBetweenTwoPresentsAreAllShown()
{
    QFETCH(int, frames);
    TestForm oneByOne, together;
    QVERIFY(showStopped(oneByOne));
    QVERIFY(showStopped(together));
    // Nudges, so that each frame's stamp lands somewhere else.
    const std::deque<double> draws = {0.9, 0.2, 0.8, 0.1, 0.95, 0.3, 0.7, 0.6, 0.05, 0.9, 0.9, 0.1};
    oneByOne.random().draws = draws;
    together.random().draws = draws;
    for (int i = 0; i < frames; ++i) {
        oneByOne.Timer1_Timer();
        QVERIFY(waitForPresent(oneByOne));
    }
    // In a row, with no turn of the event loop for a present between them.
    for (int i = 0; i < frames; ++i)
        together.Timer1_Timer();
    QVERIFY(waitForPresent(together));
    QCOMPARE(together.drift.offX, oneByOne.drift.offX);
    QCOMPARE(together.Picture2.snapshot(), oneByOne.Picture2.snapshot());
}

// What the display's hdc() gives in each way it draws: its picture, where a
// block copy onto the display shows; nothing while it draws on the window's
// pixels (a shown window at a scale of 1), where such a copy is lost and
// only the frames handed over reach the window.
void TestPresents::displayHdcByWay_data()
{
    QTest::addColumn<bool>("show");
    QTest::addColumn<platform::DisplayWay>("way");
    QTest::addColumn<QSize>("hdc");
    QTest::addColumn<bool>("copyShows");
    QTest::newRow("never shown: its own picture") << false << platform::DisplayWay::OwnPicture << QSize(454, 305)
                                                  << true;
    if (qApp->devicePixelRatio() == 1)
        QTest::newRow("shown at a scale of 1: on the window")
            << true << platform::DisplayWay::OnWindow << QSize(0, 0) << false;
    else
        QTest::newRow("shown on a scaled screen: its own picture")
            << true << platform::DisplayWay::OwnPicture << QSize(454, 305) << true;
}

void TestPresents::displayHdcByWay()
{
    QFETCH(bool, show);
    QFETCH(platform::DisplayWay, way);
    QFETCH(QSize, hdc);
    QFETCH(bool, copyShows);

    TestForm form;
    if (show) {
        QVERIFY(showStopped(form));
        form.Timer1_Timer();
        QVERIFY(waitForPresent(form));
    } else {
        form.Form_Resize();
        form.Timer1_Timer();
    }
    QCOMPARE(form.Picture2.way(), way);
    const platform::PixelView view = form.Picture2.hdc();
    QCOMPARE(QSize(view.width, view.height), hdc);
    QCOMPARE(view.bits != nullptr, !hdc.isEmpty());

    // The first motif copied to the display's corner, where the first frame
    // left black.
    platform::PictureBox& slot = *form.Picture1[0];
    const QRgb corner = slot.picture().pixel(0, 0) & 0xFFFFFF;
    QVERIFY(corner != 0);
    QCOMPARE(form.Picture2.snapshot().pixel(0, 0) & 0xFFFFFF, QRgb(0));
    platform::BitBlt(form.Picture2, 0, 0, 100, 100, slot, 0, 0, platform::SRCCOPY);
    QCOMPARE((form.Picture2.snapshot().pixel(0, 0) & 0xFFFFFF) == corner, copyShows);
}

QUORVANE_WIDGET_TEST_MAIN(TestPresents)
#include "test_presents.moc"
