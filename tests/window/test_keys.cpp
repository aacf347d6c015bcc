// The keys of the window, sent to the shown window as a user types them: the
// button keys, full screen, pause and step, quit and the key list; and the
// double click and the pointer in full screen.
#include "support/modal.h"
#include "support/test_form.h"
#include "support/widget_test.h"
#include "window/keys.h"
#include "motifs/motifs.h"

#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

namespace {

using testing_support::answerModal;
using testing_support::TestForm;

int ticks(TestForm& form)
{
    return form.random().drawn / 2; // a tick draws two numbers
}

// The display's non-black pixels.
int lit(TestForm& form)
{
    const QImage shown = form.Picture2.snapshot();
    int n = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            n += (shown.pixel(x, y) & 0xFFFFFF) != 0;
    return n;
}

} // namespace

class TestKeys : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing_support::endPendingAnswers(); }
    void buttonKeysClickTheButtons_data();
    void buttonKeysClickTheButtons();
    void tabTakesTheButtonsInOrder();
    void focusedButtonPressesWithSpaceOrEnter_data();
    void focusedButtonPressesWithSpaceOrEnter();
    void fullScreenAndBack_data();
    void fullScreenAndBack();
    void escapeOutsideFullScreenDoesNothing();
    void pointerHidesAtRestInFullScreen();
    void spacePausesThroughRelayoutsAndResumes();
    void periodStepsOneTickOnlyWhilePaused();
    void quitKeysCloseTheWindow_data();
    void quitKeysCloseTheWindow();
    void f1ListsTheKeys();
};

void TestKeys::buttonKeysClickTheButtons_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("index");

    for (int i = 0; i < motifs::kBuiltInCount; ++i)
        QTest::newRow(motifs::kMotifs[i].caption) << int(motifs::kMotifs[i].key) << int(Qt::NoModifier) << i;
    QTest::newRow("3 on the keypad") << int(Qt::Key_3) << int(Qt::KeypadModifier) << 2;
}

void TestKeys::buttonKeysClickTheButtons()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, index);

    TestForm form;
    QVERIFY(form.showActive());
    form.Timer1.setEnabled(false);
    // Wandered off with another motif, or with this one: both come back.
    form.Option1_Click(index == 0 ? 1 : 0);
    for (int chosenBefore : {form.drift.chosen, std::int16_t(index)}) {
        form.drift.chosen = chosenBefore;
        form.random().draws = {0.9, 0.1, 0.9, 0.1};
        form.Timer1_Timer();
        form.Timer1_Timer();
        QVERIFY(form.drift.offX != 0);
        QVERIFY(lit(form) > 0);

        // Whichever control holds the focus.
        QWidget* focused = form.Option1[4]->widget();
        focused->setFocusPolicy(Qt::StrongFocus);
        focused->setFocus();
        QTest::keyClick(&form, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(form.drift.chosen, index);
        QCOMPARE(form.drift.velX, 0.0);
        QCOMPARE(form.drift.velY, 0.0);
        QCOMPARE(form.drift.offX, 0.0);
        QCOMPARE(form.drift.offY, 0.0);
        QCOMPARE(lit(form), 0);
    }
    form.Timer1_Timer();
    QCOMPARE(form.shown(175, 100), form.Picture1[index]->picture().pixel(0, 0) & 0xFFFFFF);
}

namespace {

QWidget* focused()
{
    return QApplication::focusWidget();
}

// A key as a user types it: to whichever control has the focus.
void type(TestForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focused() ? focused() : &form, key, modifiers);
}

} // namespace

// Tab and Shift+Tab go round the six buttons in their order, from the first,
// and the one with the focus shows it.
void TestKeys::tabTakesTheButtonsInOrder()
{
    TestForm form;
    QVERIFY(form.showActive());
    form.Timer1.setEnabled(false);
    const int count = int(form.Option1.size());
    QCOMPARE(count, motifs::kSlotCount);
    const QImage unfocused = form.Option1[2]->widget()->grab().toImage();
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < count; ++i) {
            type(form, Qt::Key_Tab);
            QCOMPARE(focused(), form.Option1[i]->widget());
        }
    }
    for (int i = count - 2; i >= 0; --i) {
        type(form, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), form.Option1[i]->widget());
    }
    type(form, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), form.Option1[count - 1]->widget());

    form.Option1[2]->widget()->setFocus(Qt::TabFocusReason);
    const QImage withFocus = form.Option1[2]->widget()->grab().toImage();
    QVERIFY(withFocus != unfocused);
    form.Option1[3]->widget()->setFocus(Qt::TabFocusReason);
    QCOMPARE(form.Option1[2]->widget()->grab().toImage(), unfocused);
    // A click gives the focus back to the window, as a click on the picture
    // does: no button keeps it.
    QTest::mouseClick(form.Option1[1]->widget(), Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(focused(), &form);
}

