// Ctrl+R's recording of the window on the offscreen platform: the folder it
// goes into, the whole clip a stop or a close leaves, and the message that
// names it.
#include "support/full_disk.h"
#include "support/modal.h"
#include "support/test_form.h"
#include "support/widget_test.h"

#include "window/recording.h"

#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using testing_support::answerModal;
using testing_support::TestForm;

QStringList listing(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Whether the file is an MP4 whose index (moov) comes before its frames.
bool indexAtTheFront(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const qsizetype moov = bytes.indexOf("moov");
    const qsizetype mdat = bytes.indexOf("mdat");
    return bytes.mid(4, 4) == "ftyp" && moov > 0 && mdat > moov;
}

// The videos folder of a test, named by XDG_VIDEOS_DIR, and the window shown.
struct RecordingWindow {
    RecordingWindow() { qputenv("XDG_VIDEOS_DIR", QFile::encodeName(videos.path())); }
    QTemporaryDir videos;
    TestForm form;
};

// Lets the display present count more times.
bool presentMore(TestForm& form, std::uint64_t count)
{
    const std::uint64_t presents = form.Picture2.presents();
    return QTest::qWaitFor([&] { return form.Picture2.presents() >= presents + count; }, 10000);
}

} // namespace

class TestRecording : public QObject {
    Q_OBJECT
private slots:
    void init() { qunsetenv("XDG_VIDEOS_DIR"); }
    void cleanup() { testing_support::endPendingAnswers(); }
    void folderIsTheFirstThatIsThere();
    void stopLeavesAWholeClipAndNamesIt();
    void closeLeavesAWholeClip();
    void markIsShownNotRecorded();
    void fullDiskKeepsTheClipWhole();
};

// XDG_VIDEOS_DIR, else ~/Videos, else home; a name that is no folder is
// passed over.
void TestRecording::folderIsTheFirstThatIsThere()
{
    const QString home = QDir::homePath();
    QDir(home).rmdir(QStringLiteral("Videos"));
    QCOMPARE(Recording::folder(), home);
    QVERIFY(QDir(home).mkpath(QStringLiteral("Videos")));
    QCOMPARE(Recording::folder(), home + QStringLiteral("/Videos"));
    QTemporaryDir named;
    qputenv("XDG_VIDEOS_DIR", QFile::encodeName(named.path()));
    QCOMPARE(Recording::folder(), named.path());
    qputenv("XDG_VIDEOS_DIR", QFile::encodeName(named.filePath(QStringLiteral("missing"))));
    QCOMPARE(Recording::folder(), home + QStringLiteral("/Videos"));
}

void TestRecording::stopLeavesAWholeClipAndNamesIt()
{
    RecordingWindow window;
    TestForm& form = window.form;
    const QTemporaryDir& videos = window.videos;
    QVERIFY(form.showActive());
    Recording recording(form);
    recording.toggle();
    QVERIFY(recording.recording());
    QVERIFY(presentMore(form, 20));
    recording.toggle();
    QVERIFY(!recording.recording());
    // The message: a box of the window's that does not hold the picture up.
    auto* box = form.findChild<QMessageBox*>(QStringLiteral("RecordingSaved"));
    QVERIFY(box);
    const QString said = box->text();
    box->accept();
    const QStringList files = listing(videos.path());
    QCOMPARE(files.size(), 1); // nothing left beside it
    QVERIFY2(QRegularExpression(QStringLiteral("^quorvane-\\d{8}-\\d{6}\\.mp4$")).match(files[0]).hasMatch(),
             qPrintable(files[0]));
    QVERIFY(indexAtTheFront(videos.filePath(files[0])));
    QCOMPARE(said, QStringLiteral("The recording is saved as \"%1\".").arg(videos.filePath(files[0])));
}

void TestRecording::closeLeavesAWholeClip()
{
    RecordingWindow window;
    TestForm& form = window.form;
    const QTemporaryDir& videos = window.videos;
    QVERIFY(form.showActive());
    {
        Recording recording(form);
        recording.toggle();
        QVERIFY(presentMore(form, 5));
    } // as the window's close takes it: no message, the file in place
    const QStringList files = listing(videos.path());
    QCOMPARE(files.size(), 1);
    QVERIFY(indexAtTheFront(videos.filePath(files[0])));
}

// The mark is on the window while it records, and the display's own pixels
// (what a still saves, what the clip takes) never have it.
void TestRecording::markIsShownNotRecorded()
{
    RecordingWindow window;
    TestForm& form = window.form;
    QVERIFY(form.showActive());
    form.Timer1.setEnabled(false);
    Recording recording(form);
    recording.toggle();
    QWidget& display = *form.Picture2.widget();
    // What the window shows: its pixels as the screen has them.
    const auto shown = [&] {
        display.repaint();
        return form.screen()->grabWindow(form.winId()).toImage().copy(display.geometry());
    };
    const auto redAtCorner = [](const QImage& image) {
        const QColor c = image.pixelColor(image.width() - 11, 11);
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    QVERIFY(redAtCorner(shown()));
    QVERIFY(!redAtCorner(form.Picture2.snapshot()));
    recording.toggle();
    if (auto* box = form.findChild<QMessageBox*>(QStringLiteral("RecordingSaved")))
        box->accept();
    QVERIFY(!redAtCorner(shown()));
}

// A disk that fills while it records: the recording stops by itself, and
// the clip is put in place whole, up to its last whole second, with the
// reason; FFmpeg's decoder reads all of it.
void TestRecording::fullDiskKeepsTheClipWhole()
{
    RecordingWindow window;
    testing_support::SmallTmpfs disk(window.videos.path());
    if (!disk.whyNot().isEmpty())
        QSKIP(disk.whyNot().constData());
    QVERIFY(disk.fillLeaving(120 * 1024));
    TestForm& form = window.form;
    QVERIFY(form.showActive());
    Recording recording(form);
    const auto said = answerModal<QMessageBox>([](QMessageBox* box) {
        const QString seen = box->objectName() + u' ' + box->informativeText();
        box->accept();
        return seen;
    });
    recording.toggle();
    QTRY_VERIFY_WITH_TIMEOUT(!recording.recording(), 60000);
    QCOMPARE(said.value(), QStringLiteral("RecordingCutShort No space left on device."));
    QStringList files = listing(window.videos.path());
    files.removeAll(QStringLiteral("filler"));
    QCOMPARE(files.size(), 1);
    QProcess probe;
    probe.start(QStringLiteral(QUORVANE_CLIP_PROBE), {window.videos.filePath(files[0])});
    QVERIFY(probe.waitForFinished(30000));
    const QString seen = QString::fromUtf8(probe.readAllStandardOutput());
    QVERIFY2(probe.exitCode() == 0 && seen.startsWith(QStringLiteral("frames=")), qPrintable(seen + probe.readAllStandardError()));
    QVERIFY2(seen.section(u'=', 1).section(u' ', 0, 0).toInt() >= 30, qPrintable(seen)); // a second at least
}

QUORVANE_WIDGET_TEST_MAIN(TestRecording)
#include "test_recording.moc"
