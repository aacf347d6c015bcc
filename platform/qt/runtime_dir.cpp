#include "runtime_dir.h"

#include <QDir>

#include <cstdlib>

namespace platform {

PrivateRuntimeDir::PrivateRuntimeDir()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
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
