// SavePicture onto disks that fill up: the still is saved whole or not at
// all, the folder holds what it held before, and the reason is the system's.
#include "support/full_disk.h"
#include "support/picture_files.h"

#include "platform/picture/picture_saver.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <ostream>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Readable failures.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}
void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << bytes.size() << " bytes: \"" << bytes.left(32).toStdString() << "\"";
}

namespace {

using testing_support::noise;

qint64 pngSize(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return buffer.size();
}

QStringList listing(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error)) + u'.';
}

using testing_support::FileSizeLimit;

TEST(SavePicture, WritesThePictureAndKeepsTheReplacedFilesPermissions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage picture = noise(48, 32);
    const QString fresh = dir.filePath(QStringLiteral("new.png"));
    const QString replaced = dir.filePath(QStringLiteral("old.png"));
    writeFile(replaced, "an earlier file");
    ASSERT_EQ(::chmod(QFile::encodeName(replaced).constData(), 0640), 0);

    for (const QString& path : {fresh, replaced}) {
        SCOPED_TRACE(path.toStdString());
        const platform::SaveResult saved = platform::SavePicture(picture, path);
        ASSERT_TRUE(saved.ok()) << saved.reason.toStdString();
        QImage back;
        ASSERT_TRUE(back.load(path, "PNG"));
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    ASSERT_EQ(::stat(QFile::encodeName(replaced).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(listing(dir.path()), (QStringList{QStringLiteral("new.png"), QStringLiteral("old.png")}));
}

// A replace makes a new file: a hard link to the old one keeps the old
// content, and a set-user-ID bit does not pass to the picture.
TEST(SavePicture, AReplacedFileIsANewFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("still.png"));
    const QString link = dir.filePath(QStringLiteral("link.png"));
    writeFile(path, "an earlier file");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 04750), 0);
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);

    const platform::SaveResult saved = platform::SavePicture(noise(8, 8), path);
    ASSERT_TRUE(saved.ok()) << saved.reason.toStdString();
    EXPECT_EQ(contentOf(link), QByteArray("an earlier file"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0750u);
}

// The saver with fdatasync or rename failing as a disk or a file system can
// make them fail, and a target that no file can be renamed onto: each is a
// failure with the system's reason, and nothing is left beside the target.
TEST(SavePicture, AFailedSyncOrRenameSavesNothingAndSaysWhy)
{
    struct Row {
        const char* name;
        platform::SaveCalls calls;
        bool directory; // the target's name is a folder's
        int error;
    };
    const Row rows[] = {
        {"fdatasync fails (EIO)", {[](int) { return errno = EIO, -1; }, ::rename}, false, EIO},
        {"fdatasync fails (ENOSPC)", {[](int) { return errno = ENOSPC, -1; }, ::rename}, false, ENOSPC},
        {"rename fails (EXDEV)", {::fdatasync, [](const char*, const char*) { return errno = EXDEV, -1; }}, false,
         EXDEV},
        {"the target is a folder", {}, true, EISDIR},
    };
    for (const Row& row : rows) {
        for (const bool existing : {false, true}) {
            if (row.directory && !existing)
                continue;
            SCOPED_TRACE(std::string(row.name) + (existing ? ", over a file" : ", new file"));
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString path = dir.filePath(QStringLiteral("still.png"));
            const QByteArray before("an earlier still, to keep");
            if (row.directory)
                ASSERT_TRUE(QDir().mkdir(path));
            else if (existing)
                writeFile(path, before);
            const QStringList files = listing(dir.path());

            const platform::SaveResult saved = platform::SavePicture(noise(48, 32), path, row.calls);
            EXPECT_FALSE(saved.ok());
            EXPECT_EQ(saved.reason, systemReason(row.error));
            EXPECT_EQ(listing(dir.path()), files);
            if (row.directory)
                EXPECT_TRUE(QFileInfo(path).isDir());
            else
                EXPECT_EQ(contentOf(path), existing ? before : QByteArray());
        }
    }
}

