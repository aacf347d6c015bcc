// The options every screensaver hack takes, read as the command line reads
// them, and what -fps and -delay do to a window: the counter in the
// display's bottom left corner with the figures of the window's own
// presents and ticks, and no two presents closer than the delay.
#include "support/test_form.h"
#include "support/widget_test.h"
#include "window/frame_rate.h"
#include "window/hack_options.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLabel>
#include <QPaintEvent>
#include <QtTest>

using testing_support::TestForm;
using namespace std::chrono_literals;

namespace {

// The display's paints, each a present, with the shortest time between two.
class PresentWatch : public QObject {
public:
    explicit PresentWatch(TestForm& form) : m_display(form.Picture2.widget()) { m_display->installEventFilter(this); }

    int presents = 0;
    qint64 shortestGapNs = std::numeric_limits<qint64>::max();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_display && event->type() == QEvent::Paint) {
            if (m_since.isValid())
                shortestGapNs = std::min(shortestGapNs, m_since.nsecsElapsed());
            m_since.start();
            ++presents;
        }
        return false;
    }

private:
    QWidget* m_display;
    QElapsedTimer m_since;
};

} // namespace

class TestHackOptions : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void pictureUnderTheHome_data();
    void pictureUnderTheHome();
    void frameRateCountsPresentsAndTicks();
    void delayKeepsPresentsApart_data();
    void delayKeepsPresentsApart();
};

void TestHackOptions::read_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("fps");
    QTest::addColumn<int>("gapUs"); // -1: none
    QTest::addColumn<QString>("error");
    QTest::newRow("none") << QStringList{} << false << -1 << QString();
    QTest::newRow("-fps") << QStringList{"-fps"} << true << -1 << QString();
    QTest::newRow("--fps") << QStringList{"--fps"} << true << -1 << QString();
    QTest::newRow("-delay 20000") << QStringList{"-delay", "20000"} << false << 20000 << QString();
    QTest::newRow("-delay 0: the window system's pace") << QStringList{"-delay", "0"} << false << -1 << QString();
    QTest::newRow("-delay beyond 0.1 s is taken as 0.1 s")
        << QStringList{"-delay", "5000000000"} << false << 100000 << QString();
    // -visual, which screensavers pass too, is one of Qt's own options: the
    // command line's table takes it (e2e_command_line, e2e_saver).
    QTest::newRow("ignored ones") << QStringList{"-install", "-mono", "-fps"} << true << -1
                                  << QString();
    QTest::newRow("--picture") << QStringList{"--picture", "/a b/c.png", "-fps"} << true << -1 << QString();
    QTest::newRow("-delay -5") << QStringList{"-delay", "-5"} << false << -1 << QStringLiteral("'-5'");
    QTest::newRow("-delay fast") << QStringList{"-delay", "fast"} << false << -1 << QStringLiteral("'fast'");
}

void TestHackOptions::read()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, fps);
    QFETCH(int, gapUs);
    QFETCH(QString, error);
    HackOptionReader reader;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(reader.options());
    QVERIFY2(parser.parse(QStringList{"quorvane"} + arguments), qPrintable(parser.errorText()));
    const std::variant<HackOptions, QString> read = reader.read(parser);
    if (!error.isEmpty()) {
        QVERIFY(std::holds_alternative<QString>(read));
        QVERIFY2(std::get<QString>(read).contains(error), qPrintable(std::get<QString>(read)));
        return;
    }
    QVERIFY(std::holds_alternative<HackOptions>(read));
    const HackOptions& hack = std::get<HackOptions>(read);
    QCOMPARE(hack.showFrameRate, fps);
    QCOMPARE(hack.leastPresentGap ? int(hack.leastPresentGap->count()) : -1, gapUs);
    QCOMPARE(hack.picture, arguments.contains("--picture") ? QStringLiteral("/a b/c.png") : QString());
}

