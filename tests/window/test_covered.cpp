// A window wholly covered by another (here an override-redirect window over
// the whole screen, as a screensaver's or a full-screen game's) composes and
// presents nothing while its ticks go on, and once uncovered presents again,
// the trails carried on. Run on X11, in an X server of its own
// (on_xvfb.sh); elsewhere there is nothing to cover.
#include "support/paints.h"
#include "support/test_form.h"
#include "support/widget_test.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QtTest>

#include <xcb/xcb.h>

namespace {

using testing_support::Paints;
using testing_support::TestForm;

// An override-redirect window over the whole screen, on a connection of its
// own: no window manager places it, and nothing of what it covers shows.
class Cover {
public:
    Cover()
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_window = xcb_generate_id(m_c);
        const std::uint32_t values[] = {screen->black_pixel, 1};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, screen->width_in_pixels,
                          screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    }
    ~Cover() { xcb_disconnect(m_c); }
    Cover(const Cover&) = delete;
    Cover& operator=(const Cover&) = delete;

    bool ok() const { return m_window != 0; }
    void map(bool mapped)
    {
        if (mapped)
            xcb_map_window(m_c, m_window);
        else
            xcb_unmap_window(m_c, m_window);
        xcb_flush(m_c);
    }

private:
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_window = 0;
};

} // namespace

class TestCovered : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void coveredWindowComposesNothing();
};

void TestCovered::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs X11");
}

void TestCovered::coveredWindowComposesNothing()
{
    TestForm form;
    form.resize(454 - 2, 352 - 25);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY_WITH_TIMEOUT(form.Picture2.presents() >= 5, 10000);
    QVERIFY(!form.Picture2.covered());

    Cover cover;
    QVERIFY(cover.ok());
    cover.map(true);
    QTRY_VERIFY_WITH_TIMEOUT(form.Picture2.covered(), 10000);
    Paints paints(form.Picture2.widget());
    const std::uint64_t presents = form.Picture2.presents();
    const std::uint64_t ticks = form.Timer1.ticks();
    // Long enough for the queue to fill several times over.
    QTRY_VERIFY_WITH_TIMEOUT(form.Timer1.ticks() >= ticks + 40, 10000);
    QCOMPARE(form.Picture2.presents(), presents);
    QCOMPARE(paints.count, 0);

    cover.map(false);
    QTRY_VERIFY_WITH_TIMEOUT(!form.Picture2.covered(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(form.Picture2.presents() > presents, 10000);
    // The trails go on where they left off: the motif at the centre, its
    // trail around it.
    const QImage shown = form.Picture2.snapshot();
    QVERIFY(!shown.isNull());
    QVERIFY(shown.pixel(shown.width() / 2, shown.height() / 2) != qRgb(0, 0, 0));
}

QUORVANE_WIDGET_TEST_MAIN(TestCovered)
#include "test_covered.moc"