void TestKeys::focusedButtonPressesWithSpaceOrEnter_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
}

// Space or Enter on a focused button is a click on it, not the window's
// pause; the motif keys stay the window's wherever the focus is.
void TestKeys::focusedButtonPressesWithSpaceOrEnter()
{
    QFETCH(int, key);
    TestForm form;
    QVERIFY(form.showActive());
    form.Timer1.setEnabled(false);
    for (int i = 0; i < 3; ++i)
        type(form, Qt::Key_Tab);
    QCOMPARE(focused(), form.Option1[2]->widget());
    form.Option1_Click(0);
    const std::uint32_t idle = form.Option1[2]->backColor();
    QTest::keyPress(focused(), Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    if (key == Qt::Key_Space) {
        QVERIFY(form.Option1[2]->backColor() != idle); // pressed, until the release
        QCOMPARE(form.drift.chosen, 0);
    }
    QTest::keyRelease(focused(), Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(form.drift.chosen, 2);
    QCOMPARE(form.Option1[2]->backColor(), idle);
    QVERIFY(!form.isPaused());
    QCOMPARE(focused(), form.Option1[2]->widget());

    type(form, Qt::Key_4);
    QCOMPARE(form.drift.chosen, 3);
    // Away from the buttons Space pauses again.
    focused()->clearFocus();
    type(form, Qt::Key_Space);
    QVERIFY(form.isPaused());
}

namespace {

// Press, release, press and release, as a window system delivers a double
// click: the second press comes as a double click.
void doubleClick(QWidget* widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// How a test asks for full screen, or to leave it.
enum class Ask { F11, Escape, DoubleClick, Call };

void ask(TestForm& form, Ask how, bool on)
{
    switch (how) {
    case Ask::F11:
        QTest::keyClick(&form, Qt::Key_F11);
        break;
    case Ask::Escape:
        QTest::keyClick(&form, Qt::Key_Escape);
        break;
    case Ask::DoubleClick:
        doubleClick(form.Picture2.widget(), QPoint(100, 100));
        break;
    case Ask::Call:
        form.desktop.fullScreen.set(on);
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Ask)

namespace {

// The relayout for the window's outer size: the display as wide as it and
// 705 twips short of its height, the buttons 675 twips above its bottom.
bool laidOut(TestForm& form)
{
    return form.Picture2.width() == form.Width() && form.Picture2.height() == form.Height() - 705 &&
           form.Option1[motifs::kImportSlot]->top() == form.Height() - 675;
}

} // namespace

void TestKeys::fullScreenAndBack_data()
{
    QTest::addColumn<Ask>("enter");
    QTest::addColumn<Ask>("leave");
    QTest::newRow("F11, F11") << Ask::F11 << Ask::F11;
    QTest::newRow("F11, Esc") << Ask::F11 << Ask::Escape;
    QTest::newRow("double click, double click") << Ask::DoubleClick << Ask::DoubleClick;
    QTest::newRow("double click, Esc") << Ask::DoubleClick << Ask::Escape;
    QTest::newRow("FullScreen::set") << Ask::Call << Ask::Call;
}

void TestKeys::fullScreenAndBack()
{
    QFETCH(Ask, enter);
    QFETCH(Ask, leave);

    TestForm form;
    form.outer = QSize(); // the relayout follows the window
    QVERIFY(form.showActive());
    form.move(40, 30);
    const QRect before = form.geometry();
    QTRY_VERIFY(laidOut(form));

    ask(form, enter, true);
    QTRY_VERIFY(form.isFullScreen());
    QTRY_COMPARE(form.geometry(), form.screen()->geometry());
    QTRY_VERIFY(laidOut(form));
    QVERIFY(form.Picture2.width() >= form.screen()->geometry().width() * 15);

    ask(form, leave, false);
    QTRY_VERIFY(!form.isFullScreen());
    QTRY_COMPARE(form.geometry(), before);
    QTRY_VERIFY(laidOut(form));
}

void TestKeys::escapeOutsideFullScreenDoesNothing()
{
    TestForm form;
    QVERIFY(form.showActive());
    const QRect before = form.geometry();
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isFullScreen());
    QVERIFY(form.isVisible());
    QCOMPARE(form.geometry(), before);
    // A double click on a button is two clicks, not full screen.
    doubleClick(form.Option1[1]->widget(), QPoint(8, 8));
    QVERIFY(!form.isFullScreen());
    QCOMPARE(form.drift.chosen, 1);
}

void TestKeys::pointerHidesAtRestInFullScreen()
{
    TestForm form;
    QVERIFY(form.showActive());
    QWidget* display = form.Picture2.widget();
    const auto hidden = [&] { return display->cursor().shape() == Qt::BlankCursor; };

    form.desktop.fullScreen.set(true);
    QTRY_VERIFY(form.isFullScreen());
    QVERIFY(!hidden());
    QTRY_VERIFY_WITH_TIMEOUT(hidden(), 5000);
    QTest::mouseMove(display, QPoint(60, 60));
    QVERIFY(!hidden());
    QTRY_VERIFY_WITH_TIMEOUT(hidden(), 5000);
    // The buttons keep the pointer.
    QVERIFY(form.Option1[0]->widget()->cursor().shape() != Qt::BlankCursor);

    // Out of full screen the pointer stays, however long it rests.
    form.desktop.fullScreen.set(false);
    QTRY_VERIFY(!form.isFullScreen());
    QVERIFY(!hidden());
    QTest::qWait(2500);
    QVERIFY(!hidden());
}

void TestKeys::spacePausesThroughRelayoutsAndResumes()
{
    TestForm form;
    QVERIFY(form.showActive());
    QTRY_VERIFY(ticks(form) > 2);

    QTest::keyClick(&form, Qt::Key_Space);
    QVERIFY(form.isPaused());
    QVERIFY(!form.Timer1.isEnabled());
    const int atPause = ticks(form);
    QTest::qWait(60);
    QCOMPARE(ticks(form), atPause);

    // A resize relays out, and the picture stays paused.
    form.outer = QSize(500, 400);
    form.resize(492, 375);
    QTRY_COMPARE(form.Option1[0]->widget()->y(), 355);
    QVERIFY(!form.Timer1.isEnabled());
    QTest::qWait(60);
    QCOMPARE(ticks(form), atPause);

    QTest::keyClick(&form, Qt::Key_Space);
    QVERIFY(!form.isPaused());
    QVERIFY(form.Timer1.isEnabled());
    QTRY_VERIFY(ticks(form) > atPause + 2);
}

void TestKeys::periodStepsOneTickOnlyWhilePaused()
{
    TestForm form;
    QVERIFY(form.showActive());
    QTest::keyClick(&form, Qt::Key_Space);
    const int atPause = ticks(form);
    for (int i = 1; i <= 3; ++i) {
        QTest::keyClick(&form, Qt::Key_Period);
        QCOMPARE(ticks(form), atPause + i);
    }
    QVERIFY(!form.Timer1.isEnabled());

    // Not paused: the timer's ticks are the only ones.
    QTest::keyClick(&form, Qt::Key_Space);
    form.Timer1.setEnabled(false);
    const int running = ticks(form);
    QTest::keyClick(&form, Qt::Key_Period);
    QCOMPARE(ticks(form), running);
}

void TestKeys::quitKeysCloseTheWindow_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("Ctrl+Q") << QKeySequence(Qt::CTRL | Qt::Key_Q);
    QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
}

void TestKeys::quitKeysCloseTheWindow()
{
    QFETCH(QKeySequence, key);
    TestForm form;
    QVERIFY(form.showActive());
    QTest::keySequence(&form, key);
    QVERIFY(!form.isVisible());
}

void TestKeys::f1ListsTheKeys()
{
    TestForm form;
    QVERIFY(form.showActive());
    const auto said = answerModal<QMessageBox>([](QMessageBox* box) {
        box->accept();
        return box->text();
    });
    QTest::keyClick(&form, Qt::Key_F1);
    const QString text = said.value();
    QVERIFY(!text.isEmpty());
    QVERIFY(form.isVisible());

    // The keys column, in order: the table's keys, as --help lists them, and
    // none of the platform's others (F18 and Ctrl+Shift+Ins for paste, on
    // X11), though those are bound too.
    QStringList listed;
    static const QRegularExpression keysCell(QStringLiteral("<tr><td><b>([^<]*)</b>"));
    for (const QRegularExpressionMatch& match : keysCell.globalMatch(text))
        listed << match.captured(1);
    const QStringList expected{QStringLiteral("1 to %1").arg(motifs::kBuiltInCount), "I",     "F11", "Esc",           "Ctrl+S",
                               "Ctrl+R", "Ctrl+V, Shift+Ins", "Space", ".", "Ctrl+Q, Ctrl+W", "F1"};
    QCOMPARE(listed, expected);
    QStringList help;
    for (const KeyListEntry& entry : keyList())
        help << entry.keys;
    QCOMPARE(help, expected);
    for (const char* what : {"Import a picture", "Full screen", "Save", "Record", "Paste a picture", "Pause", "Quit"})
        QVERIFY2(text.contains(QLatin1String(what)), qPrintable(what + (": not in " + text)));
}

QUORVANE_WIDGET_TEST_MAIN(TestKeys)
#include "test_keys.moc"
