// What a screen reader learns of the window, through Qt's accessibility
// interface: the buttons' role, name, description and press action, and the
// display's role and name.
#include "support/modal.h"
#include "support/test_form.h"
#include "support/widget_test.h"
#include "motifs/motifs.h"

#include <QAccessible>
#include <QtTest>

namespace {

using testing_support::TestForm;

} // namespace

class TestAccessible : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing_support::endPendingAnswers(); }
    void buttonsAreNamedButtonsThatPress_data();
    void buttonsAreNamedButtonsThatPress();
    void displayIsTheAnimation();
};

void TestAccessible::buttonsAreNamedButtonsThatPress_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");

    for (const motifs::MotifRow& row : motifs::kMotifs)
        QTest::newRow(row.caption) << row.slot << motifs::accessibleName(row.slot)
                                   << QKeySequence(row.key).toString(QKeySequence::NativeText);
}

void TestAccessible::buttonsAreNamedButtonsThatPress()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, key);

    TestForm form;
    QVERIFY(form.showActive());
    form.Timer1.setEnabled(false);
    form.Option1_Click(index == 0 ? 1 : 0);
    form.random().draws = {0.9, 0.1};
    form.Timer1_Timer();

    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(form.Option1[index]->widget());
    QVERIFY(button);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), name);
    const QString description = button->text(QAccessible::Description);
    QVERIFY2(description.contains(QStringLiteral("key %1").arg(key)), qPrintable(description));
    QCOMPARE(form.Option1[index]->widget()->toolTip(), description);
    // Found among the window's children, as a screen reader walks it.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    QVERIFY(window->indexOfChild(button) >= 0);

    QAccessibleActionInterface* actions = button->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press does what a click does: "i" opens the dialog, the others
    // choose, recentre and clear.
    testing_support::Answer<void> dialog;
    if (index == motifs::kImportSlot)
        dialog = testing_support::cancelDialog();
    actions->doAction(QAccessibleActionInterface::pressAction());
    if (index == motifs::kImportSlot) {
        QVERIFY(dialog.answered());
        QCOMPARE(form.drift.chosen, 0); // cancelled: nothing changes
        QVERIFY(form.drift.offX != 0);
    } else {
        QCOMPARE(form.drift.chosen, index);
        QCOMPARE(form.drift.offX, 0.0);
        QCOMPARE(form.drift.velY, 0.0);
    }
}

void TestAccessible::displayIsTheAnimation()
{
    TestForm form;
    QVERIFY(form.showActive());
    QAccessibleInterface* display = QAccessible::queryAccessibleInterface(form.Picture2.widget());
    QVERIFY(display);
    QCOMPARE(display->role(), QAccessible::Animation);
    QCOMPARE(display->text(QAccessible::Name), QStringLiteral("Quorvane picture"));
    // The hidden surfaces are none of a screen reader's business.
    QVERIFY(QAccessible::queryAccessibleInterface(form.Picture1[0]->widget())->state().invisible);
}

QUORVANE_WIDGET_TEST_MAIN(TestAccessible)
#include "test_accessible.moc"
