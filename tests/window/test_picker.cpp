// The motif buttons and the import, driving the real open-file dialog and the
// real message box from timers while the click waits for them.
#include "support/modal.h"
#include "support/picture_files.h"
#include "support/test_form.h"
#include "support/widget_test.h"
#include "motifs/motifs.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

#include <functional>
#include <memory>

#include <signal.h>

namespace {

using testing_support::answerModal;
using testing_support::cancelDialog;
using testing_support::chooseFile;
using testing_support::TestForm;

// The start-size window with the timer stopped: ticks come when the test asks.
void settle(TestForm& f)
{
    f.Form_Resize();
    f.Timer1.setEnabled(false);
}

// Some drift and some trails, so that a reset shows.
void wander(TestForm& f)
{
    f.random().draws = {0.9, 0.1, 0.9, 0.1};
    f.Timer1_Timer();
    f.Timer1_Timer();
}

struct Snapshot {
    effect::DriftState drift;
    QImage display;
    QImage slot5;
    int slot5Width, slot5Height;

    explicit Snapshot(TestForm& f)
        : drift(f.drift), display(f.Picture2.snapshot()), slot5(f.Picture1[motifs::kImportSlot]->picture().copy()),
          slot5Width(f.Picture1[motifs::kImportSlot]->width()), slot5Height(f.Picture1[motifs::kImportSlot]->height())
    {
    }
};

bool sameState(TestForm& f, const Snapshot& s)
{
    return f.drift.velX == s.drift.velX && f.drift.velY == s.drift.velY && f.drift.offX == s.drift.offX &&
           f.drift.offY == s.drift.offY && f.drift.chosen == s.drift.chosen &&
           f.Picture2.snapshot() == s.display && f.Picture1[motifs::kImportSlot]->picture() == s.slot5 &&
           f.Picture1[motifs::kImportSlot]->width() == s.slot5Width && f.Picture1[motifs::kImportSlot]->height() == s.slot5Height;
}

QString writePicture(const QTemporaryDir& dir, const QString& name, QSize size, QRgb colour, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixel(0, 0, qRgb(1, 2, 3));
    const QString path = dir.filePath(name);
    if (!image.save(path, format))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A shown window holding the keyboard, with motif 4 drawn a little way off
// the centre and the import slot empty; unchanged() tells whether it still is so.
struct Wandered {
    effect::DriftState drift;
    QImage display;

    bool unchanged(TestForm& f) const
    {
        return f.drift.chosen == drift.chosen && f.drift.offX == drift.offX && f.drift.velY == drift.velY &&
               f.Picture2.snapshot() == display && f.Picture1[motifs::kImportSlot]->picture().isNull();
    }
};

bool showWandered(TestForm& f, Wandered& w)
{
    if (!f.showActive())
        return false;
    settle(f);
    f.Option1_Click(3);
    wander(f);
    w = {f.drift, f.Picture2.snapshot()};
    return true;
}

// The ways a user asks for an import: through the dialog, which then gives
// the path, or by dropping or pasting the file or its bytes.
// PasteWithShiftInsert pastes data with the other key the key list names.
// ShiftKey is I with Shift, TabAndSpace the focus moved to "i" by Tab and
// a press of Space there.
enum class Way {
    Click, Key, ShiftKey, TabAndSpace, Press, DropFile, DropData, PasteFile, PasteData, PasteWithShiftInsert
};

bool throughDialog(Way way)
{
    return way == Way::Click || way == Way::Key || way == Way::ShiftKey || way == Way::TabAndSpace ||
           way == Way::Press;
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Drags what is offered onto the display and drops it there, as a file
// manager would, offering to copy or move. True when the window took it in.
bool drop(TestForm& form, const QMimeData& offer)
{
    const QPointF at(100, 100);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &offer, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&form, &enter);
    // Taken only as a copy: a move would have the file manager remove it.
    if (!enter.isAccepted() || enter.dropAction() != Qt::CopyAction)
        return false;
    QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, &offer, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&form, &dropped);
    return dropped.isAccepted() && dropped.dropAction() == Qt::CopyAction;
}

// Puts the offer on the clipboard and pastes with Ctrl+V, or the key given.
void paste(TestForm& form, QMimeData* offer, Qt::Key key = Qt::Key_V,
           Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QGuiApplication::clipboard()->setMimeData(offer);
    QTest::keyClick(&form, key, modifiers);
}

QMimeData* offerOf(Way way, const QString& path)
{
    auto* offer = new QMimeData;
    if (way == Way::DropFile || way == Way::PasteFile)
        offer->setUrls({QUrl::fromLocalFile(path)});
    else
        offer->setData(QStringLiteral("image/png"), contentOf(path));
    return offer;
}

// For a dialog way the dialog is answered with the path first.
void askForImport(TestForm& form, Way way, const QString& path = {})
{
    switch (way) {
    case Way::Click:
        QTest::mouseClick(form.Option1[motifs::kImportSlot]->widget(), Qt::LeftButton, {}, QPoint(8, 8));
        break;
    case Way::Key:
        QTest::keyClick(&form, Qt::Key_I);
        break;
    case Way::ShiftKey:
        QTest::keyClick(&form, Qt::Key_I, Qt::ShiftModifier);
        break;
    case Way::TabAndSpace:
        for (int i = 0; i <= motifs::kImportSlot; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        break;
    case Way::Press: // by assistive technology
        QAccessible::queryAccessibleInterface(form.Option1[motifs::kImportSlot]->widget())
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        break;
    case Way::DropFile:
    case Way::DropData: {
        const std::unique_ptr<QMimeData> offer(offerOf(way, path));
        QVERIFY(drop(form, *offer));
        break;
    }
    case Way::PasteFile:
    case Way::PasteData:
        paste(form, offerOf(way, path));
        break;
    case Way::PasteWithShiftInsert:
        paste(form, offerOf(way, path), Qt::Key_Insert, Qt::ShiftModifier);
        break;
    }
}

// Does what starts an import and waits for the import to arrive (after the
// window has done what it does with it).
void andWaitForImport(TestForm& f, const std::function<void()>& act)
{
    bool arrived = false;
    const QMetaObject::Connection c =
        QObject::connect(&f.pictureImport(), &platform::PictureImport::finished, [&] { arrived = true; });
    act();
    QVERIFY(QTest::qWaitFor([&] { return arrived; }, 20000));
    QObject::disconnect(c);
}

void clickAndWait(TestForm& f, int index)
{
    andWaitForImport(f, [&] { f.Option1_Click(index); });
}

bool processGone(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// A picture that takes its decoder about a second.
QString writeSlowPicture(const QTemporaryDir& dir)
{
    QImage image(2048, 2048, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 250));
    const QString path = dir.filePath(QStringLiteral("slow.jpg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(testing_support::jpegWithRepeatedScans(image, 180));
    return path;
}

} // namespace

Q_DECLARE_METATYPE(Way)

class TestPicker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::setDecoderProgram(QStringLiteral(QUORVANE_DECODER)); }
    void cleanup() { testing_support::endPendingAnswers(); }
    void builtInButtonChoosesRecentresAndClears();
    void importFillsSlotFiveAndChoosesIt();
    void cancelChangesNothing();
    void eachWayInImportsOrRefuses_data();
    void eachWayInImportsOrRefuses();
    void unusableFileShowsWhyAndChangesNothing_data();
    void unusableFileShowsWhyAndChangesNothing();
    void dropOrPasteOfNoPictureIsRefused_data();
    void dropOrPasteOfNoPictureIsRefused();
    void aDropOfferedAsAMoveIsTakenAsACopy_data();
    void aDropOfferedAsAMoveIsTakenAsACopy();
    void dialogAsDesigned();
    void patternsMatchWhateverTheCase();
    void pressAndReleaseColours();
    void ticksGoOnWhilePictureDecodes();
    void motifClickCancelsTheImport();
    void closingLeavesNoDecoder();
    void newImportReplacesTheRunningOne();
    void importOfBytes();
    void missingDecoderRefusesTheImport();
    void outsideTextIsShownAsPlainText_data();
    void outsideTextIsShownAsPlainText();
    void nameCannotTurnTheSentenceAround();

private:
    QTemporaryDir m_dir;
};

void TestPicker::builtInButtonChoosesRecentresAndClears()
{
    TestForm form;
    settle(form);
    form.Option1_Click(2);
    wander(form);
    QVERIFY(form.drift.offX != 0);

    // "3" again while "3" is chosen: back to the centre of a black display.
    form.Option1_Click(2);
    QCOMPARE(form.drift.chosen, 2);
    QCOMPARE(form.drift.velX, 0.0);
    QCOMPARE(form.drift.velY, 0.0);
    QCOMPARE(form.drift.offX, 0.0);
    QCOMPARE(form.drift.offY, 0.0);
    QCOMPARE(form.shown(227, 152), QRgb(0));

    form.Timer1_Timer();
    const QImage square = form.Picture1[2]->picture();
    QCOMPARE(form.shown(175, 100), square.pixel(0, 0) & 0xFFFFFF);
    QCOMPARE(form.shown(0, 0), QRgb(0));
    QCOMPARE(form.shown(453, 304), QRgb(0));
}

void TestPicker::importFillsSlotFiveAndChoosesIt()
{
    TestForm form;
    settle(form);
    form.Option1_Click(1);
    wander(form);
    QSignalSpy failed(&form, &Form1::importFailed);

    const QString wide = writePicture(m_dir, QStringLiteral("wide.png"), {300, 200}, qRgb(200, 10, 10), "PNG");
    chooseFile(wide);
    clickAndWait(form, motifs::kImportSlot);
    QCOMPARE(form.Picture1[motifs::kImportSlot]->width(), 304 * 15);
    QCOMPARE(form.Picture1[motifs::kImportSlot]->height(), 204 * 15);
    QCOMPARE(form.drift.chosen, motifs::kImportSlot);
    QCOMPARE(form.drift.offX, 0.0);
    QCOMPARE(form.drift.velY, 0.0);
    QCOMPARE(form.shown(227, 152), QRgb(0));

    // Centred by its outer block: (454 - 304) / 2 = 75, (305 - 204) / 2 = 50.5 -> 50.
    form.Timer1_Timer();
    QCOMPARE(form.shown(75, 50), QRgb(0x010203));
    QCOMPARE(form.shown(374, 249), QRgb(0xC80A0A));
    QCOMPARE(form.shown(74, 50), QRgb(0));

    // Importing again while "i" is chosen replaces the picture and recentres.
    wander(form);
    const QString small = writePicture(m_dir, QStringLiteral("small.bmp"), {120, 80}, qRgb(10, 10, 200), "BMP");
    chooseFile(small);
    clickAndWait(form, motifs::kImportSlot);
    QCOMPARE(form.Picture1[motifs::kImportSlot]->width(), 124 * 15);
    QCOMPARE(form.Picture1[motifs::kImportSlot]->height(), 84 * 15);
    QCOMPARE(form.drift.offX, 0.0);
    form.Timer1_Timer();
    QCOMPARE(form.shown((454 - 124) / 2, 110), QRgb(0x010203)); // cy = 110.5 -> 110
    QCOMPARE(failed.size(), 0);
}

void TestPicker::cancelChangesNothing()
{
    TestForm form;
    settle(form);
    wander(form);
    Snapshot before(form);
    cancelDialog();
    form.Option1_Click(motifs::kImportSlot);
    QVERIFY(sameState(form, before));

    // Also after an import: a cancel never imports the earlier file again.
    const QString path = writePicture(m_dir, QStringLiteral("first.jpg"), {60, 40}, qRgb(0, 200, 0), "JPEG");
    chooseFile(path);
    clickAndWait(form, motifs::kImportSlot);
    QCOMPARE(form.drift.chosen, motifs::kImportSlot);
    form.Option1_Click(3);
    wander(form);
    Snapshot afterImport(form);
    cancelDialog();
    form.Option1_Click(motifs::kImportSlot);
    QVERIFY(sameState(form, afterImport));
    QCOMPARE(form.drift.chosen, 3);
}

// Each way in reaches the same import: a picture is imported, a cancel or
// a file that is no picture changes nothing.
void TestPicker::eachWayInImportsOrRefuses_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("file"); // empty: the dialog is cancelled
    QTest::addColumn<bool>("imported");

