// A runtime folder of the program's own where XDG_RUNTIME_DIR is unset, as
// under a screensaver that clears the environment, or names a folder Qt
// refuses (not this user's, or open to others: mode 0755). Qt asks for the
// runtime folder as its application starts; without one it warns and makes
// TMPDIR/runtime-USER, which stays. Here a private folder (mode 0700, under
// TMPDIR or /tmp) stands in for it while the program runs and is removed
// at the end; a Wayland socket named within the refused folder is then
// named by its full path. Where XDG_RUNTIME_DIR is fine, nothing changes.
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
