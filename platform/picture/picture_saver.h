// The picture saver: writes a picture the program shows to a file the user
// chose, or gives the reason it could not.
#pragma once

#include <QImage>
#include <QString>

namespace platform {

struct SaveResult {
    QString reason; // for a person; empty on success
    bool ok() const { return reason.isEmpty(); }
};

// Writes picture to path as a PNG at its size in pixels. The file is written
// aside and put in place only once the whole picture is in it, so a failure
// (a read-only folder, a full disk) leaves no half-written file, and a file
// that was there before stays as it was; the reason is then the system's
// own, such as "No space left on device.". Never shows anything.
SaveResult SavePicture(const QImage& picture, const QString& path);

} // namespace platform
