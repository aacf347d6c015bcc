// A runtime folder of the program's own where XDG_RUNTIME_DIR is unset, as
// under a screensaver that clears the environment. Qt asks for the runtime
// folder as its application starts; without one it warns and makes
// /tmp/runtime-USER, which stays. Here a private folder (mode 0700, under
// TMPDIR or /tmp) stands in for it while the program runs and is removed
// at the end. Where XDG_RUNTIME_DIR is set, nothing changes.
#pragma once

#include <QByteArray>

namespace platform {

class PrivateRuntimeDir {
public:
    // Before the application object exists.
    PrivateRuntimeDir();
    ~PrivateRuntimeDir() { remove(); }
    // Removes it now, as on a way out that runs no destructors.
    void remove();
    PrivateRuntimeDir(const PrivateRuntimeDir&) = delete;
    PrivateRuntimeDir& operator=(const PrivateRuntimeDir&) = delete;

private:
    QByteArray m_made; // the folder made, or empty
};

} // namespace platform
