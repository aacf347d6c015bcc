#include "platform/picture/picture_saver.h"

#include "platform/core/aside_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Why a still is not saved, in the program's translations.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(PictureSaver)
};

// The system's own words for an error, as a sentence: "No space left on
// device."
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error)) + u'.';
}

// Every byte, or the error that stopped it. A short write is no error: the
// rest goes in the next one, which then tells why the disk took no more.
int writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return errno;
        if (wrote == 0)
            return ENOSPC; // a regular file takes at least a byte or says why not
        done += wrote;
    }
    return 0;
}

} // namespace

// The steps, each checked; the first that fails removes the file aside and
// gives its reason, and the file at path stays as it was:
//   1. the PNG is made in memory, so that nothing is written unless it is whole;
//   2. a target that is there must be one the user may write: the rename
//      alone would replace a file the user may only read, in a folder the
//      user may write (QSaveFile refuses it too);
//   3. the PNG is written into a new file beside the target, every byte of it;
//   4. that file takes the target's permission bits, if there is one;
//   5. fdatasync: the bytes are on the disk (a full disk may only say so here);
//   6. close, which on some file systems reports a failed write late;
//   7. rename over the target: from here on the new file is the file.
SaveResult SavePicture(const QImage& picture, const QString& path, const SaveCalls& calls)
{
    if (picture.isNull())
        return {Text::tr("There is no picture to save.")};

    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(picture))
            return {writer.errorString()};
    }

    // Through a link, the file it points to is replaced, as an editor does.
    const QFileInfo info(path);
    const QString resolved = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    const QByteArray target = QFile::encodeName(resolved);

    // The user's own rights, as the kernel checks them for an open: those
    // of the effective user and groups.
    struct stat existing {};
    const bool replacing = ::stat(target.constData(), &existing) == 0;
    if (replacing && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        return {systemReason(errno)};

    std::string aside;
    const int fd = createAside(target.toStdString(), aside);
    if (fd < 0)
        return {systemReason(errno)};
    int error = writeAll(fd, png);
    // The permission bits alone: set-user-ID and the like do not pass to a
    // picture of the user's own.
    if (error == 0 && replacing && ::fchmod(fd, existing.st_mode & 0777) != 0)
        error = errno;
    if (error == 0 && calls.fdatasync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && calls.rename(aside.c_str(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(aside.c_str());
        return {systemReason(error)};
    }

    // The new name on the disk too; the file is in place whatever this says.
    syncFolder(target.toStdString());
    return {};
}

} // namespace platform
