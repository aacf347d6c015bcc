// The picture loader: turns a picture file the user chose, or the bytes of
// one (dropped or pasted), into a picture a surface can take, or into the
// reason it cannot.
//
// The file is untrusted. Here, in the window's process, only what must come
// before decoding happens: only regular files are opened, never blocking,
// the size is capped, and the format is decided from the first bytes against
// the formats we read, with the size the header declares checked against the
// limits. The decoding itself happens in the decoder program (decoder/), a
// process of its own under limits of memory and CPU time and a seccomp
// allow-list, which hands back only pixels. Whatever becomes of it (a crash,
// a limit, a garbled reply, silence) comes back as one of the reasons below;
// nothing is ever decoded in this process.
#pragma once

#include "platform/picture/picture_format.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

class QSocketNotifier;

namespace platform {

struct LoadResult {
    QImage picture;                     // QImage::Format_RGB32 on success, null on failure
    std::optional<LoadFailure> failure; // set exactly when picture is null
    QString reason;                     // for a person: describe(*failure), then what was found
    bool ok() const { return !failure.has_value(); }
};

// Decodes the picture file at path, or the bytes of a picture file, and
// waits for it. The first frame of an animation is taken, orientation
// metadata is applied, transparent pixels are laid over black and pixels the
// file leaves unset are black. Never throws, never blocks on a pipe or
// device, never shows anything: a failure comes back as a value. For tools
// and tests; the window uses PictureImport, which does not wait.
LoadResult LoadPicture(const QString& path);
LoadResult LoadPictureData(const QByteArray& bytes);

// The plain-words sentence for a failure, e.g. "It is not a picture."
QString describe(LoadFailure failure);

// The decoder program. By default it is quorvane-decoder beside the running
// program (as in the build tree), else in the libexec folder the program is
// installed with; tests name it here.
void setDecoderProgram(const QString& path);
QString decoderProgram();

// The longest a decoding may take from start to end, in milliseconds, for a
// decoder given cpuSeconds of CPU time: a decoder that has not ended by then
// is killed. Twice its CPU time and 4 s more, for a machine busy with other
// work.
constexpr int decodeDeadlineMs(int cpuSeconds)
{
    return (2 * cpuSeconds + 4) * 1000;
}

class DecoderRun;

// One decoding at a time, without waiting: start() returns at once and
// finished() comes later, from the event loop, exactly once per start()
// unless cancel() comes first. A new start() cancels the running one, and so
// does destroying the object: no decoder outlives it.
class PictureImport : public QObject {
    Q_OBJECT
public:
    explicit PictureImport(QObject* parent = nullptr);
    ~PictureImport() override;

    void start(const QString& path);
    void start(const QByteArray& bytes);
    // Kills the running decoder, if any; no finished() follows.
    void cancel();
    bool isRunning() const;
    // The process id of the running decoder, or 0.
    qint64 processId() const;

signals:
    void finished(const platform::LoadResult& result);

private:
    void begin(std::optional<LoadResult> refused, std::unique_ptr<DecoderRun> run);
    void end(bool timedOut);

    std::unique_ptr<DecoderRun> m_run;
    std::unique_ptr<QSocketNotifier> m_exited;
    QTimer m_deadline;
    unsigned m_generation = 0; // of the start whose refusal is on its way
};

} // namespace platform
