// Saving a still with Ctrl+S, through the real save dialog: what is written,
// where the dialog opens, and what a failed write leaves behind.
#include "support/full_disk.h"
#include "support/modal.h"
#include "support/test_form.h"
#include "support/widget_test.h"

#include <QBuffer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

using testing_support::answerModal;
using testing_support::TestForm;

// A few ticks of trails; the timer is stopped so that the display stays as
// it is.
void addTrails(TestForm& form)
{
    // Stopping the timer first leaves the calls below as the only ticks, so they run at once and
    // in a fixed number.
    form.Timer1.setEnabled(false);
    form.random().draws = {0.9, 0.1, 0.9, 0.1, 0.8, 0.3};
    for (int i = 0; i < 6; ++i)
        form.Timer1_Timer();
}

// Hidden files are listed too, so a leftover temporary file with a dotted name would show up.
// Sorting by name lets two listings be compared directly.
QStringList listing(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A file that can't be opened gives the same empty result as an empty one. The caller compares
// against non-empty text, so either case fails there.
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A disk with room for this many bytes of the still (a tmpfs rounds it up
// to a page).
constexpr rlim_t kDiskRoom = 1024;

// How the save is made to fail.
enum class Disk { SizeLimit, FullTmpfs, ReadOnlyFolder };

} // namespace

// The data table stores Disk in a QVariant, which needs this. The macro specializes a template of
// Qt's, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Disk)

class TestSave : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing_support::endPendingAnswers(); }
    void savesTheDisplayAsPngWhileItMoves();
    void failedWriteShowsWhyAndLeavesTheFolder_data();
    void failedWriteShowsWhyAndLeavesTheFolder();
    void cancelWritesNothing();
    void tinyWindowHasNothingToSave();
    void replacingAsksFirstNamingTheFileAsText_data();
    void replacingAsksFirstNamingTheFileAsText();
};

void TestSave::savesTheDisplayAsPngWhileItMoves()
{
    TestForm form;
    QVERIFY(form.showActive());
    addTrails(form);
    const QImage shown = form.Picture2.snapshot();
    QCOMPARE(shown.size(), QSize(454, 305));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("still.png"));
    struct Seen {
        QString title, folder, suggested;
        int ticksWhileUp = 0;
    };
    const auto seen = answerModal<QFileDialog>([path, f = QPointer<TestForm>(&form)](QFileDialog* d) {
        Seen s{d->windowTitle(), d->directory().absolutePath(), d->selectedFiles().value(0)};
        // The animation goes on under the dialog.
        s.ticksWhileUp = testing_support::ticksUnderAModal(f);
        testing_support::chooseIn(d, path);
        return s;
    });
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    const auto [title, folder, suggested, ticksWhileUp] = seen.value();

    QCOMPARE(title, QStringLiteral("Save a Still"));
    QCOMPARE(folder, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    QVERIFY2(QRegularExpression(QStringLiteral("/quorvane-20\\d{6}-\\d{6}\\.png$")).match(suggested).hasMatch(),
             qPrintable(suggested));
    QVERIFY(ticksWhileUp > 2);

    // The picture of the moment Ctrl+S came, not of the ticks since.
    QImage written;
    QVERIFY(written.load(path, "PNG"));
    QCOMPARE(written.size(), QSize(454, 305));
    QCOMPARE(written.convertToFormat(QImage::Format_RGB32), shown);
    QVERIFY(written != form.Picture2.snapshot());
    QCOMPARE(listing(dir.path()), QStringList{QStringLiteral("still.png")});

    // A name without a suffix gets ".png".
    testing_support::chooseFile(dir.filePath(QStringLiteral("plain")));
    form.desktop.still.save();
    QCOMPARE(listing(dir.path()), (QStringList{QStringLiteral("plain.png"), QStringLiteral("still.png")}));
}

void TestSave::failedWriteShowsWhyAndLeavesTheFolder_data()
{
    QTest::addColumn<Disk>("disk");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("reason");

    // Each way to fail runs once with no file at the path and once over an earlier one, since the
    // second goes through an extra question box.
    QTest::newRow("file size limit, new file") << Disk::SizeLimit << false << "File too large.";
    QTest::newRow("file size limit, over a file") << Disk::SizeLimit << true << "File too large.";
    QTest::newRow("full tmpfs, new file") << Disk::FullTmpfs << false << "No space left on device.";
    QTest::newRow("full tmpfs, over a file") << Disk::FullTmpfs << true << "No space left on device.";
    QTest::newRow("read-only folder, new file") << Disk::ReadOnlyFolder << false << "Permission denied.";
    QTest::newRow("read-only folder, over a file") << Disk::ReadOnlyFolder << true << "Permission denied.";
}

