// Disks that fill up, for the tests of saving: a limit on the size of this
// process's files, and a real file system with little room left.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace testing_support {

// A write past the limit fails with EFBIG ("File too large"), as one on a
// full disk fails with ENOSPC. SIGXFSZ, which the kernel sends with it, is
// ignored meanwhile, so that the write returns instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// A tmpfs of 1 MB mounted over folder for as long as the object lives, where
// that can be done (it takes root); whyNot() says why not otherwise.
class SmallTmpfs {
public:
    explicit SmallTmpfs(const QString& folder) : m_at(QFile::encodeName(folder))
    {
        if (::geteuid() != 0)
            m_whyNot = "not running as root, so no tmpfs can be mounted to fill";
        else if (::mount("tmpfs", m_at.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") != 0)
            m_whyNot = QByteArray("no tmpfs could be mounted here: ") + std::strerror(errno);
    }
    ~SmallTmpfs()
    {
        if (m_whyNot.isEmpty())
            ::umount2(m_at.constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    const QByteArray& whyNot() const { return m_whyNot; }

    // Fills it with a file named "filler" but for about room bytes, in
    // whole pages.
    bool fillLeaving(qint64 room)
    {
        QFile filler(QFile::decodeName(m_at) + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size() && filler.flush()) {
        }
        filler.close();
        const qint64 full = QFile(filler.fileName()).size();
        return QFile::resize(filler.fileName(), full - (room + 4095) / 4096 * 4096);
    }

private:
    QByteArray m_at;
    QByteArray m_whyNot;
};

} // namespace testing_support
