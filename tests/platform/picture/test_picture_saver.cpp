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

#include <sys/resource.h>
#include <sys/stat.h>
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
