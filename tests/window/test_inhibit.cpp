// The screensaver's inhibit in full screen, against stand-in services on a
// private session bus of the test's own (the test runs under dbus-run-session):
// inhibited on entering full screen while the picture runs, let be again on
// Esc, F11, Space, a minimise and at the end; each interface a desktop
// listens on gets its Inhibit and UnInhibit paired, the portal alone where
// it runs; the real program lets go on SIGTERM, SIGINT and SIGHUP; nothing
// breaks without a service.
#include "support/end_process.h"
#include "support/test_form.h"
#include "support/widget_test.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>
#include <map>
#include <memory>

namespace {

using testing_support::TestForm;

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");

// The stand-ins, by the argument screensaver_standin takes, and the names
// they own.
const QMap<QString, QString> kStandIns = {
    {QStringLiteral("freedesktop"), QStringLiteral("org.freedesktop.ScreenSaver")},
    {QStringLiteral("mate"), QStringLiteral("org.mate.ScreenSaver")},
    {QStringLiteral("gnome"), QStringLiteral("org.gnome.SessionManager")},
    {QStringLiteral("portal"), QStringLiteral("org.freedesktop.portal.Desktop")},
};

// A stand-in service, and the calls it got.
class StandIn {
public:
    explicit StandIn(const QString& which = QStringLiteral("freedesktop")) : m_service(kStandIns.value(which))
    {
        m_process.setProgram(QStringLiteral(QUORVANE_SCREENSAVER_STANDIN));
        m_process.setArguments({which});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~StandIn()
    {
        testing_support::endProcess(m_process);
        // Gone from the bus before the next row asks who is there.
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        [[maybe_unused]] const bool gone =
            QTest::qWaitFor([&] { return !bus->isServiceRegistered(m_service).value(); }, 10000);
    }

    bool serving()
    {
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        return QTest::qWaitFor([&] { return bus->isServiceRegistered(m_service).value(); }, 10000);
    }

    // The calls so far, one a line.
    QStringList calls()
    {
        m_calls += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_calls.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString last() { return calls().value(calls().size() - 1); }

private:
    QString m_service;
    QProcess m_process;
    QString m_calls;
};

// An Inhibit line's token, or empty when the line is no Inhibit.
QString inhibitToken(const QString& line)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^Inhibit (\\S+) ")).match(line);
    return match.captured(1);
}

bool ticking(TestForm& form)
{
    const int drawn = form.random().drawn;
    return QTest::qWaitFor([&] { return form.random().drawn > drawn + 4; }, 5000);
}

// How a test lets the screensaver be again.
enum class Leave { Escape, F11, Space, Minimise, Close, CloseBeforeTheAnswer };

} // namespace

Q_DECLARE_METATYPE(Leave)

class TestInhibit : public QObject {
    Q_OBJECT
private slots:
    void withoutTheServiceFullScreenStillWorks();
    void inhibitedInFullScreenWhileRunning_data();
    void inhibitedInFullScreenWhileRunning();
    void eachListeningInterfaceIsPaired_data();
    void eachListeningInterfaceIsPaired();
    void theProgramLetsGoOnASignal_data();
    void theProgramLetsGoOnASignal();
};

// First, while nobody owns the service's name on the bus.
void TestInhibit::withoutTheServiceFullScreenStillWorks()
{
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kService).value());
    TestForm form;
    QVERIFY(form.showActive());
    QTest::keyClick(&form, Qt::Key_F11);
    QTRY_VERIFY(form.isFullScreen());
    QVERIFY(ticking(form));
    QTest::keyClick(&form, Qt::Key_Escape);
    QTRY_VERIFY(!form.isFullScreen());
    QVERIFY(ticking(form));
}

void TestInhibit::inhibitedInFullScreenWhileRunning_data()
{
    QTest::addColumn<Leave>("leave");
    QTest::newRow("Esc") << Leave::Escape;
    QTest::newRow("F11") << Leave::F11;
    QTest::newRow("Space") << Leave::Space;
    QTest::newRow("minimised") << Leave::Minimise;
    QTest::newRow("closed") << Leave::Close;
    // Closed while the service's answer is still on its way: the release
    // must not be lost.
    QTest::newRow("closed before the answer") << Leave::CloseBeforeTheAnswer;
}

void TestInhibit::inhibitedInFullScreenWhileRunning()
{
    QFETCH(Leave, leave);
    StandIn service;
    QVERIFY(service.serving());

    auto form = std::make_unique<TestForm>();
    QVERIFY(form->showActive());
    // Paused and resumed out of full screen: no call.
    QTest::keyClick(form.get(), Qt::Key_Space);
    QTest::keyClick(form.get(), Qt::Key_Space);
    QTest::qWait(200);
    QCOMPARE(service.calls(), QStringList());

    QTest::keyClick(form.get(), Qt::Key_F11);
    if (leave != Leave::CloseBeforeTheAnswer)
        QTRY_COMPARE(service.calls().size(), 1);

    switch (leave) {
    case Leave::Escape:
        QTest::keyClick(form.get(), Qt::Key_Escape);
        break;
    case Leave::F11:
        QTest::keyClick(form.get(), Qt::Key_F11);
        break;
    case Leave::Space:
        QTest::keyClick(form.get(), Qt::Key_Space);
        break;
    case Leave::Minimise:
        form->setWindowState(form->windowState() | Qt::WindowMinimized);
        break;
    case Leave::Close:
    case Leave::CloseBeforeTheAnswer:
        form->close();
        form.reset();
        break;
    }
    QTRY_COMPARE(service.calls().size(), 2);
    const QRegularExpressionMatch inhibit =
        QRegularExpression(QStringLiteral("^Inhibit (\\d+) Quorvane \\| .+$")).match(service.calls().front());
    QVERIFY2(inhibit.hasMatch(), qPrintable(service.calls().front()));
    QCOMPARE(service.last(), QStringLiteral("UnInhibit ") + inhibit.captured(1));

    // Running in full screen again asks again.
    switch (leave) {
    case Leave::Space:
        QTest::keyClick(form.get(), Qt::Key_Space);
        break;
    case Leave::Minimise:
        form->setWindowState(Qt::WindowFullScreen);
        break;
    default:
        return;
    }
    QTRY_COMPARE(service.calls().size(), 3);
    QVERIFY2(service.last().startsWith(QLatin1String("Inhibit ")), qPrintable(service.last()));
}

