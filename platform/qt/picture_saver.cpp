#include "platform/qt/picture_saver.h"

#include <QImageWriter>
#include <QSaveFile>

namespace platform {

SaveResult SavePicture(const QImage& picture, const QString& path)
{
    if (picture.isNull())
        return {QStringLiteral("There is no picture to save.")};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {file.errorString()};
    QImageWriter writer(&file, "png");
    const bool written = writer.write(picture);
    if (!written && file.error() == QFileDevice::NoError) {
        file.cancelWriting();
        return {writer.errorString()};
    }
    // A failed write is told in the file's words only by the commit, which
    // then throws away what was written.
    if (!file.commit())
        return {file.errorString()};
    return {};
}

} // namespace platform