    for (auto [way, name] : {std::pair{Way::Click, "click on i"}, std::pair{Way::Key, "key I"},
                             std::pair{Way::ShiftKey, "key Shift+I"}, std::pair{Way::TabAndSpace, "Tab to i, Space"},
                             std::pair{Way::Press, "press action of i"}, std::pair{Way::DropFile, "drop of a file"},
                             std::pair{Way::DropData, "drop of data"}, std::pair{Way::PasteFile, "paste of a file"},
                             std::pair{Way::PasteData, "paste of data"},
                             std::pair{Way::PasteWithShiftInsert, "paste of data with Shift+Ins"}}) {
        QTest::addRow("%s, a picture", name) << way << "blue.png" << true;
        if (throughDialog(way))
            QTest::addRow("%s, cancelled", name) << way << "" << false;
        QTest::addRow("%s, not a picture", name) << way << "words.png" << false;
    }
}

void TestPicker::eachWayInImportsOrRefuses()
{
    QFETCH(Way, way);
    QFETCH(QString, file);
    QFETCH(bool, imported);

    writePicture(m_dir, QStringLiteral("blue.png"), {60, 40}, qRgb(0, 0, 255), "PNG");
    QFile words(m_dir.filePath(QStringLiteral("words.png")));
    QVERIFY(words.open(QIODevice::WriteOnly));
    words.write("no picture\n");
    words.close();

    TestForm form;
    Wandered before;
    QVERIFY(showWandered(form, before));

    testing_support::Answer<QString> message;
    const QString path = file.isEmpty() ? QString() : m_dir.filePath(file);
    if (!throughDialog(way)) {
    } else if (file.isEmpty()) {
        cancelDialog();
    } else {
        chooseFile(path);
    }
    if (!file.isEmpty() && !imported) {
        message = answerModal<QMessageBox>([](QMessageBox* box) {
            box->accept();
            return box->text();
        });
    }
    if (file.isEmpty())
        askForImport(form, way);
    else
        andWaitForImport(form, [&] { askForImport(form, way, path); });

    if (imported) {
        QCOMPARE(form.drift.chosen, motifs::kImportSlot);
        QCOMPARE(form.Picture1[motifs::kImportSlot]->width(), 64 * 15);
        QCOMPARE(form.drift.offX, 0.0);
        QCOMPARE(form.shown(175, 100), QRgb(0));
        form.Timer1_Timer();
        QCOMPARE(form.shown((454 - 64) / 2 + 1, (305 - 44) / 2 + 1), QRgb(0x0000FF));
        return;
    }
    QVERIFY(before.unchanged(form));
    // A reason for a file, none for a cancel.
    QCOMPARE(message.value().contains(QLatin1String("could not be imported: it is not a picture.")), !file.isEmpty());
}

