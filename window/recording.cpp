/*
 * Runs one screen recording at a time, with the presence of m_writer as the mark that one is
 * running. start() opens the writer and hooks the two paint callbacks into Picture2; from then on
 * each paint restores the pixels under the red mark, hands the frame to the writer and draws the
 * mark again. Every ending, whether by key, time limit, failed write or destruction, goes through
 * stop(), which unhooks the paints before it gives up the writer and then reports the outcome.
 */
#include "recording.h"

#include "form1.h"

#include "platform/core/terminal_text.h"
#include "platform/qt/plain_message.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The mark: a red square of 10 px, 6 px in from the top and right edges.
constexpr int kMarkSide = 10;
constexpr int kMarkInset = 6;
// The rate the encoder is told to expect; the frames carry their own times.
constexpr int kExpectedRate = 60;

// A line on stderr; the path may hold control characters.
void printLine(const QString& line)
{
    const std::string safe = platform::terminalSafe(QStringLiteral("quorvane: %1").arg(line).toUtf8().toStdString());
    std::fprintf(stderr, "%s\n", safe.c_str());
}

} // namespace

QString videoProblemText(const platform::VideoProblem& problem)
{
    // A nonzero error is an errno value; strerror answers in the locale's encoding, hence
    // fromLocal8Bit here and UTF-8 for the writer's own text.
    if (problem.error != 0)
        return QString::fromLocal8Bit(std::strerror(problem.error)) + u'.';
    return QString::fromStdString(problem.detail) + u'.';
}

Recording::Recording(Form1& form) : m_form(form)
{
    m_limit.setSingleShot(true);
    m_limit.setInterval(kLongest);
    // No context object is needed: m_limit is a member, so the connection ends with this object.
    QObject::connect(&m_limit, &QTimer::timeout, [this] { stop(End::Limit); });
}

Recording::~Recording()
{
    // stop() repaints Picture2, so the form and its display must still be alive when this runs.
    if (recording())
        stop(End::Closed);
}

QString Recording::folder()
{
    const QString named = qEnvironmentVariable("XDG_VIDEOS_DIR");
    if (!named.isEmpty() && QFileInfo(named).isDir())
        return named;
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (!videos.isEmpty() && QFileInfo(videos).isDir())
        return videos;
    return QDir::homePath();
}

void Recording::toggle()
{
    if (recording())
        stop(End::Asked);
    else
        start();
}

void Recording::start()
{
    const platform::VideoFormat& format = platform::kVideoFormats[0];
    // 4:2:0 takes even sides: an odd display gives up its last column or row.
    m_width = platform::px(m_form.Picture2.width()) & ~1;
    // Clearing the lowest bit rounds down to even: 641 becomes 640, and 640 stays.
    m_height = platform::px(m_form.Picture2.height()) & ~1;
    if (platform::fitSize(format, m_width, m_height) != platform::SizeFit::Fits) {
        m_form.warn(QStringLiteral("RecordFailed"), tr("There is nothing to record."),
                    tr("The picture is too small or too large for a clip: %1x%2 pixels.").arg(m_width).arg(m_height));
        return;
    }
    const QString name = QStringLiteral("quorvane-%1%2")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")),
                                  QLatin1String(format.extension));
    m_path = QDir(folder()).filePath(name);
    auto writer = std::make_unique<platform::VideoWriter>(
        QFile::encodeName(m_path).toStdString(), format,
        platform::ClipShape{m_width, m_height, kExpectedRate, platform::ClipShape::Pace::Live});
    // The writer stays local until it is known to be good, so a failed start leaves recording()
    // false and no hooks set.
    if (const platform::VideoProblem problem = writer->problem(); !problem.ok()) {
        m_form.warn(QStringLiteral("RecordFailed"), tr("The recording could not start as \"%1\".").arg(m_path),
                    videoProblemText(problem));
        return;
    }
    m_writer = std::move(writer);
    // Below any elapsed time, so that a frame at 0 ms is still taken.
    m_lastMillis = -1;
    m_clock.start();
    m_limit.start();
    m_underMark.clear();
    m_form.Picture2.setPaintHooks(
        {[this](const platform::PixelView& windowPixels) { beforePaint(windowPixels); },
         [this](QPainter& painter, const platform::PixelView& shown) { afterPaint(painter, shown); }});
    printLine(tr("recording into %1").arg(m_path));
}

