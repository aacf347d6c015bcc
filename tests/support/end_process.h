// Ends a process a test started (a server, a stand-in, an owner of the
// clipboard) as the tests end every server: SIGTERM, a wait, and SIGKILL only
// when it has not gone within the wait. An X server ended so removes its
// socket and lock file in /tmp, which SIGKILL leaves behind.
#pragma once

#include <QProcess>

namespace testing_support {

inline void endProcess(QProcess& process, int waitMs = 5000)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (process.waitForFinished(waitMs))
        return;
    process.kill();
    process.waitForFinished(waitMs);
}

} // namespace testing_support