void TestPicker::dropOrPasteOfNoPictureIsRefused_data()
{
    QTest::addColumn<bool>("dropped"); // else pasted
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");

    const QList<QUrl> two{QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("a.png"))),
                          QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("b.png")))};
    const QList<QUrl> remote{QUrl(QStringLiteral("https://example.org/sun.png"))};
    for (bool dropped : {true, false}) {
        const char* how = dropped ? "dropped" : "pasted";
        QTest::addRow("%s: two files", how) << dropped << two << "" << "one picture";
        QTest::addRow("%s: a remote address", how) << dropped << remote << "" << "on this computer";
        QTest::addRow("%s: text", how) << dropped << QList<QUrl>() << "a sunny day"
                                        << (dropped ? "not a picture" : "no picture");
    }
    QTest::newRow("pasted: an empty clipboard") << false << QList<QUrl>() << "" << "no picture";
}

// Refused at once, with the import's message, before any decoder runs; the
// drop is not taken, and nothing of the window changes.
void TestPicker::dropOrPasteOfNoPictureIsRefused()
{
    QFETCH(bool, dropped);
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, text);
    QFETCH(QString, reason);

    TestForm form;
    Wandered before;
    QVERIFY(showWandered(form, before));

    auto* offer = new QMimeData;
    if (!urls.isEmpty())
        offer->setUrls(urls);
    if (!text.isEmpty())
        offer->setText(text);
    // Whether an import ran while the box was up, and what the box said.
    const auto seen = answerModal<QMessageBox>([f = QPointer<TestForm>(&form)](QMessageBox* box) {
        box->accept();
        return std::make_pair(f && f->pictureImport().isRunning(),
                              box->text() + QLatin1Char(' ') + box->informativeText());
    });
    if (dropped) {
        QVERIFY(!drop(form, *offer));
        delete offer;
    } else {
        paste(form, offer);
    }
    QTRY_VERIFY(seen.answered());

    const auto [importRan, message] = seen.value();
    QVERIFY(!importRan);
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY(before.unchanged(form));
}

