// The picture saver: writes a picture the program shows to a file the user
// chose, or gives the reason it could not.
#pragma once

#include <QImage>
#include <QString>

#include <cstdio>

#include <unistd.h>

namespace platform {

struct SaveResult {
    QString reason; // for a person; empty on success
    bool ok() const { return reason.isEmpty(); }
};

// The two calls that put a written file on the disk and in place: the
// system's own, unless a test makes them fail.
struct SaveCalls {
    int (*fdatasync)(int fd) = ::fdatasync;
    int (*rename)(const char* from, const char* to) = ::rename;
};

// Writes picture to path as a PNG at its size in pixels. The file is written
// aside and put in place only once the whole picture is in it, so a failure
// (a read-only folder, a full disk) leaves no half-written file, and a file
// that was there before stays as it was; the reason is then the system's
// own, such as "No space left on device.". An existing file is replaced only
// where the user may write it ("Permission denied." otherwise), and the new
// file takes its permissions. Replacing makes a new file: a hard link to the
// old one keeps the old picture. Never shows anything.
SaveResult SavePicture(const QImage& picture, const QString& path, const SaveCalls& calls = {});

} // namespace platform
