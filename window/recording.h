// Ctrl+R: records what the display shows, at its presents, into a dated
// .mp4 in the user's videos folder, until Ctrl+R again, the window's close,
// ten minutes or a full disk; each ends with the file whole and a message
// that names it. The frames are copied at the present and encoded on the
// writer's threads, so that the picture keeps its pace. While it records, a
// small red mark in the display's top right corner says so; the clip has
// the display's pixels without it.
#pragma once

#include "platform/video/video_writer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSize>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <vector>

class Form1;
class QPainter;

// A problem of the clip writer as a sentence: the system's reason where it
// is the system's ("No space left on device."), else FFmpeg's.
QString videoProblemText(const platform::VideoProblem& problem);

class Recording {
    Q_DECLARE_TR_FUNCTIONS(Recording)

public:
    // The longest a recording runs before it ends by itself.
    static constexpr std::chrono::minutes kLongest{10};

    explicit Recording(Form1& form);
    // A close: the clip so far is put in place.
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // Ctrl+R: starts, or stops a recording that runs.
    void toggle();
    bool recording() const { return m_writer != nullptr; }

    // The folder clips go into: XDG_VIDEOS_DIR, else the user's videos
    // folder where it exists (~/Videos), else the home folder.
    static QString folder();

private:
    enum class End { Asked, Closed, Limit, Failed };
    void start();
    void stop(End end);
    // At each paint of the display: the pixels under the mark put back
    // where it lay on them; at its end the frame to the writer, then the
    // mark, what lies under it kept.
    void beforePaint(const platform::PixelView& windowPixels);
    void afterPaint(QPainter& painter, const platform::PixelView& shown);
    // The display as it was without the mark, by a paint of its own.
    void takeMarkAway();

    Form1& m_form;
    std::unique_ptr<platform::VideoWriter> m_writer;
    QString m_path;
    int m_width = 0, m_height = 0; // the clip's, even
    QElapsedTimer m_clock;
    std::int64_t m_lastMillis = -1;
    QTimer m_limit;
    // The display's pixels under the mark, and the size of the display
    // they were taken from; empty when none are kept.
    std::vector<std::uint32_t> m_underMark;
    QSize m_markedSize;
};