void TestSave::failedWriteShowsWhyAndLeavesTheFolder()
{
    QFETCH(Disk, disk);
    QFETCH(bool, existing);
    QFETCH(QString, reason);
    const bool readOnlyFolder = disk == Disk::ReadOnlyFolder;
    if (readOnlyFolder && geteuid() == 0)
        QSKIP("running as root, who writes into read-only folders too");

    TestForm form;
    QVERIFY(form.showActive());
    addTrails(form);
    QBuffer png;
    QVERIFY(form.Picture2.snapshot().save(&png, "PNG"));
    QVERIFY(png.size() > 4096); // so that neither full disk takes it

    QTemporaryDir dir;
    std::unique_ptr<testing_support::SmallTmpfs> tmpfs;
    if (disk == Disk::FullTmpfs) {
        tmpfs = std::make_unique<testing_support::SmallTmpfs>(dir.path());
        if (!tmpfs->whyNot().isEmpty())
            QSKIP(tmpfs->whyNot().constData());
    }
    const QString path = dir.filePath(QStringLiteral("kept.png"));
    const QByteArray before("an earlier file, to keep");
    if (existing) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    if (tmpfs)
        QVERIFY(tmpfs->fillLeaving(kDiskRoom));
    if (readOnlyFolder)
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    const QStringList files = listing(dir.path());

    // The size limit is set once the dialog is up, so that the dialog itself
    // is not held to it; the message of the failure is asked for once the
    // name is chosen, after the question whether to replace the file.
    const auto full = std::make_shared<std::unique_ptr<testing_support::FileSizeLimit>>();
    const auto failure = std::make_shared<testing_support::Answer<QPair<QString, QString>>>();
    const auto answerFailure = [failure] {
        *failure = answerModal<QMessageBox>([](QMessageBox* box) {
            box->accept();
            return qMakePair(box->text(), box->informativeText());
        });
    };
    answerModal<QFileDialog>([=](QFileDialog* d) {
        if (disk == Disk::SizeLimit)
            *full = std::make_unique<testing_support::FileSizeLimit>(kDiskRoom);
        if (existing) {
            answerModal<QMessageBox>([=](QMessageBox* confirm) {
                answerFailure();
                confirm->button(QMessageBox::Yes)->click();
            });
        } else {
            answerFailure();
        }
        testing_support::chooseIn(d, path);
    });
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    full->reset();
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const auto [text, informative] = failure->value();
    QVERIFY2(text.contains(QLatin1String("kept.png")), qPrintable(text));
    QCOMPARE(informative, reason);
    // Nothing half-written beside it, and the earlier file as it was.
    QCOMPARE(listing(dir.path()), files);
    if (existing)
        QCOMPARE(contentOf(path), before);
    QVERIFY(form.isVisible());
}

void TestSave::cancelWritesNothing()
{
    TestForm form;
    QVERIFY(form.showActive());
    addTrails(form);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The folder may already hold files, so the test compares before and after instead of
    // expecting it to be empty.
    const QStringList before = listing(pictures);
    testing_support::cancelDialog();
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(listing(pictures), before);
}

void TestSave::tinyWindowHasNothingToSave()
{
    TestForm form;
    QVERIFY(form.showActive());
    addTrails(form);
    form.outer = QSize(454, 40);
    form.Form_Resize();
    const auto said = answerModal<QMessageBox>([](QMessageBox* box) {
        box->accept();
        return box->text();
    });
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    const QString text = said.value();
    QVERIFY2(text.contains(QLatin1String("no picture")), qPrintable(text));
}

void TestSave::replacingAsksFirstNamingTheFileAsText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("replace"); // the answer to the question

    for (const char* name : {"kept.png", "<img src=z>.png", "<table border=9><tr><td>cell.png"}) {
        QTest::addRow("%s, replaced", name) << name << true;
        QTest::addRow("%s, kept", name) << name << false;
    }
}

// Saving over a file asks first, naming the file as it is, as plain text;
// No brings the dialog back (here cancelled), and the file stays as it was.
void TestSave::replacingAsksFirstNamingTheFileAsText()
{
    QFETCH(QString, name);
    QFETCH(bool, replace);

    TestForm form;
    QVERIFY(form.showActive());
    addTrails(form);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // z is a picture: markup that loads it would load it.
    QImage z(8, 8, QImage::Format_RGB32);
    z.fill(Qt::red);
    QVERIFY(z.save(dir.filePath(QStringLiteral("z")), "PNG"));
    QDir::setCurrent(dir.path());
    const QString path = dir.filePath(name);
    const QByteArray before("an earlier file");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    }

    struct Question {
        QString text;
        QList<Qt::TextFormat> formats;
    };
    const auto question = std::make_shared<testing_support::Answer<Question>>();
    const auto again = std::make_shared<testing_support::Answer<void>>();
    const auto first = answerModal<QFileDialog>([=](QFileDialog* d) {
        *question = answerModal<QMessageBox>([=](QMessageBox* confirm) {
            Question seen{confirm->text(), {}};
            for (const QLabel* label : confirm->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    seen.formats << label->textFormat();
            if (!replace)
                *again = answerModal<QFileDialog>([](QFileDialog* d2) { d2->reject(); });
            confirm->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
            return seen;
        });
        testing_support::chooseIn(d, path);
    });
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QDir::setCurrent(QDir::tempPath());

    QVERIFY(first.answered());
    QVERIFY(question->answered());
    const Question seen = question->value();
    QVERIFY2(seen.text.contains(name), qPrintable(seen.text));
    QVERIFY(!seen.formats.isEmpty());
    for (const Qt::TextFormat format : seen.formats)
        QCOMPARE(format, Qt::PlainText);
    QCOMPARE(again->answered(), !replace);
    QImage written;
    QCOMPARE(written.load(path, "PNG"), replace);
    if (!replace)
        QCOMPARE(contentOf(path), before);
}

QUORVANE_WIDGET_TEST_MAIN(TestSave)
#include "test_save.moc"
