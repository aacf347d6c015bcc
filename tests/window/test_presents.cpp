// The display's presents: each is one paint of the display alone, at the
// window's update request, and where the window system never sends that
// request back the display presents anyway, within about 100 ms, so the
// picture never freezes. Run twice by ctest: at a scale of 1, where the
// display draws on the window, and at 2, where it keeps a picture of its own.
#include "support/test_form.h"
#include "support/widget_test.h"

#include <QPaintEvent>
#include <QtTest>

namespace {

using testing_support::TestForm;

// Counts the paint events of one widget.
class Paints final : public QObject {
public:
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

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

QUORVANE_WIDGET_TEST_MAIN(TestPresents)
#include "test_presents.moc"
