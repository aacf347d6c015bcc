// The picture file opened for the decoder, or the bytes of one put in a
// memory file, checked as far as they can be without decoding: an ordinary
// file (never a device or pipe, never waited on), within the size cap, and of
// a format the loader reads, with a size within the limits. The picture
// loader's first step (picture_loader.h).
#pragma once

#include "platform/picture/picture_format.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <utility>
#include <variant>

#include <unistd.h>

namespace platform {

// A descriptor that closes itself.
class OwnedFd {
public:
    OwnedFd() = default;
    explicit OwnedFd(int fd) : m_fd(fd) {}
    ~OwnedFd() { reset(); }
    OwnedFd(OwnedFd&& other) noexcept : m_fd(other.release()) {}
    OwnedFd& operator=(OwnedFd&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

// A picture to decode: its descriptor, and the pixels its header declares
// (0 where it declares none within the bytes read).
struct OpenedPicture {
    OwnedFd file;
    std::int64_t pixels = 0;
};

// The file at path, opened and checked.
std::variant<OpenedPicture, Refusal> openPicture(const QString& path);

// The name of path as the file system spells it. A name that is not valid
// UTF-8 reaches us with U+FFFD in place of the bytes that are not; such a
// component is looked up in its folder among the names that read the same.
QByteArray nativeName(const QString& path);
// The bytes in a sealed memory file: the decoder reads them as it reads a
// file, and can change none of them.
std::variant<OpenedPicture, Refusal> memoryFileOf(const QByteArray& bytes);

} // namespace platform
