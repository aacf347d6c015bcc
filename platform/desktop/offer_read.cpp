/*
 * Holds what the protocol readers build on: waiting under a deadline with a way to cancel,
 * gathering bytes in a memory file, and choosing among the offered types. readPipe() joins the
 * first two, checking each piece against the cap before Gathered stores it.
 */
#include "platform/desktop/offer_read.h"

#include "platform/picture/mime_picture.h"

#include <QUrl>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform::offers {

// The deadline is a moment, not a length, so waits sharing this object share its time: after 1500
// of 2000 ms, 500 remain.
ReadingLimits::ReadingLimits(const OfferBounds& bounds, int cancelFd)
    : deadline(Clock::now() + std::chrono::milliseconds(bounds.deadlineMs)), maxBytes(bounds.maxBytes),
      cancelFd(cancelFd)
{
}

Cancel::Cancel() : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

Cancel::~Cancel()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void Cancel::trigger()
{
    // Adds to the eventfd's counter. Nothing here reads it back, so the descriptor stays readable
    // and later waits end as well.
    const uint64_t one = 1;
    if (::write(m_fd, &one, sizeof one) < 0) {
        // Already triggered past counting: it stays readable.
    }
}

Outcome endedBy(Waited waited)
{
    switch (waited) {
    case Waited::DeadlinePassed:
        return Outcome::Stalled;
    case Waited::Cancelled:
        return Outcome::Cancelled;
    case Waited::Arrived:
    case Waited::Failed:
        break;
    }
    return Outcome::Unreachable;
}

Waited waitForInput(int fd, Clock::time_point deadline, int cancelFd)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return Waited::DeadlinePassed;
        pollfd fds[2] = {{fd, POLLIN, 0}, {cancelFd, POLLIN, 0}};
        // The remaining time was cut to whole milliseconds, so one is added to avoid waking early:
        // 1.7 ms left polls for 2. An interrupted poll goes round again with the time recomputed.
        if (::poll(fds, 2, int(left.count()) + 1) < 0 && errno != EINTR)
            return Waited::Failed;
        // Tested first, so cancelling wins over input that is ready too.
        if (fds[1].revents & POLLIN)
            return Waited::Cancelled;
        // Any event counts, not only POLLIN: a closed pipe may report just a hangup, and the read
        // must follow to see the end.
        if (fds[0].revents)
            return Waited::Arrived;
    }
}

Gathered::Gathered() : m_fd(::memfd_create("offer", MFD_CLOEXEC)) {}

Gathered::~Gathered()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool Gathered::append(const void* bytes, std::size_t length)
{
    const auto* from = static_cast<const char*>(bytes);
    while (length > 0) {
        // A write may take only part, so the rest is offered again and m_size grows by what was
        // stored.
        const ssize_t n = ::write(m_fd, from, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        from += n;
        length -= std::size_t(n);
        m_size += n;
    }
    return true;
}

bool Gathered::take(QByteArray& bytes) const
{
    bytes = QByteArray(qsizetype(m_size), Qt::Uninitialized);
    // Reads from offset 0 explicitly, as the appends left the file position at the end.
    if (m_size > 0 && ::pread(m_fd, bytes.data(), std::size_t(m_size), 0) != m_size) {
        bytes.clear();
        return false;
    }
    return true;
}

Outcome readPipe(int fd, const ReadingLimits& limits, QByteArray& bytes)
{
    bytes.clear();
    Gathered gathered;
    if (!gathered.ok())
        return Outcome::Unreachable;
    char buffer[64 * 1024];
    for (;;) {
        const Waited waited = waitForInput(fd, limits.deadline, limits.cancelFd);
        if (waited == Waited::DeadlinePassed && gathered.size() == 0)
            return Outcome::Silent;
        if (waited != Waited::Arrived)
            return endedBy(waited);
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n < 0)
            return Outcome::Stalled;
        // The end comes once every write end is closed; an owner that wrote nothing gives Complete
        // with empty bytes.
        if (n == 0)
            return gathered.take(bytes) ? Outcome::Complete : Outcome::Unreachable;
        // Checked before storing. With a cap of 100 and 90 gathered, 10 more pass and 11 are
        // TooLarge.
        if (gathered.size() + n > limits.maxBytes)
            return Outcome::TooLarge;
        if (!gathered.append(buffer, std::size_t(n)))
            return Outcome::Unreachable;
    }
}

std::vector<QByteArray> wantedTypes()
{
    // Must stay at index 0, where fetchWanted() expects the uri list.
    std::vector<QByteArray> wanted{"text/uri-list"};
    for (const char* type : kPictureDataTypes)
        wanted.emplace_back(type);
    return wanted;
}

std::vector<bool> offeredAmong(const std::vector<std::string>& types)
{
    const std::vector<QByteArray> wanted = wantedTypes();
    std::vector<bool> offered(wanted.size(), false);
    for (std::size_t i = 0; i < wanted.size(); ++i)
        offered[i] = std::find(types.begin(), types.end(), wanted[i].toStdString()) != types.end();
    return offered;
}

int openPipe(int& writeEnd)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    writeEnd = ends[1];
    return ends[0];
}

void closePipe(int fd)
{
    ::close(fd);
}

bool pictureStillWanted(const QByteArray& uriList)
{
    int urls = 0;
    bool local = false;
    for (const QByteArray& line : uriList.split('\n')) {
        const QByteArray entry = line.trimmed();
        if (entry.isEmpty() || entry.startsWith('#'))
            continue;
        if (++urls == 1)
            local = QUrl::fromEncoded(entry).isLocalFile();
    }
    // No address or a single remote one leaves the picture data wanted; one local file, or two
    // addresses of any kind, does not.
    return urls == 0 || (urls == 1 && !local);
}

} // namespace platform::offers