void TestPicker::aDropOfferedAsAMoveIsTakenAsACopy_data()
{
    QTest::addColumn<Qt::DropActions>("actions");
    QTest::addColumn<bool>("taken");
    QTest::newRow("copy or move") << (Qt::CopyAction | Qt::MoveAction) << true;
    QTest::newRow("copy, move or link") << (Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) << true;
    QTest::newRow("move only") << Qt::DropActions(Qt::MoveAction) << false;
}

// Shift-drag from a file manager proposes a move; answered with a move, the
// file manager would remove the user's picture. The window takes the file
// only as a copy, and refuses a drop that cannot be one.
void TestPicker::aDropOfferedAsAMoveIsTakenAsACopy()
{
    QFETCH(Qt::DropActions, actions);
    QFETCH(bool, taken);

    TestForm form;
    settle(form);
    QMimeData offer;
    offer.setUrls({QUrl::fromLocalFile(
        writePicture(m_dir, QStringLiteral("moved.png"), {40, 30}, qRgb(10, 200, 10), "PNG"))});
    const QPoint at(100, 100);
    QDragEnterEvent enter(at, actions, &offer, Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(enter.proposedAction(), Qt::MoveAction);
    QCoreApplication::sendEvent(&form, &enter);
    QCOMPARE(enter.isAccepted(), taken);
    if (!taken)
        return;
    QCOMPARE(enter.dropAction(), Qt::CopyAction);

    QDropEvent dropped(at, actions, &offer, Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(dropped.proposedAction(), Qt::MoveAction);
    andWaitForImport(form, [&] { QCoreApplication::sendEvent(&form, &dropped); });
    QVERIFY(dropped.isAccepted());
    QCOMPARE(dropped.dropAction(), Qt::CopyAction);
    QCOMPARE(form.drift.chosen, motifs::kImportSlot);
}

void TestPicker::unusableFileShowsWhyAndChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    QTest::newRow("text named .jpg") << "notes.jpg" << QByteArray("just some words\n") << "not a picture";
    QTest::newRow("empty file") << "empty.gif" << QByteArray() << "not a picture";
    QTest::newRow("TGA named .jpg") << "targa.jpg"
                                    << QByteArray::fromHex("000002000000000000000000010001001800") + QByteArray(3, '\x7f')
                                    << "format";
    QTest::newRow("truncated PNG") << "cut.png" << QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000") << "damaged";
}

void TestPicker::unusableFileShowsWhyAndChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    const QString path = m_dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    TestForm form;
    settle(form);
    form.Option1_Click(4);
    wander(form);
    Snapshot before(form);

    // The message names the file and the reason; the timer keeps ticking
    // while it is up. The same path and reason go out by signal first, for a
    // caller that also tells them elsewhere.
    QSignalSpy failed(&form, &Form1::importFailed);
    // The answer counts by a copy of its own: a QSignalSpy is no QObject
    // that a QPointer could watch.
    const auto failures = std::make_shared<qsizetype>(0);
    QObject::connect(&form, &Form1::importFailed, &form, [failures] { ++*failures; });
    struct Seen {
        QString heading, text, reason;
        qsizetype failuresBeforeTheBox = -1;
        int ticksWhileUp = 0;
    };
    chooseFile(path);
    const auto seen = answerModal<QMessageBox>(
        [f = QPointer<TestForm>(&form), failures](QMessageBox* box) {
            Seen s{box->text(), box->text() + QLatin1Char(' ') + box->informativeText(), box->informativeText(),
                   *failures};
            s.ticksWhileUp = testing_support::ticksUnderAModal(f);
            box->accept();
            return s;
        });
    clickAndWait(form, motifs::kImportSlot);

    const Seen s = seen.value();
    // One sentence: the file by its name (set off as an isolate), then the reason after a colon,
    // its first letter in lower case.
    QCOMPARE(s.failuresBeforeTheBox, 1);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed[0][0].toString(), path);
    const QString told = failed[0][1].toString();
    QVERIFY2(told.contains(reason, Qt::CaseInsensitive), qPrintable(told));
    const QString isolatedName = QChar(0x2068) + name + QChar(0x2069);
    QCOMPARE(s.heading,
             QStringLiteral("\"%1\" could not be imported: %2%3").arg(isolatedName, told.front().toLower(), told.mid(1)));
    QCOMPARE(s.reason, QString());
    QVERIFY(s.ticksWhileUp > 2);
    // The ticks moved the drift on as usual; the import itself changed none of it.
    QCOMPARE(form.drift.chosen, before.drift.chosen);
    QCOMPARE(form.Picture1[motifs::kImportSlot]->picture(), before.slot5);
    QCOMPARE(form.Picture1[motifs::kImportSlot]->width(), before.slot5Width);
    QVERIFY(form.drift.offX != 0.0);
}

