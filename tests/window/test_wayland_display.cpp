// The display on Wayland on a surface of its own, on a real compositor
// (on_wayland.sh: weston, sway and mutter, headless): it presents with no
// paint of Qt's, its pixels read back from its own buffers are those of
// composeFrame's three copies whatever the frames between two presents, a
// storm of resizes leaves buffers of the last size with nothing stale in
// them, a widget's update() reaches the window while the picture runs, and
// a minimised window presents nothing.
#include "support/paints.h"
#include "support/test_form.h"
#include "support/widget_test.h"

#include "effect/tick.h"

#include <QGuiApplication>
#include <QtTest>

namespace {

using testing_support::Paints;
using testing_support::TestForm;

// Shown at the start size with its timer stopped: ticks come when the test
// asks. False when the window is not exposed.
bool showStopped(TestForm& form)
{
    form.resize(454 - 2, 352 - 25);
    form.show();
    const bool exposed = QTest::qWaitForWindowExposed(&form);
    // A tiling compositor (sway) gives the window a size of its own, and
    // its relayout restarts the ticks: stopped after that has come.
    QTest::qWait(300);
    form.Form_Resize();
    form.Timer1.setEnabled(false);
    return exposed;
}

bool waitForPresent(TestForm& form)
{
    const std::uint64_t before = form.Picture2.presents();
    form.Picture2.drawn();
    // Generous: a loaded machine, and a compositor sharing it.
    return QTest::qWaitFor([&] { return form.Picture2.presents() > before; }, 20000);
}

// The same ticks run by effect::tick on surfaces in memory, where the three
// copies run one by one as composeFrame gives them: the reference.
struct Reference {
    explicit Reference(const TestForm& form)
        : drift(form.drift), display(form.Picture2.width(), form.Picture2.height()),
          buffer(form.Picture2.width(), form.Picture2.height())
    {
    }
    void tick(TestForm& form)
    {
        effect::tick(drift, clock, random, {display, buffer, *form.Picture1[drift.chosen]});
    }
    // The pixels of the part shown, as 0xRRGGBB.
    QImage shown(QSize size)
    {
        const platform::PixelView v = display.hdc();
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, 0xFF000000u | (v.row(y)[x] & 0xFFFFFFu));
        return image;
    }

    effect::DriftState drift;
    testing_support::FixedClock clock;
    testing_support::ScriptedRandom random;
    platform::MemorySurface display;
    platform::MemorySurface buffer;
};

// Where two pictures differ: empty where they are the same.
QByteArray differences(const QImage& got, const QImage& want)
{
    if (got.size() != want.size())
        return QByteArray("sizes ") + QByteArray::number(got.width()) + "x" + QByteArray::number(got.height()) +
               " and " + QByteArray::number(want.width()) + "x" + QByteArray::number(want.height());
    int count = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y) && count++ == 0)
                first = {x, y};
    if (count == 0)
        return {};
    return QByteArray::number(count) + " pixels differ, the first at " + QByteArray::number(first.x()) + "," +
           QByteArray::number(first.y()) + ": " + QByteArray::number(got.pixel(first), 16) + " instead of " +
           QByteArray::number(want.pixel(first), 16);
}

QImage opaque(QImage image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] |= 0xFF000000u;
    }
    return image;
}

} // namespace

class TestWaylandDisplay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void presentsOnItsOwnBuffersWithNoPaintOfQts();
    void sameAsTheThreeCopies_data();
    void sameAsTheThreeCopies();
    void sameAsTheThreeCopiesWhileRunning();
    void resizeStormLeavesTheLastSize();
    void aWidgetsUpdateReachesTheWindow();
    void minimisedPresentsNothing();
};

