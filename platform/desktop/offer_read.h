// What the readers of offers share, one unit per protocol (X11 selections in
// x11_selection.cpp, Wayland's data device in wayland_data_device.cpp, the
// data-control protocol in data_control_selection.cpp): the bounds of a
// reading, how it ended, what it brought, the one deadline polled against,
// and the memory file the bytes gather in, counted against the cap as they
// come.
#pragma once

#include "platform/picture/picture_format.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The longest reading an offer may take in all, from asking its types to its
// last byte.
constexpr int kOfferDeadlineMs = 2000;
// The most bytes taken from an offer: the import's own file-size limit.
constexpr std::int64_t kMaxOfferBytes = kMaxPictureFileBytes;

struct OfferBounds {
    int deadlineMs = kOfferDeadlineMs;
    std::int64_t maxBytes = kMaxOfferBytes;
};

} // namespace platform

namespace platform::offers {

using Clock = std::chrono::steady_clock;

// How reading an offer ended.
enum class Outcome {
    Complete,    // what was wanted has come whole (or nothing was offered)
    Silent,      // the owner never answered: no types, or not one byte of its data
    Stalled,     // it answered, but the data did not come whole in time
    TooLarge,    // the data went past the cap, or was announced past it
    Unreachable, // no connection to the display server
    Unavailable, // this offer cannot be read by us; Qt's reading is left
    Cancelled,
};

// What a fetch brought: the uri list and the picture's bytes, where they were
// offered and wanted.
struct Fetched {
    Outcome outcome = Outcome::Complete;
    bool hasUriList = false;
    QByteArray uriList;
    QString type; // the picture type fetched, or empty
    QByteArray bytes;
};

// The bounds of one reading as it runs: the moment it must end, the cap, and
// the descriptor that cancels it once readable.
struct ReadingLimits {
    ReadingLimits(const OfferBounds& bounds, int cancelFd);
    Clock::time_point deadline;
    std::int64_t maxBytes;
    int cancelFd;
};

// An eventfd that, once triggered, ends the reading that waits on it.
class Cancel {
public:
    Cancel();
    ~Cancel();
    Cancel(const Cancel&) = delete;
    Cancel& operator=(const Cancel&) = delete;
    int fd() const { return m_fd; }
    void trigger();

private:
    int m_fd;
};

// How a wait for the other side ended: what was waited for (input on a
// descriptor, an event, the answer to a round trip) came, or not.
enum class Waited {
    Arrived,
    DeadlinePassed,
    Cancelled,
    Failed, // the descriptor or the connection broke
};

// How a reading ends when a wait did not bring what it waited for: Stalled
// past the deadline, Cancelled, or Unreachable.
Outcome endedBy(Waited waited);

// Waits for fd to be readable within the deadline, or until cancelFd is.
Waited waitForInput(int fd, Clock::time_point deadline, int cancelFd);

// Bytes that gather in a memory file, not in this process's memory, until
// the last has come: an offer that goes past the cap costs nothing but the
// time it took.
class Gathered {
public:
    Gathered();
    ~Gathered();
    Gathered(const Gathered&) = delete;
    Gathered& operator=(const Gathered&) = delete;

    bool ok() const { return m_fd >= 0; }
    std::int64_t size() const { return m_size; }
    bool append(const void* bytes, std::size_t length);
    // All of it, or false.
    bool take(QByteArray& bytes) const;

private:
    int m_fd;
    std::int64_t m_size = 0;
};

// Reads a pipe the owner writes into until its end, within the deadline and
// the cap: Silent when not one byte came in time, Stalled when some did.
Outcome readPipe(int fd, const ReadingLimits& limits, QByteArray& bytes);

// The types taken, in the order they are preferred: a file's address, then
// the picture types.
std::vector<QByteArray> wantedTypes();

// Which of wantedTypes(), by index, are among the types an offer names.
std::vector<bool> offeredAmong(const std::vector<std::string>& types);

// Asks for an offer's data through a pipe, by ask(the pipe's end to write
// into), and reads the pipe as readPipe() does.
template <typename Ask>
Outcome receiveThroughPipe(Ask ask, const ReadingLimits& limits, QByteArray& bytes);

// Whether the picture's own data is still wanted once the uri list is known:
// offeredPicture() takes one local file, and refuses several, before it
// looks at any picture data.
bool pictureStillWanted(const QByteArray& uriList);

// Fetches what is wanted of an offer whose types are offered (by the index
// of wantedTypes()), by convert(index, bytes): the uri list, then the first
// picture type offered unless the list settled it.
template <typename Convert>
Fetched fetchWanted(const std::vector<bool>& offered, Convert convert)
{
    const std::vector<QByteArray> wanted = wantedTypes();
    Fetched fetched;
    if (offered[0]) {
        fetched.outcome = convert(0, fetched.uriList);
        if (fetched.outcome != Outcome::Complete)
            return fetched;
        fetched.hasUriList = !fetched.uriList.isEmpty();
        if (!pictureStillWanted(fetched.uriList))
            return fetched;
    }
    for (std::size_t i = 1; i < wanted.size(); ++i) {
        if (!offered[i])
            continue;
        fetched.outcome = convert(i, fetched.bytes);
        if (fetched.outcome == Outcome::Complete && !fetched.bytes.isEmpty())
            fetched.type = QString::fromLatin1(wanted[i]);
        break;
    }
    return fetched;
}

// The read end of a new pipe, or -1; writeEnd is the other.
int openPipe(int& writeEnd);
void closePipe(int fd);

template <typename Ask>
Outcome receiveThroughPipe(Ask ask, const ReadingLimits& limits, QByteArray& bytes)
{
    bytes.clear();
    int writeEnd = -1;
    const int readEnd = openPipe(writeEnd);
    if (readEnd < 0)
        return Outcome::Unreachable;
    ask(writeEnd);
    closePipe(writeEnd);
    const Outcome outcome = readPipe(readEnd, limits, bytes);
    closePipe(readEnd);
    return outcome;
}

} // namespace platform::offers