void TestPicker::dialogAsDesigned()
{
    TestForm form;
    settle(form);
    struct Seen {
        QString title;
        QStringList filters;
        bool forcedQtsOwn = true;
    };
    const auto seen = answerModal<QFileDialog>([](QFileDialog* d) {
        Seen s{d->windowTitle(), d->nameFilters(), d->testOption(QFileDialog::DontUseNativeDialog)};
        d->reject();
        return s;
    });
    form.Option1_Click(motifs::kImportSlot);
    const auto [title, filters, forcedQtsOwn] = seen.value();
    QCOMPARE(title, QStringLiteral("Import Your Own Image"));
    // The five choices by name, in their order; what each lists is
    // patternsMatchWhateverTheCase's.
    QStringList descriptions;
    for (const QString& filter : filters)
        descriptions << filter.left(filter.lastIndexOf(QLatin1String(" (")));
    QCOMPARE(descriptions, (QStringList{"All Files (*.*)", "JPEG Images", "GIF Images", "BMP Images", "All Images"}));
    // The desktop's own dialog where there is one; these tests have Qt's own
    // for the whole application.
    QVERIFY(!forcedQtsOwn);
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));

    // The dialog keeps its history in the run's scratch home.
    const QString history = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    QVERIFY2(QFile::exists(history), qPrintable(history));
    QVERIFY(history.startsWith(QDir::homePath() + QLatin1Char('/')));
    QVERIFY(QDir::homePath().startsWith(QDir::tempPath() + QLatin1Char('/')));
}

// The names the dialog's file list shows under its filter number `filter`,
// once it has listed `expected` of them.
QStringList listedWith(QFileDialog* d, int filter, int expected)
{
    d->selectNameFilter(d->nameFilters().at(filter));
    auto* view = d->findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    (void)QTest::qWaitFor([&] {
        names.clear();
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < view->model()->rowCount(root); ++r)
            names << view->model()->index(r, 0, root).data().toString();
        return names.size() == expected;
    }, 5000);
    names.sort();
    return names;
}