void TestInhibit::eachListeningInterfaceIsPaired_data()
{
    QTest::addColumn<QStringList>("running");
    QTest::addColumn<QStringList>("asked");
    // The flags the portal and GNOME get are 8, idle: the session is not to
    // go idle. The portal's window is not known off X11 ("-").
    QTest::addColumn<QString>("inhibit");
    const QString plain = QStringLiteral("^Inhibit \\S+ Quorvane \\| .+$");
    QTest::newRow("org.freedesktop.ScreenSaver") << QStringList{QStringLiteral("freedesktop")}
                                                 << QStringList{QStringLiteral("freedesktop")} << plain;
    QTest::newRow("org.mate.ScreenSaver") << QStringList{QStringLiteral("mate")} << QStringList{QStringLiteral("mate")}
                                          << plain;
    QTest::newRow("org.gnome.SessionManager, idle")
        << QStringList{QStringLiteral("gnome")} << QStringList{QStringLiteral("gnome")}
        << QStringLiteral("^Inhibit \\S+ Quorvane 8 \\| .+$");
    QTest::newRow("the portal, idle") << QStringList{QStringLiteral("portal")} << QStringList{QStringLiteral("portal")}
                                      << QStringLiteral("^Inhibit t\\d+ - 8 \\| .+$");
    QTest::newRow("all three without a portal")
        << QStringList{QStringLiteral("freedesktop"), QStringLiteral("gnome"), QStringLiteral("mate")}
        << QStringList{QStringLiteral("freedesktop"), QStringLiteral("gnome"), QStringLiteral("mate")} << QString();
    QTest::newRow("the portal alone where it runs")
        << QStringList{QStringLiteral("portal"), QStringLiteral("freedesktop"), QStringLiteral("mate")}
        << QStringList{QStringLiteral("portal")} << QString();
}

void TestInhibit::eachListeningInterfaceIsPaired()
{
    QFETCH(QStringList, running);
    QFETCH(QStringList, asked);
    QFETCH(QString, inhibit);
    std::map<QString, std::unique_ptr<StandIn>> services;
    for (const QString& which : running) {
        services[which] = std::make_unique<StandIn>(which);
        QVERIFY2(services[which]->serving(), qPrintable(which));
    }

    auto form = std::make_unique<TestForm>();
    QVERIFY(form->showActive());
    // In and out of full screen twice: each time one Inhibit, then its
    // UnInhibit.
    for (int round = 1; round <= 2; ++round) {
        QTest::keyClick(form.get(), Qt::Key_F11);
        for (const QString& which : asked)
            QTRY_COMPARE(services[which]->calls().size(), 2 * round - 1);
        QTest::keyClick(form.get(), Qt::Key_Escape);
        for (const QString& which : asked) {
            StandIn& service = *services[which];
            QTRY_COMPARE(service.calls().size(), 2 * round);
            const QString token = inhibitToken(service.calls()[2 * round - 2]);
            QVERIFY2(!token.isEmpty(), qPrintable(service.calls()[2 * round - 2]));
            if (!inhibit.isEmpty())
                QVERIFY2(QRegularExpression(inhibit).match(service.calls()[2 * round - 2]).hasMatch(),
                         qPrintable(service.calls()[2 * round - 2]));
            QCOMPARE(service.last(), QStringLiteral("UnInhibit ") + token);
        }
    }
    form.reset();
    for (const QString& which : running)
        if (!asked.contains(which))
            QCOMPARE(services[which]->calls(), QStringList());
}

void TestInhibit::theProgramLetsGoOnASignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// The real program in full screen, on the offscreen platform, ended by a
// signal: the release is out before it goes, and it ends as for any end.
void TestInhibit::theProgramLetsGoOnASignal()
{
    QFETCH(int, signal);
    StandIn service;
    QVERIFY(service.serving());
    QProcess program;
    program.setProgram(QStringLiteral(QUORVANE_PROGRAM));
    program.setArguments({QStringLiteral("--fullscreen")});
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start();
    QVERIFY(program.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(service.calls().size(), 1, 20000);
    const QString token = inhibitToken(service.calls().front());
    QVERIFY2(!token.isEmpty(), qPrintable(service.calls().front()));

    ::kill(pid_t(program.processId()), signal);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 128 + signal);
    QTRY_COMPARE(service.calls().size(), 2);
    QCOMPARE(service.last(), QStringLiteral("UnInhibit ") + token);
}

QUORVANE_WIDGET_TEST_MAIN(TestInhibit)
#include "test_inhibit.moc"
