/*
 * Creates a uniquely named file in the target's own folder, so that a rename onto the target stays
 * within one folder, and flushes that folder's entries.
 */
#include "platform/core/aside_file.h"

#include <cerrno>
#include <random>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

int createAside(const std::string& target, std::string& name)
{
    const std::size_t slash = target.rfind('/');
    // The slash is kept: "/a/b.txt" splits into "/a/" and "b.txt", while a bare name leaves folder
    // empty and the new path relative.
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::uint64_t draw = (std::uint64_t(device()) << 32) | device();
        std::string suffix;
        for (; draw != 0; draw /= 36)
            suffix += "0123456789abcdefghijklmnopqrstuvwxyz"[draw % 36];
        name = folder + '.' + base + '.' + suffix;
        // O_EXCL fails with EEXIST when the name is taken; only that error leads to another draw.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // For "/b" the slash is at 0, and substr would give an empty path instead of the root.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

void syncFolder(const std::string& path)
{
    if (const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace platform