// The mark's place on a display of width x height; empty where it does not fit.
QRect markOn(int width, int height)
{
    // On a display 800 wide the mark covers columns 784 to 793 and rows 6 to 15; the smallest
    // display that holds it is 16x16.
    const QRect mark(width - kMarkInset - kMarkSide, kMarkInset, kMarkSide, kMarkSide);
    return QRect(0, 0, width, height).contains(mark) ? mark : QRect();
}

void Recording::beforePaint(const platform::PixelView& windowPixels)
{
    const QRect mark = markOn(windowPixels.width, windowPixels.height);
    // Pixels kept from a display of another size would land in the wrong place, so they are not
    // put back after a resize.
    if (m_underMark.empty() || mark.isEmpty() || m_markedSize != QSize(windowPixels.width, windowPixels.height))
        return;
    for (int y = 0; y < mark.height(); ++y)
        std::copy_n(m_underMark.begin() + y * mark.width(), mark.width(), windowPixels.row(mark.y() + y) + mark.x());
    m_underMark.clear();
}

void Recording::afterPaint(QPainter& painter, const platform::PixelView& shown)
{
    const std::int64_t millis = m_clock.elapsed();
    // Frame times must rise strictly: of two paints within the same millisecond, the second is
    // shown but not written.
    if (millis > m_lastMillis) {
        m_lastMillis = millis;
        if (m_writer->write(shown, millis) == platform::VideoWriter::Took::Failed) {
            // Not from inside the paint: the message box runs an event loop.
            QTimer::singleShot(0, &m_form, [this] {
                if (recording())
                    stop(End::Failed);
            });
        }
    }
    const QRect mark = markOn(shown.width, shown.height);
    if (mark.isEmpty())
        return;
    // Kept row by row without gaps: 10x10 pixels, with row y starting at y * 10. This comes after
    // the write and before the fill, so neither the clip nor the kept pixels hold the red.
    m_underMark.resize(std::size_t(mark.width()) * mark.height());
    for (int y = 0; y < mark.height(); ++y)
        std::copy_n(shown.row(mark.y() + y) + mark.x(), mark.width(), m_underMark.begin() + y * mark.width());
    m_markedSize = QSize(shown.width, shown.height);
    painter.fillRect(mark, QColor(0xE0, 0x10, 0x10));
}

void Recording::takeMarkAway()
{
    // The second hook is left empty for this one paint: the kept pixels go back, but no frame is
    // written and no new mark drawn. repaint() paints at once, where update() would come after the
    // hooks are gone.
    m_form.Picture2.setPaintHooks({[this](const platform::PixelView& windowPixels) { beforePaint(windowPixels); }, {}});
    m_form.Picture2.widget()->repaint();
    m_form.Picture2.setPaintHooks({});
    m_underMark.clear();
}

void Recording::stop(End end)
{
    // Must come first, as afterPaint() uses m_writer, which is null after the move below. That
    // move also makes recording() false before any message shows, so a stop still queued by a
    // failed write finds nothing to do.
    takeMarkAway();
    m_limit.stop();
    std::unique_ptr<platform::VideoWriter> writer = std::move(m_writer);
    const platform::VideoProblem problem = writer->finish();
    // Asked before ok(), because a clip that was cut short but kept still carries a problem to
    // report.
    if (problem.keptWhole) {
        printLine(tr("Recorded %1, cut short: %2").arg(m_path, videoProblemText(problem)));
        if (end != End::Closed)
            m_form.warn(QStringLiteral("RecordingCutShort"),
                        tr("The recording stopped, and is saved as \"%1\" up to the last second that fitted.").arg(m_path),
                        videoProblemText(problem));
        return;
    }
    if (!problem.ok()) {
        printLine(tr("the recording into %1 failed: %2").arg(m_path, videoProblemText(problem)));
        if (end != End::Closed)
            m_form.warn(QStringLiteral("RecordFailed"), tr("The recording could not be saved as \"%1\".").arg(m_path),
                        videoProblemText(problem));
        return;
    }
    printLine(tr("Recorded %1").arg(m_path));
    // On a close the line on stderr is the whole report; no box is opened on a form that is going
    // away.
    if (end == End::Closed)
        return;
    const QString why = end == End::Limit ? tr("It stopped after %1 minutes, the longest a recording runs.")
                                                .arg(std::chrono::minutes(kLongest).count())
                                          : QString();
    auto* box = new QMessageBox(QMessageBox::Information, m_form.windowTitle(), QString(), QMessageBox::Ok, &m_form);
    platform::setPlainTexts(*box, tr("The recording is saved as \"%1\".").arg(m_path), why);
    box->setObjectName(QStringLiteral("RecordingSaved"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the box lives on the heap and deletes itself when closed.
    box->open();
}
