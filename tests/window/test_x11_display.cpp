// The window on X11 with the display presented through the Present
// extension (x11-present), in an X server of its own (on_xvfb.sh), with a
// window manager the test starts (openbox) so that the window can be
// minimised: while the picture runs, a widget's update() reaches the screen
// before the display has presented twice more (the window's paints are
// Qt's: a pressed button, a widget over the display as the -fps counter's
// box is); minimised, the display presents nothing, and shown again it goes
// on.
#include "support/paints.h"
#include "support/test_form.h"
#include "support/widget_test.h"

#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

using testing_support::Paints;
using testing_support::TestForm;

// What the screen shows at a point, over a connection of the test's own.
class Screen {
public:
    Screen() : m_c(xcb_connect(nullptr, nullptr)) {}
    ~Screen() { xcb_disconnect(m_c); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    QRgb at(QPoint global)
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        auto* reply = xcb_get_image_reply(
            m_c, xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, std::int16_t(global.x()),
                               std::int16_t(global.y()), 1, 1, ~0u),
            nullptr);
        if (!reply)
            return 0;
        const QRgb pixel = *reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply)) & 0xFFFFFFu;
        std::free(reply);
        return pixel;
    }

private:
    xcb_connection_t* m_c;
};

// A widget of one colour, which it changes on setColour() by update().
class Swatch final : public QWidget {
public:
    explicit Swatch(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    void setColour(QRgb colour)
    {
        m_colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor::fromRgb(m_colour)); }

private:
    QRgb m_colour = 0x000000;
};

} // namespace

class TestX11Display : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void updateReachesTheScreenWithinTwoPresents_data();
    void updateReachesTheScreenWithinTwoPresents();
    void minimisedPresentsNothing();

private:
    bool windowOfItsOwn(TestForm& form);
    QTemporaryDir m_home;
    QProcess m_manager;
};

void TestX11Display::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs X11");
    // The window manager, in a home of its own.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
    m_manager.setProcessEnvironment(env);
    m_manager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_manager.start(QStringLiteral("openbox"), {QStringLiteral("--startup"), QStringLiteral("echo started")});
    if (!m_manager.waitForStarted(10000))
        QSKIP("no openbox (scripts/install-deps installs it)");
    QByteArray said;
    while (!said.contains("started") && m_manager.waitForReadyRead(30000))
        said += m_manager.readAllStandardOutput();
    QVERIFY2(said.contains("started"), "openbox did not start");
}

void TestX11Display::cleanupTestCase()
{
    if (m_manager.state() == QProcess::NotRunning)
        return;
    m_manager.terminate();
    if (!m_manager.waitForFinished(5000)) {
        m_manager.kill();
        m_manager.waitForFinished(5000);
    }
}

// Shown and running, presented through a window of its own.
bool TestX11Display::windowOfItsOwn(TestForm& form)
{
    if (!form.showActive())
        return false;
    return QTest::qWaitFor(
        [&] {
            const platform::BackendRow* row = form.Picture2.backend();
            return row && row->name == "x11-present" && form.Picture2.presents() >= 10;
        },
        10000);
}

void TestX11Display::updateReachesTheScreenWithinTwoPresents_data()
{
    QTest::addColumn<bool>("overTheDisplay");
    QTest::newRow("a pressed button") << false;
    QTest::newRow("a widget over the display, a window of its own") << true;
}

void TestX11Display::updateReachesTheScreenWithinTwoPresents()
{
    QFETCH(bool, overTheDisplay);
    TestForm form;
    QWidget* widget = form.Option1[0]->widget();
    Swatch* swatch = nullptr;
    if (overTheDisplay) {
        // As the -fps counter's box: a native child of the window, over the
        // display's own.
        swatch = new Swatch(form.Picture2.widget());
        swatch->setAttribute(Qt::WA_DontCreateNativeAncestors);
        swatch->setAttribute(Qt::WA_NativeWindow);
        swatch->setGeometry(0, 0, 40, 30);
        swatch->show();
        widget = swatch;
    }
    QVERIFY(windowOfItsOwn(form));
    Screen screen;
    // Near a corner, away from any caption.
    const QPoint at = widget->mapToGlobal(QPoint(4, 4));
    for (int round = 0; round < 4; ++round) {
        const QRgb wanted = overTheDisplay ? QRgb(0x10A0F0 + round) : QRgb(round % 2 ? 0x404040 : 0x525252);
        if (overTheDisplay)
            swatch->setColour(wanted);
        else if (round % 2 == 0)
            QTest::mousePress(widget, Qt::LeftButton);
        else
            QTest::mouseRelease(widget, Qt::LeftButton);
        const std::uint64_t presents = form.Picture2.presents();
        // The presents' pace is the screen's; the update's must be no slower.
        while (screen.at(at) != wanted && form.Picture2.presents() <= presents + 2)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QCOMPARE(QString::number(screen.at(at), 16), QString::number(wanted, 16));
        QVERIFY2(form.Picture2.presents() <= presents + 2, "the update came later than two presents");
    }
}

void TestX11Display::minimisedPresentsNothing()
{
    TestForm form;
    QVERIFY(windowOfItsOwn(form));
    form.showMinimized();
    QTRY_VERIFY_WITH_TIMEOUT(form.isMinimized() && !form.windowHandle()->isExposed(), 10000);
    QTest::qWait(100);
    Paints paints(form.Picture2.widget());
    const std::uint64_t presents = form.Picture2.presents();
    const std::uint64_t ticks = form.Timer1.ticks();
    QTRY_VERIFY_WITH_TIMEOUT(form.Timer1.ticks() >= ticks + 40, 10000);
    QCOMPARE(form.Picture2.presents(), presents);
    QCOMPARE(paints.count, 0);

    form.showNormal();
    QTRY_VERIFY_WITH_TIMEOUT(form.Picture2.presents() >= presents + 10, 10000);
    QCOMPARE(form.Picture2.backend()->name, std::string_view("x11-present"));
}

QUORVANE_WIDGET_TEST_MAIN(TestX11Display)
#include "test_x11_display.moc"
