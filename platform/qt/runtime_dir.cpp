#include "runtime_dir.h"

#include <QDir>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Whether Qt takes path as the runtime folder: a folder of this user's that
// no one else may enter (mode 0700), as the XDG base directory specification
// asks. Qt refuses any other with a warning, and makes one of its own.
bool usableRuntimeDir(const QByteArray& path)
{
    struct stat info {};
    return !path.isEmpty() && ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0700;
}

} // namespace

PrivateRuntimeDir::PrivateRuntimeDir()
{
    const QByteArray given = qgetenv("XDG_RUNTIME_DIR");
    if (usableRuntimeDir(given))
        return;
    QByteArray base = qgetenv("TMPDIR");
    if (base.isEmpty())
        base = "/tmp";
    QByteArray path = base + "/quorvane-runtime-XXXXXX";
    // mkdtemp makes it 0700, as a runtime folder must be.
    if (!::mkdtemp(path.data()))
        return;
    m_made = path;
    qputenv("XDG_RUNTIME_DIR", m_made);
    // A compositor's socket named within the folder given is still there.
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (!given.isEmpty() && !wayland.isEmpty() && !wayland.startsWith('/'))
        qputenv("WAYLAND_DISPLAY", given + '/' + wayland);
}

void PrivateRuntimeDir::remove()
{
    if (m_made.isEmpty())
        return;
    QDir(QString::fromLocal8Bit(m_made)).removeRecursively();
    qunsetenv("XDG_RUNTIME_DIR");
    m_made.clear();
}

} // namespace platform
