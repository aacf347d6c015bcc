// The screensaver's inhibit in full screen, against a stand-in service on a
// private session bus of the test's own (the test runs under dbus-run-session):
// inhibited on entering full screen while the picture runs, let be again on
// Esc, F11, Space, a minimise and at the end; nothing breaks without the
// service.
#include "support/test_form.h"
#include "support/widget_test.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

using testing_support::TestForm;

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");

// The stand-in service, and the calls it got.
class StandIn {
public:
    StandIn()
    {
        m_process.setProgram(QStringLiteral(QUORVANE_SCREENSAVER_STANDIN));
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~StandIn()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    bool serving()
    {
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        return QTest::qWaitFor([&] { return bus->isServiceRegistered(kService).value(); }, 10000);
    }

    // The calls so far, one a line.
    QStringList calls()
    {
        m_calls += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_calls.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString last() { return calls().value(calls().size() - 1); }

private:
    QProcess m_process;
    QString m_calls;
};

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

QUORVANE_WIDGET_TEST_MAIN(TestInhibit)
#include "test_inhibit.moc"
