// The start of Qt's platform plugin, from the application object's
// construction to the window's first show. A plugin that cannot start there
// (eglfs without a DRM device, linuxfb without a frame buffer, minimalegl
// without EGL) ends the program through qFatal() with abort()'s status 134,
// after warnings of its own; the display check cannot tell beforehand.
//
// While the start lasts, Qt's messages are held back. A fatal one is the
// plugin failing: the caller is told its reason (Qt's first line), says so
// in one sentence and gives back what it made, and the program exits with
// the status given, the held warnings unprinted. Once the start is over (the
// event loop's first turn, or finish()), the held messages go on to the
// handler that was there before, in their order.
#pragma once

#include <QString>

#include <functional>

namespace platform {

class PlatformStart {
public:
    using Failed = std::function<void(const QString& reason)>;

    // Before the application object exists; one at a time.
    PlatformStart(Failed failed, int exitStatus);
    ~PlatformStart();
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

    // Once the application object exists: the start ends with the event
    // loop's first turn.
    void endAtEventLoop();
    void finish();

private:
    Failed m_failed;
    int m_exitStatus;
    bool m_running = true;
};

} // namespace platform