// As xscreensaver-settings writes a file under the home folder, and
// xscreensaver passes it on without a shell: the test's own HOME.
void TestHackOptions::pictureUnderTheHome_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected"); // HOME for the test's home folder
    QTest::newRow("~/x.png") << "~/x.png" << "HOME/x.png";
    QTest::newRow("~/a b/x.png") << "~/a b/x.png" << "HOME/a b/x.png";
    QTest::newRow("~") << "~" << "HOME";
    QTest::newRow("~x.png, a name of its own") << "~x.png" << "~x.png";
    QTest::newRow("a ~ further on") << "/a/~/x.png" << "/a/~/x.png";
}

void TestHackOptions::pictureUnderTheHome()
{
    QFETCH(QString, given);
    QFETCH(QString, expected);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QByteArray before = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    HackOptionReader reader;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(reader.options());
    QVERIFY2(parser.parse({"quorvane", "--picture", given}), qPrintable(parser.errorText()));
    const std::variant<HackOptions, QString> read = reader.read(parser);
    qputenv("HOME", before);
    QVERIFY(std::holds_alternative<HackOptions>(read));
    QCOMPARE(std::get<HackOptions>(read).picture, expected.replace(QLatin1String("HOME"), home.path()));
}

void TestHackOptions::frameRateCountsPresentsAndTicks()
{
    TestForm form;
    FrameRate rate(form);
    QVERIFY(form.showActive());
    PresentWatch watch(form);
    QElapsedTimer running;
    running.start();
    int ticks = 0;
    connect(&form.Timer1, &platform::Timer::timer, &form, [&] { ++ticks; });

    // The figures of the first whole second counted.
    QTRY_VERIFY_WITH_TIMEOUT(rate.ticksPerSecond() > 0, 10000);
    const double seconds = running.elapsed() / 1000.0;
    QVERIFY2(rate.presentsPerSecond() > 0 && rate.presentsPerSecond() <= watch.presents / seconds * 2 + 1,
             qPrintable(QStringLiteral("%1 shown, %2 presents in %3 s").arg(rate.presentsPerSecond()).arg(watch.presents).arg(seconds)));
    QVERIFY2(rate.ticksPerSecond() <= ticks / seconds * 2 + 1,
             qPrintable(QStringLiteral("%1 shown, %2 ticks in %3 s").arg(rate.ticksPerSecond()).arg(ticks).arg(seconds)));
    QVERIFY2(rate.box()->text().contains(QString::number(rate.ticksPerSecond(), 'f', 1)), qPrintable(rate.box()->text()));

    // Flush with the display's bottom left corner, through a resize too.
    const QWidget* display = form.Picture2.widget();
    QCOMPARE(rate.box()->geometry().bottomLeft(), QPoint(0, display->height() - 1));
    form.outer = QSize(600, 500);
    form.Form_Resize();
    QTRY_COMPARE(rate.box()->geometry().bottomLeft(), QPoint(0, display->height() - 1));
    QVERIFY(rate.box()->isVisible());
}

void TestHackOptions::delayKeepsPresentsApart_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::newRow("50 ms: five ticks a present") << 50;
    // More ticks a present than the queue of frames holds: a full queue
    // must not be shown out of turn.
    QTest::newRow("100 ms, the most: ten ticks a present") << 100;
}

void TestHackOptions::delayKeepsPresentsApart()
{
    QFETCH(int, delayMs);
    TestForm form;
    form.Picture2.setLeastPresentInterval(std::chrono::milliseconds(delayMs));
    QVERIFY(form.showActive());
    // Watched from the second present on: the window's first paint, when it
    // is shown, is the window system's and not a present.
    QTRY_VERIFY_WITH_TIMEOUT(form.Picture2.presents() >= 2, 10000);
    PresentWatch watch(form);
    const std::size_t ticksBefore = form.random().seeds.size();
    QTest::qWait(1500);
    // The display still presents, the ticks go on, and no two presents come
    // closer than the delay (a millisecond's grace for the timer's rounding).
    QVERIFY2(watch.presents >= 3, qPrintable(QString::number(watch.presents)));
    QVERIFY2(watch.shortestGapNs >= (delayMs - 1) * 1'000'000LL, qPrintable(QString::number(watch.shortestGapNs)));
    QVERIFY(form.random().seeds.size() > ticksBefore + 3 * std::size_t(watch.presents));
}

QUORVANE_WIDGET_TEST_MAIN(TestHackOptions)
#include "test_hack_options.moc"