// A file the user may only read, in a folder the user may write: refused
// with the system's reason, and left as it was. Run as root, the save runs
// as the user nobody in a child process, over a file of root's; otherwise
// over a read-only file of the user's own.
TEST(SavePicture, RefusesAFileTheUserMayNotWrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("still.png"));
    const QByteArray before("a file of someone else's");
    writeFile(path, before);
    const QByteArray file = QFile::encodeName(path);
    ASSERT_EQ(::chmod(file.constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QImage still = noise(48, 32);

    QString reason;
    if (::geteuid() != 0) {
        const platform::SaveResult saved = platform::SavePicture(still, path);
        EXPECT_FALSE(saved.ok());
        reason = saved.reason;
    } else {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody)
            GTEST_SKIP() << "there is no user nobody to save as";
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        const uid_t uid = nobody->pw_uid;
        const gid_t gid = nobody->pw_gid;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ends[0]);
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                ::_exit(3);
            // Where nobody cannot reach the folder, its refusal would say
            // nothing of the file's.
            if (::access(QFile::encodeName(dir.path()).constData(), W_OK | X_OK) != 0)
                ::_exit(4);
            const QByteArray said = platform::SavePicture(still, path).reason.toUtf8();
            (void)!::write(ends[1], said.constData(), std::size_t(said.size()));
            ::_exit(0);
        }
        ::close(ends[1]);
        QByteArray said;
        char chunk[256];
        for (ssize_t got; (got = ::read(ends[0], chunk, sizeof chunk)) != 0;) {
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                break;
            said.append(chunk, got);
        }
        ::close(ends[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 3)
            GTEST_SKIP() << "this process cannot become the user nobody";
        if (WEXITSTATUS(status) == 4)
            GTEST_SKIP() << "the user nobody cannot reach " << dir.path().toStdString();
        ASSERT_EQ(WEXITSTATUS(status), 0);
        reason = QString::fromUtf8(said);
    }
    EXPECT_EQ(reason, systemReason(EACCES));
    EXPECT_EQ(reason, QStringLiteral("Permission denied."));
    EXPECT_EQ(contentOf(path), before);
    EXPECT_EQ(listing(dir.path()), QStringList{QStringLiteral("still.png")});
    struct stat info {};
    ASSERT_EQ(::stat(file.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    EXPECT_EQ(info.st_uid, ::geteuid());
}

// The disk fills at some byte of the PNG: in its first write, at its very
// last byte, or (for a picture larger than any write buffer) after many
// writes went in whole. Each time onto a new name and over an earlier file.
TEST(SavePicture, FullDiskSavesNothingAndSaysWhy)
{
    struct Row {
        const char* name;
        QImage picture;
        std::function<rlim_t(qint64)> room; // of the PNG's size
    };
    const QImage small = noise(48, 32);  // a few kilobytes, as a small still
    const QImage large = noise(300, 300); // some 270 KB
    const Row rows[] = {
        {"half of a small still fits", small, [](qint64 size) { return rlim_t(size / 2); }},
        {"all but the last byte fits", small, [](qint64 size) { return rlim_t(size - 1); }},
        {"nothing fits", small, [](qint64) { return rlim_t(0); }},
        {"a large picture, 64 KB fit", large, [](qint64) { return rlim_t(64 << 10); }},
    };
    for (const Row& row : rows) {
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (existing ? ", over a file" : ", new file"));
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString path = dir.filePath(QStringLiteral("still.png"));
            const QByteArray before("an earlier still, to keep");
            if (existing)
                writeFile(path, before);
            const QStringList files = listing(dir.path());

            platform::SaveResult saved;
            {
                const FileSizeLimit full(row.room(pngSize(row.picture)));
                saved = platform::SavePicture(row.picture, path);
            }
            EXPECT_FALSE(saved.ok());
            EXPECT_EQ(saved.reason, systemReason(EFBIG));
            EXPECT_EQ(listing(dir.path()), files);
            EXPECT_EQ(contentOf(path), existing ? before : QByteArray());
        }
    }
}

// A real full disk: a small tmpfs with 4 KB left. Mounting one takes root.
TEST(SavePicture, FullTmpfsSavesNothingAndSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    testing_support::SmallTmpfs disk(dir.path());
    if (!disk.whyNot().isEmpty())
        GTEST_SKIP() << disk.whyNot().constData();
    const QString path = dir.filePath(QStringLiteral("still.png"));
    const QByteArray before("an earlier still, to keep");
    writeFile(path, before);
    ASSERT_TRUE(disk.fillLeaving(4096));
    const QStringList files = listing(dir.path());
    const QImage still = noise(48, 40); // about 6 KB
    ASSERT_GT(pngSize(still), 5000);

    const platform::SaveResult saved = platform::SavePicture(still, path);
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(saved.reason, systemReason(ENOSPC));
    EXPECT_EQ(listing(dir.path()), files);
    EXPECT_EQ(contentOf(path), before);
}

} // namespace
