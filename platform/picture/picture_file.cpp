/*
 * Turns a path, or bytes already in memory, into an open descriptor with the pixel count its
 * header declares, or into a refusal with a reason. openPicture() settles the name on disk, checks
 * the file before and after opening it and reads its first bytes; memoryFileOf() copies the bytes
 * into a sealed memory file. Both apply the same size cap and the same readHeader(), so a caller
 * can treat the two results alike.
 */
#include "platform/picture/picture_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

namespace platform {

namespace {

// The sentences of the loader, in the program's translations.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(LoadPicture)
};

Refusal openFailure(int error)
{
    switch (error) {
    // ENOTDIR comes from a path that goes through something other than a folder, such as
    // a.png/b.png; it is told as a missing file too.
    case ENOENT:
    case ENOTDIR:
        return {LoadFailure::NotFound, {}};
    case EACCES:
    case EPERM:
        return {LoadFailure::NotReadable, Text::tr("Permission to read it is denied.")};
    default:
        return {LoadFailure::NotReadable,
                Text::tr("The system reports: %1.").arg(QString::fromLocal8Bit(std::strerror(error)))};
    }
}

Refusal notAnOrdinaryFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return {LoadFailure::NotReadable, Text::tr("It is a folder.")};
    return {LoadFailure::NotReadable, Text::tr("It is a device, pipe or socket, not an ordinary file.")};
}

Refusal fileTooLarge(std::int64_t bytes)
{
    // In bytes as well: rounded to megabytes, a file just over the cap reads
    // as the cap itself.
    const QLocale locale;
    auto size = [&](std::int64_t n) {
        return Text::tr("%1 (%2 bytes)")
            .arg(locale.formattedDataSize(n, 0, QLocale::DataSizeTraditionalFormat), locale.toString(qlonglong(n)));
    };
    return {LoadFailure::TooLarge, Text::tr("The file is %1; files of up to %2 can be imported.")
                                       .arg(size(bytes), size(kMaxPictureFileBytes))};
}

// The first bytes of the descriptor, up to kHeaderBytes.
std::variant<QByteArray, Refusal> readHead(int fd)
{
    QByteArray head(kHeaderBytes, Qt::Uninitialized);
    qsizetype used = 0;
    // pread() may give less than asked, so the loop runs until the head is full or the file ends.
    // A short head thus means the whole file was read, on which openPicture() relies for the size.
    // The descriptor's own offset does not move.
    while (used < head.size()) {
        const ssize_t got = ::pread(fd, head.data() + used, std::size_t(head.size() - used), off_t(used));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return openFailure(errno);
        if (got == 0)
            break;
        used += got;
    }
    head.truncate(used);
    return head;
}

} // namespace

// Finds the bytes of a name that could not be decoded to text: each bad byte became U+FFFD, which
// encodeName() cannot turn back. The path is rebuilt part by part, and a part holding the mark is
// looked for in the folder resolved so far, by decoding the entries and comparing. A name with the
// byte FF between a and b is found this way by its decoded form.
QByteArray nativeName(const QString& path)
{
    const QByteArray direct = QFile::encodeName(path);
    struct stat info {};
    // A name may really contain U+FFFD, so the plain encoding wins if it exists. lstat() lets a
    // dangling link count as existing.
    if (!path.contains(QChar::ReplacementCharacter) || ::lstat(direct.constData(), &info) == 0)
        return direct;
    QByteArray resolved = path.startsWith(u'/') ? QByteArray("/") : QByteArray();
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        QByteArray name = QFile::encodeName(part);
        if (part.contains(QChar::ReplacementCharacter)) {
            DIR* folder = ::opendir(resolved.isEmpty() ? "." : resolved.constData());
            if (!folder)
                return direct;
            int matches = 0;
            while (const dirent* entry = ::readdir(folder)) {
                if (QFile::decodeName(entry->d_name) == part) {
                    name = entry->d_name;
                    ++matches;
                }
            }
            ::closedir(folder);
            // Names differing only in a bad byte, FF in one and FE in the other, decode to the
            // same text. Taking either could open the wrong file, so no match or several give the
            // plain encoding.
            if (matches != 1)
                return direct;
        }
        // An absolute path grows from "/" to "/a" to "/a/b" without a doubled slash; a relative
        // one starts empty and must get no leading slash, which would make it absolute.
        if (!resolved.isEmpty() && !resolved.endsWith('/'))
            resolved += '/';
        resolved += name;
    }
    return resolved;
}

std::variant<OpenedPicture, Refusal> openPicture(const QString& path)
{
    if (path.isEmpty())
        return Refusal{LoadFailure::NotFound, {}};
    const QByteArray name = nativeName(path);

    // A look before opening keeps devices from being opened at all (opening
    // some has effects of its own). The decision that counts is taken again
    // on the open descriptor, so a file swapped in between changes nothing.
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return openFailure(errno);
    if (!S_ISREG(info.st_mode))
        return notAnOrdinaryFile(info.st_mode);

    // O_NONBLOCK: should a pipe have been swapped in after the look, opening
    // it does not wait for a writer.
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return openFailure(errno);
    OwnedFd file(fd);
    if (::fstat(file.get(), &info) != 0)
        return openFailure(errno);
    if (!S_ISREG(info.st_mode))
        return notAnOrdinaryFile(info.st_mode);
    if (info.st_size > kMaxPictureFileBytes)
        return fileTooLarge(info.st_size);
    auto head = readHead(file.get());
    if (auto* r = std::get_if<Refusal>(&head))
        return *r;
    // Some ordinary files report a size of 0 (those under /proc); what was
    // read counts then.
    const QByteArray& bytes = std::get<QByteArray>(head);
    // A head shorter than kHeaderBytes is the whole file, so its length is the size whatever
    // fstat() said. With a full head the larger number counts: a reported 0 becomes kHeaderBytes.
    const std::int64_t size = bytes.size() < kHeaderBytes ? bytes.size() : std::max<std::int64_t>(info.st_size, bytes.size());
    const auto header = readHeader(bytes, size);
    if (auto* r = std::get_if<Refusal>(&header))
        return *r;
    const PictureHeader& h = std::get<PictureHeader>(header);
    return OpenedPicture{std::move(file), h.width * h.height};
}

std::variant<OpenedPicture, Refusal> memoryFileOf(const QByteArray& bytes)
{
    if (bytes.size() > kMaxPictureFileBytes)
        return fileTooLarge(bytes.size());
    // The header is judged before the memory file is made, so refused bytes are not copied.
    const auto header = readHeader(bytes.left(kHeaderBytes), bytes.size());
    if (auto* r = std::get_if<Refusal>(&header))
        return *r;
    // Sealing has to be allowed at creation for the seals below to take. They go on after the last
    // write, since F_SEAL_WRITE makes later writes fail; from then on neither content nor size can
    // change.
    OwnedFd file(::memfd_create("picture", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (file.get() < 0)
        return Refusal{LoadFailure::TooLarge, Text::tr("There is not enough memory for it.")};
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(file.get(), bytes.constData() + done, std::size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as a failure too; going on would repeat the loop without
        // progress.
        if (wrote <= 0)
            return Refusal{LoadFailure::TooLarge, Text::tr("There is not enough memory for it.")};
        done += wrote;
    }
    ::fcntl(file.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
    const PictureHeader& h = std::get<PictureHeader>(header);
    return OpenedPicture{std::move(file), h.width * h.height};
}

} // namespace platform
