#include "record_run.h"

#include "effect/clip_run.h"
#include "motifs/motifs.h"
#include "platform/core/terminal_text.h"
#include "platform/picture/picture_loader.h"
#include "platform/picture/qt_pixels.h"
#include "platform/video/video_writer.h"
#include "window/recording.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>

#include <csignal>
#include <cstdio>

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(Recording)
};

constexpr int kExitRefused = 2;

// The signal that stops the clip, 0 while none has come.
volatile std::sig_atomic_t g_stopSignal = 0;

void noteStop(int signal)
{
    g_stopSignal = signal;
}

// Ctrl+C, a hang-up and a polite kill stop the clip at the next frame, for
// as long as this is kept.
class StopSignals {
public:
    StopSignals()
    {
        struct sigaction action {};
        action.sa_handler = &noteStop;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            ::sigaction(kSignals[i], &action, &m_old[i]);
    }
    ~StopSignals()
    {
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            ::sigaction(kSignals[i], &m_old[i], nullptr);
    }

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction m_old[std::size(kSignals)] {};
};

void printLine(const QString& line)
{
    const std::string safe = platform::terminalSafe(line.toUtf8().toStdString()) + '\n';
    std::fputs(safe.c_str(), stderr);
}

// A line of the program's own on stderr, after its name.
void say(const QString& message)
{
    printLine(QStringLiteral("quorvane: %1").arg(message));
}

// The bar on a terminal: frames done, the part of the whole, the time left,
// redrawn on its line at most ten times a second. Elsewhere it says nothing.
class ProgressBar {
public:
    explicit ProgressBar(qint64 total) : m_total(total), m_shown(::isatty(STDERR_FILENO) == 1) { m_clock.start(); }

    void show(qint64 done)
    {
        if (!m_shown || (m_clock.elapsed() < m_lastAt + 100 && done < m_total))
            return;
        m_lastAt = m_clock.elapsed();
        winsize size {};
        const int columns = ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
        const qint64 leftMs = done > 0 ? m_clock.elapsed() * (m_total - done) / done : 0;
        const QString figures = Text::tr("%1/%2 frames  %3%  %4:%5 left")
                                    .arg(done)
                                    .arg(m_total)
                                    .arg(100 * done / m_total)
                                    .arg(leftMs / 60000)
                                    .arg(leftMs / 1000 % 60, 2, 10, QLatin1Char('0'));
        const int width = std::max(0, std::min(40, columns - int(figures.size()) - 4));
        const int filled = int(width * done / m_total);
        const QString bar = QLatin1Char('[') + QString(filled, QLatin1Char('#')) +
                            QString(width - filled, QLatin1Char('.')) + QStringLiteral("] ");
        std::fprintf(stderr, "\r%s\033[K", (bar + figures).toLocal8Bit().constData());
        std::fflush(stderr);
    }
    // The bar's line is cleared for the line that follows.
    void clear()
    {
        if (m_shown)
            std::fputs("\r\033[K", stderr);
    }

private:
    qint64 m_total;
    bool m_shown;
    qint64 m_lastAt = -1000;
    QElapsedTimer m_clock;
};

// The motif to stamp: the built-in one, or the picture file through the
// loader and its decoder. Null with the reason given when refused.
QImage motifPicture(const RecordOptions& record, QString& reason)
{
    if (record.picture.isEmpty())
        return platform::toSurfaceFormat(motifs::builtInPicture(record.motif - 1));
    const platform::LoadResult loaded = platform::LoadPicture(QFileInfo(record.picture).absoluteFilePath());
    reason = loaded.reason;
    return loaded.picture;
}

// Every pass over the clip's frames; false where it stopped or failed.
bool renderPasses(const RecordOptions& record, QImage& picture, platform::VideoWriter& writer)
{
    ProgressBar bar(qint64(record.frames) * writer.passes());
    const effect::ClipSetup setup{record.width,
                                  record.height,
                                  record.rate,
                                  std::int16_t(record.picture.isEmpty() ? record.motif - 1 : motifs::kImportSlot),
                                  platform::viewOf(picture),
                                  record.seed};
    qint64 done = 0;
    for (int pass = 0; pass < writer.passes(); ++pass) {
        effect::ClipRun run(setup);
        for (int k = 0; k < record.frames; ++k, ++done) {
            if (g_stopSignal != 0 || writer.write(run.nextFrame()) == platform::VideoWriter::Took::Failed) {
                bar.clear();
                return false;
            }
            bar.show(done + 1);
        }
        if (pass + 1 < writer.passes())
            writer.endPass();
    }
    bar.clear();
    return true;
}

} // namespace

int runRecording(const RecordOptions& record)
{
    QString reason;
    QImage picture = motifPicture(record, reason);
    if (picture.isNull()) {
        // The window's words for it, as a picture named at the start gets them.
        say(QCoreApplication::translate("main", "cannot import %1: %2").arg(record.picture, reason));
        return kExitRefused;
    }
    const std::string path = QFile::encodeName(record.file).toStdString();
    const platform::VideoFormat& format = *platform::videoFormatFor(path);
    const StopSignals stopSignals;
    QElapsedTimer took;
    took.start();
    platform::VideoWriter writer(path, format, {record.width, record.height, record.rate});
    if (const platform::VideoProblem problem = writer.problem(); !problem.ok()) {
        say(Text::tr("cannot record %1: %2").arg(record.file, videoProblemText(problem)));
        return kExitRefused;
    }
    if (!renderPasses(record, picture, writer) && g_stopSignal != 0) {
        writer.abandon();
        say(Text::tr("Stopped; %1 was not written.").arg(record.file));
        return 128 + g_stopSignal;
    }
    if (const platform::VideoProblem problem = writer.finish(); !problem.ok()) {
        say(Text::tr("cannot record %1: %2").arg(record.file, videoProblemText(problem)));
        return kExitRefused;
    }
    say(Text::tr("Recorded %1: %2 frames of seed %3, %4, in %5 s.")
                 .arg(record.file)
                 .arg(record.frames)
                 .arg(record.seed)
                 .arg(QLocale().formattedDataSize(qint64(writer.bytes()), 1, QLocale::DataSizeSIFormat))
                 .arg(QLocale().toString(took.elapsed() / 1000.0, 'f', 1)));
    return 0;
}