// Every name each format goes by, in any case, under its own choice and
// under "All Images"; the same where the dialog matches case by case, as the
// desktop's own dialog may.
void TestPicker::patternsMatchWhateverTheCase()
{
    QTemporaryDir dir;
    for (const char* name : {"a.JPG", "b.jpg", "c.Gif", "d.bmp", "README", "e.png", "f.JPEG", "g.jpe", "h.Jfif",
                             "i.WEBP", "j.dib", "k.tiff", "l.jpg.txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QStringList jpegs{"a.JPG", "b.jpg", "f.JPEG", "g.jpe", "h.Jfif"};
    const QStringList gifs{"c.Gif"};
    const QStringList bmps{"d.bmp", "j.dib"};
    QStringList images = jpegs + gifs + bmps + QStringList{"e.png", "i.WEBP"};
    images.sort();

    for (const QDir::Filter caseSensitive : {QDir::Filter(0), QDir::CaseSensitive}) {
        TestForm form;
        form.CommonDialog1.InitDir = dir.path();
        // The names listed under each of the five filters.
        const auto listed = answerModal<QFileDialog>([=](QFileDialog* d) {
            d->setFilter(d->filter() | caseSensitive);
            const QList<QStringList> names{listedWith(d, 0, 13), listedWith(d, 1, int(jpegs.size())),
                                           listedWith(d, 2, int(gifs.size())), listedWith(d, 3, int(bmps.size())),
                                           listedWith(d, 4, int(images.size()))};
            d->reject();
            return names;
        });
        form.Option1_Click(motifs::kImportSlot);
        QCOMPARE(listed.value().size(), 5);
        const QStringList all = listed.value()[0], jpeg = listed.value()[1], gif = listed.value()[2],
                          bmp = listed.value()[3], image = listed.value()[4];
        QCOMPARE(all.size(), 13);
        QCOMPARE(jpeg, jpegs);
        QCOMPARE(gif, gifs);
        QCOMPARE(bmp, bmps);
        QCOMPARE(image, images);
    }
}

void TestPicker::pressAndReleaseColours()
{
    TestForm form;
    settle(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget* three = form.Option1[2]->widget();

    // Any mouse button presses; the release restores; a release inside clicks.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        form.Option1_Click(0);
        QTest::mousePress(three, button, {}, QPoint(8, 8));
        QCOMPARE(form.Option1[2]->backColor(), 0x525252u);
        QCOMPARE(three->grab().toImage().pixel(1, 1) & 0xFFFFFF, QRgb(0x525252));
        QTest::mouseRelease(three, button, {}, QPoint(8, 8));
        QCOMPARE(form.Option1[2]->backColor(), 0x404040u);
        QCOMPARE(form.drift.chosen, 2);
    }

    // Released elsewhere: the colour comes back, and no click.
    form.Option1_Click(0);
    QTest::mousePress(three, Qt::LeftButton, {}, QPoint(8, 8));
    QTest::mouseRelease(three, Qt::LeftButton, {}, QPoint(60, -40));
    QCOMPARE(form.Option1[2]->backColor(), 0x404040u);
    QCOMPARE(form.drift.chosen, 0);
}

// While a picture decodes in its own process the window goes on ticking with
// the motif it had, under a busy cursor; the picture then comes in as a click
// brings it: the import slot, the drift recentred, the display cleared, chosen.
void TestPicker::ticksGoOnWhilePictureDecodes()
{
    const QString slow = writeSlowPicture(m_dir);
    TestForm form;
    settle(form);
    form.Option1_Click(3);
    int drawnAtArrival = -1;
    QRgb centreAtArrival = 1;
    effect::DriftState atArrival;
    bool busyWhileDecoding = false;
    QObject::connect(&form.pictureImport(), &platform::PictureImport::finished, &form, [&] {
        drawnAtArrival = form.random().drawn;
        atArrival = form.drift;
        centreAtArrival = form.shown(227, 152);
    });
    const int drawnBefore = form.random().drawn;
    form.Timer1.setEnabled(true);
    form.importFile(slow);
    QVERIFY(form.pictureImport().isRunning());
    // A move of the pointer over the display leaves it busy.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), QPointF(50, 50), Qt::NoButton, {}, {});
    QCoreApplication::sendEvent(form.Picture2.widget(), &move);
    busyWhileDecoding = form.Picture2.widget()->cursor().shape() == Qt::BusyCursor;
    QCOMPARE(form.drift.chosen, 3);
    QVERIFY(QTest::qWaitFor([&] { return drawnAtArrival >= 0; }, 20000));
    form.Timer1.setEnabled(false);

    // Each tick draws two numbers. A second of decoding is 100 ticks at the
    // timer's rate; a window stopped by the decoding would have none.
    const int ticks = (drawnAtArrival - drawnBefore) / 2;
    qInfo("%d ticks while the picture decoded", ticks);
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
    QVERIFY(busyWhileDecoding);
    QCOMPARE(form.Picture2.widget()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(atArrival.chosen, motifs::kImportSlot);
    QCOMPARE(form.Picture1[motifs::kImportSlot]->width(), (2048 + 4) * 15);
    QCOMPARE(atArrival.offX, 0.0);
    QCOMPARE(atArrival.velY, 0.0);
    QCOMPARE(centreAtArrival, QRgb(0));
}

void TestPicker::motifClickCancelsTheImport()
{
    const QString slow = writeSlowPicture(m_dir);
    TestForm form;
    settle(form);
    const Snapshot before(form);
    bool arrived = false;
    QObject::connect(&form.pictureImport(), &platform::PictureImport::finished, &form, [&] { arrived = true; });
    form.importFile(slow);
    const qint64 decoder = form.pictureImport().processId();
    QVERIFY(decoder > 0);
    form.Option1_Click(1);
    QVERIFY(!form.pictureImport().isRunning());
    QVERIFY(processGone(decoder));
    QCOMPARE(form.drift.chosen, 1);
    QCOMPARE(form.Picture2.widget()->cursor().shape(), Qt::ArrowCursor);
    // Nothing of the cancelled import comes later.
    QTest::qWait(1500);
    QVERIFY(!arrived);
    QCOMPARE(form.drift.chosen, 1);
    QCOMPARE(form.Picture1[motifs::kImportSlot]->picture(), before.slot5);
}

void TestPicker::closingLeavesNoDecoder()
{
    const QString slow = writeSlowPicture(m_dir);
    qint64 decoder = 0;
    {
        TestForm form;
        settle(form);
        form.show();
        form.importFile(slow);
        decoder = form.pictureImport().processId();
        QVERIFY(decoder > 0);
        form.close();
        QVERIFY(processGone(decoder));
        // And a window destroyed while it decodes.
        form.importFile(slow);
        decoder = form.pictureImport().processId();
        QVERIFY(decoder > 0);
    }
    QVERIFY(processGone(decoder));
}

void TestPicker::newImportReplacesTheRunningOne()
{
    const QString slow = writeSlowPicture(m_dir);
    const QString small = writePicture(m_dir, QStringLiteral("next.png"), {30, 20}, qRgb(9, 9, 9), "PNG");
    TestForm form;
    settle(form);
    int arrivals = 0;
    QObject::connect(&form.pictureImport(), &platform::PictureImport::finished, &form, [&] { ++arrivals; });
    form.importFile(slow);
    const qint64 first = form.pictureImport().processId();
    andWaitForImport(form, [&] { form.importFile(small); });
    QVERIFY(processGone(first));
    QTest::qWait(1500);
    QCOMPARE(arrivals, 1);
    QCOMPARE(form.Picture1[motifs::kImportSlot]->width(), 34 * 15);
}

void TestPicker::importOfBytes()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(qRgb(250, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(image.save(&buffer, "PNG"));

    TestForm form;
    settle(form);
    andWaitForImport(form, [&] { form.importData(png, QStringLiteral("The pasted picture could not be imported")); });
    QCOMPARE(form.drift.chosen, motifs::kImportSlot);
    QCOMPARE(form.Picture1[motifs::kImportSlot]->width(), 44 * 15);

    form.Option1_Click(2);
    const auto said = answerModal<QMessageBox>([](QMessageBox* box) {
        box->accept();
        return box->text() + QLatin1Char(' ') + box->informativeText();
    });
    andWaitForImport(form, [&] {
        form.importData(QByteArray("plain words"), QStringLiteral("The dropped text could not be imported"));
    });
    QCOMPARE(said.value(), QStringLiteral("The dropped text could not be imported: it is not a picture. "));
    QCOMPARE(form.drift.chosen, 2);
}

void TestPicker::missingDecoderRefusesTheImport()
{
    QTemporaryDir nowhere;
    platform::setDecoderProgram(nowhere.filePath(QStringLiteral("quorvane-decoder")));
    const QString path = writePicture(m_dir, QStringLiteral("fine.png"), {20, 20}, qRgb(0, 0, 0), "PNG");
    TestForm form;
    settle(form);
    const auto said = answerModal<QMessageBox>([](QMessageBox* box) {
        box->accept();
        return box->text();
    });
    andWaitForImport(form, [&] { form.importFile(path); });
    platform::setDecoderProgram(QStringLiteral(QUORVANE_DECODER));
    const QString text = said.value();
    QVERIFY2(text.contains(QLatin1String("decoder program is missing")), qPrintable(text));
    QCOMPARE(form.drift.chosen, 0);
}

enum class Source { FileNamed, RemoteAddress, DecoderSays };

void TestPicker::outsideTextIsShownAsPlainText_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<QString>("outside"); // the name, address or words

    const QString esc(QChar(0x1b));
    QTest::newRow("a file named <img src=z>.png") << Source::FileNamed << "<img src=z>.png";
    QTest::newRow("a file named as a table") << Source::FileNamed << "<table border=9><tr><td>cell<td>cell.png";
    QTest::newRow("a file named as a link") << Source::FileNamed << "<a href=https:x>link.png";
    QTest::newRow("a file named with OSC, CSI and a bell")
        << Source::FileNamed << esc + "]0;retitled" + QChar(7) + esc + "[2J" + esc + "[31mred.png";
    QTest::newRow("a dropped address holding a picture")
        << Source::RemoteAddress << "https://example.org/<img src=z>.png";
    QTest::newRow("the decoder's words: a picture of a local file")
        << Source::DecoderSays << "<img src=z> <a href=\"file:///etc/passwd\">details</a>";
    QTest::newRow("the decoder's words: a table") << Source::DecoderSays
                                                  << "<table><tr><td>a</td><td>b</td></tr></table>";
}

// Names and words from outside reach the message box as they are, and as
// text: no label of the box reads them as markup, whatever they hold. z is a
// picture, so markup that loads it would load it.
void TestPicker::outsideTextIsShownAsPlainText()
{
    QFETCH(Source, source);
    QFETCH(QString, outside);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writePicture(dir, QStringLiteral("z"), {8, 8}, qRgb(255, 0, 0), "PNG");
    QDir::setCurrent(dir.path());
    TestForm form;
    settle(form);

    struct Seen {
        QString text;
        QList<Qt::TextFormat> formats;
    };
    const auto seen = answerModal<QMessageBox>([](QMessageBox* box) {
        Seen s{box->text() + QLatin1Char(' ') + box->informativeText(), {}};
        for (const QLabel* label : box->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                s.formats << label->textFormat();
        box->accept();
        return s;
    });
    switch (source) {
    case Source::FileNamed: {
        QFile junk(dir.filePath(outside));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("no picture\n");
        junk.close();
        andWaitForImport(form, [&] { form.importFile(junk.fileName()); });
        break;
    }
    case Source::RemoteAddress: {
        QMimeData offer;
        offer.setUrls({QUrl(outside)});
        QVERIFY(!drop(form, offer));
        QTRY_VERIFY(seen.answered());
        break;
    }
    case Source::DecoderSays: {
        const QString path = writePicture(dir, QStringLiteral("fine.png"), {20, 20}, qRgb(0, 0, 0), "PNG");
        platform::setDecoderProgram(QStringLiteral(QUORVANE_HOSTILE_DECODER));
        qputenv("QUORVANE_HOSTILE", "say");
        qputenv("QUORVANE_HOSTILE_SAYS", outside.toUtf8());
        andWaitForImport(form, [&] { form.importFile(path); });
        qunsetenv("QUORVANE_HOSTILE");
        qunsetenv("QUORVANE_HOSTILE_SAYS");
        platform::setDecoderProgram(QStringLiteral(QUORVANE_DECODER));
        break;
    }
    }
    QDir::setCurrent(QDir::tempPath());

    QVERIFY(seen.answered());
    const Seen s = seen.value();
    // The address as the drop names it, which may quote some of it.
    const QString shown = source == Source::RemoteAddress ? QUrl(outside).toDisplayString() : outside;
    QVERIFY2(s.text.contains(shown), qPrintable(s.text));
    QCOMPARE(s.formats.size(), 1); // one sentence, the reason in it
    for (const Qt::TextFormat format : s.formats)
        QCOMPARE(format, Qt::PlainText);
}

QUORVANE_WIDGET_TEST_MAIN(TestPicker)
// A name holding a right-to-left override (U+202E, "x\u202Egnp.exe.png"
// shows as "xgnp.exe.png" turned round) cannot turn the sentence around it:
// laid out as the box lays it out, the box's own words before the name and
// after it run left to right in the order they are written.
void TestPicker::nameCannotTurnTheSentenceAround()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = QStringLiteral("x") + QChar(0x202E) + QStringLiteral("gnp.exe.png");
    QFile junk(QDir(dir.path()).filePath(name));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("j");
    junk.close();
    TestForm form;
    settle(form);
    struct Seen {
        QString text;
        QFont font;
        Qt::LayoutDirection direction;
    };
    const auto seen = answerModal<QMessageBox>([](QMessageBox* box) {
        Seen s{box->text(), box->font(), box->layoutDirection()};
        for (const QLabel* label : box->findChildren<QLabel*>())
            if (label->text() == s.text)
                s.font = label->font();
        box->accept();
        return s;
    });
    andWaitForImport(form, [&] { form.importFile(junk.fileName()); });
    QVERIFY(seen.answered());
    const Seen s = seen.value();
    const qsizetype at = s.text.indexOf(name);
    QVERIFY2(at > 1, qPrintable(s.text));
    const qsizetype after = at + name.size() + 1; // past the name's end of isolate
    QVERIFY2(after < s.text.size() - 2, qPrintable(s.text));

    QTextLayout layout(s.text, s.font);
    QTextOption option;
    option.setTextDirection(s.direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    const auto leftToRight = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i + 1 <= to; ++i)
            if (line.cursorToX(int(i)) >= line.cursorToX(int(i + 1)))
                return false;
        return true;
    };
    QVERIFY(leftToRight(0, at - 2));
    QVERIFY2(leftToRight(after + 1, s.text.size() - 1), qPrintable(s.text.mid(after)));
}

#include "test_picker.moc"