namespace {

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void TestWaylandDisplay::initTestCase()
{
    if (!onWayland() && QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs Wayland, or X11 for the widget's update");
}

void TestWaylandDisplay::presentsOnItsOwnBuffersWithNoPaintOfQts()
{
    if (!onWayland())
        QSKIP("the display's own Wayland buffers");
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY_WITH_TIMEOUT(form.Picture2.presents() >= 5, 10000);
    QVERIFY(form.Picture2.backend());
    QCOMPARE(QString::fromLatin1(form.Picture2.backend()->name), QStringLiteral("wayland-shm"));
    QCOMPARE(form.Picture2.way(), platform::DisplayWay::WaylandBuffers);
    Paints window(&form);
    Paints display(form.Picture2.widget());
    const std::uint64_t presents = form.Picture2.presents();
    QTRY_VERIFY_WITH_TIMEOUT(form.Picture2.presents() >= presents + 20, 10000);
    QCOMPARE(window.count, 0);
    QCOMPARE(display.count, 0);
}

// Frames between two presents: each present composes them all at once
// into a free buffer from the one last shown.
void TestWaylandDisplay::sameAsTheThreeCopies_data()
{
    QTest::addColumn<QList<int>>("frames");
    QTest::newRow("1 a present") << QList<int>{1, 1, 1, 1};
    QTest::newRow("2 a present") << QList<int>{2, 2, 2};
    QTest::newRow("3 a present") << QList<int>{3, 3};
    QTest::newRow("8 a present") << QList<int>{8, 8};
    QTest::newRow("1, 8, 2, 3 in turn") << QList<int>{1, 8, 2, 3};
}

void TestWaylandDisplay::sameAsTheThreeCopies()
{
    if (!onWayland())
        QSKIP("the display's own Wayland buffers");
    QFETCH(QList<int>, frames);
    TestForm form;
    QVERIFY(showStopped(form));
    QVERIFY(waitForPresent(form));
    QTRY_COMPARE(form.Picture2.way(), platform::DisplayWay::WaylandBuffers);
    Reference reference(form);
    // Nudges, so that each frame's stamp lands somewhere else.
    const std::deque<double> draws = {0.9, 0.2, 0.8, 0.1, 0.95, 0.3, 0.7, 0.6, 0.05, 0.9, 0.9, 0.1};
    form.random().draws = draws;
    reference.random.draws = draws;
    int step = 0;
    for (int k : frames) {
        for (int i = 0; i < k; ++i) {
            form.Timer1_Timer();
            reference.tick(form);
        }
        QVERIFY(waitForPresent(form));
        const QImage shown = opaque(form.Picture2.snapshot());
        QVERIFY(!shown.isNull());
        QCOMPARE(differences(shown, reference.shown(shown.size())), QByteArray());
        ++step;
    }
    QCOMPARE(step, frames.size());
}

// With the timer running, the ticks due by the next present run right after
// a present and a worker composes their frames into a free buffer while the
// surface waits for its frame callback: the same pixels, counted by ticks.
void TestWaylandDisplay::sameAsTheThreeCopiesWhileRunning()
{
    if (!onWayland())
        QSKIP("the display's own Wayland buffers");
    TestForm form;
    QVERIFY(showStopped(form));
    QVERIFY(waitForPresent(form));
    Reference reference(form);
    const std::size_t seeds = form.random().seeds.size();
    const std::uint64_t presents = form.Picture2.presents();
    form.Timer1.setEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(form.Picture2.presents() >= presents + 30, 20000);
    form.Timer1.setEnabled(false);
    QVERIFY(waitForPresent(form));
    // One reseed a tick; no nudges are scripted, so the seeds do not matter.
    const std::size_t ticks = form.random().seeds.size() - seeds;
    QVERIFY(ticks >= 30);
    for (std::size_t i = 0; i < ticks; ++i)
        reference.tick(form);
    const QImage shown = opaque(form.Picture2.snapshot());
    QCOMPARE(differences(shown, reference.shown(shown.size())), QByteArray());
}

// Sizes one after the other, faster than the compositor shows them: the
// buffers end at the last size, and what they show is the display's picture
// from the last Cls on, not a frame of an earlier size.
void TestWaylandDisplay::resizeStormLeavesTheLastSize()
{
    if (!onWayland())
        QSKIP("the display's own Wayland buffers");
    TestForm form;
    form.outer = QSize(); // the window's own size
    QVERIFY(showStopped(form));
    QVERIFY(waitForPresent(form));
    const QSize sizes[] = {{600, 400}, {300, 250}, {800, 600}, {454, 352}, {700, 300}, {500, 500}};
    for (int round = 0; round < 3; ++round)
        for (const QSize& s : sizes) {
            form.resize(s);
            QCoreApplication::processEvents();
            form.Timer1_Timer();
        }
    QTRY_COMPARE_WITH_TIMEOUT(form.size(), QSize(500, 500), 5000);
    QTest::qWait(200);
    form.Form_Resize();
    form.Timer1.setEnabled(false);
    Reference reference(form);
    for (int i = 0; i < 3; ++i) {
        form.Timer1_Timer();
        reference.tick(form);
    }
    QVERIFY(waitForPresent(form));
    const QImage shown = opaque(form.Picture2.snapshot());
    QCOMPARE(shown.width(), std::min(form.width(), form.Picture2.width() / 15));
    QCOMPARE(differences(shown, reference.shown(shown.size())), QByteArray());
}

// While the picture runs, a widget's update() is painted by Qt within two of
// the display's presents: the window's update requests are Qt's. On Wayland
// and on X11 (on_xvfb.sh).
void TestWaylandDisplay::aWidgetsUpdateReachesTheWindow()
{
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY_WITH_TIMEOUT(form.Picture2.presents() >= 5, 10000);
    for (int round = 0; round < 5; ++round) {
        Paints button(form.Option1[0]->widget());
        const std::uint64_t presents = form.Picture2.presents();
        form.Option1[0]->widget()->update();
        QTRY_VERIFY_WITH_TIMEOUT(button.count > 0 || form.Picture2.presents() > presents + 2, 5000);
        QVERIFY2(button.count > 0, "the button was not painted within two presents");
        QTRY_VERIFY_WITH_TIMEOUT(form.Picture2.presents() > presents + 3, 5000);
    }
}

// Minimised, the display composes and commits nothing while the ticks go
// on. (Only the compositor shows it again, at the user's word: the frame
// callback it withheld then comes, and the display presents again.)
void TestWaylandDisplay::minimisedPresentsNothing()
{
    if (!onWayland())
        QSKIP("the display's own Wayland buffers");
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY_WITH_TIMEOUT(form.Picture2.presents() >= 5, 10000);
    // Sway keeps every window shown: nothing to minimise there.
    if (qgetenv("QUORVANE_TEST_COMPOSITOR") == "sway")
        QSKIP("sway does not minimise windows");
    form.showMinimized();
    // Qt's Wayland plugin cannot tell the window is minimised: the display
    // learns it from the frame callbacks the compositor withholds.
    QTest::qWait(1000);
    const std::uint64_t presents = form.Picture2.presents();
    const std::size_t ticks = form.random().seeds.size();
    QTest::qWait(500);
    QCOMPARE(form.Picture2.presents(), presents);
    QVERIFY(form.random().seeds.size() > ticks);
}

QUORVANE_WIDGET_TEST_MAIN(TestWaylandDisplay)
#include "test_wayland_display.moc"
