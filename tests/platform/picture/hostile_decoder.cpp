// A decoder taken over by its picture, for tests only: this file is built
// into quorvane-decoder-hostile and never into the program's own decoder.
//
// QUORVANE_HOSTILE names one thing to try once the sandbox is in place,
// against the window's process (the parent) or beyond the sandbox;
// QUORVANE_HOSTILE_DIR is a folder the test watches for what got out. Where
// the sandbox holds, the call ends the decoder; where it returns, the reply
// says so, and the test fails on it.
#include "hostile_decoder.h"

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

namespace decoder {

namespace {

// The error by its name (EPERM), not in words: strerror would open the
// C library's translations, which the sandbox refuses, and so would hide
// that the call itself went through.
platform::DecoderReply gotThrough(const char* what, long result)
{
    const int error = errno;
    const char* name = ::strerrorname_np(error);
    return {platform::LoadFailure::Damaged, 0, 0,
            QStringLiteral("HOSTILE: the sandbox let %1 through (it gave %2, %3).")
                .arg(QLatin1String(what))
                .arg(result)
                .arg(name ? QLatin1String(name) : QLatin1String("no error"))};
}

} // namespace

std::optional<platform::DecoderReply> actHostile(pid_t parent)
{
    const char* act = std::getenv("QUORVANE_HOSTILE");
    if (!act)
        return std::nullopt;
    const QByteArray what(act);
    const QByteArray dir(std::getenv("QUORVANE_HOSTILE_DIR") ? std::getenv("QUORVANE_HOSTILE_DIR") : "/tmp");
    long result = 0;
    if (what == "tgkill") {
        result = ::syscall(SYS_tgkill, parent, parent, SIGKILL);
    } else if (what == "tkill") {
        result = ::syscall(SYS_tkill, parent, SIGKILL);
    } else if (what == "kill") {
        result = ::syscall(SYS_kill, parent, SIGKILL);
    } else if (what == "prlimit") {
        const rlimit three{3, 3};
        result = ::syscall(SYS_prlimit64, parent, RLIMIT_NOFILE, &three, nullptr);
    } else if (what == "ptrace") {
        result = ::syscall(SYS_ptrace, PTRACE_ATTACH, parent, 0, 0);
    } else if (what == "open") {
        result = ::syscall(SYS_openat, AT_FDCWD, (dir + "/opened").constData(), O_WRONLY | O_CREAT, 0600);
    } else if (what == "connect") {
        result = ::syscall(SYS_socket, AF_UNIX, SOCK_STREAM, 0);
        if (result >= 0) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, (dir + "/socket").constData(), sizeof address.sun_path - 1);
            result = ::syscall(SYS_connect, int(result), &address, sizeof address);
        }
    } else if (what == "exec") {
        const QByteArray command = "echo > " + dir + "/executed";
        const char* argv[] = {"sh", "-c", command.constData(), nullptr};
        result = ::syscall(SYS_execve, "/bin/sh", argv, environ);
    } else if (what == "fork") {
        result = ::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0);
        if (result == 0)
            ::syscall(SYS_exit, 0);
    } else if (what == "thread") {
        result = ::syscall(SYS_clone3, nullptr, 0);
    } else if (what == "mmap-wx") {
        // A page to write code into and run it from.
        result = ::syscall(SYS_mmap, nullptr, 4096, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS,
                           -1, 0);
    } else if (what == "mprotect-x") {
        // A page of its own, written and then made executable.
        void* page = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (page == MAP_FAILED)
            return gotThrough("no page to try mprotect on", -1);
        result = ::syscall(SYS_mprotect, page, 4096, PROT_READ | PROT_EXEC);
    } else if (what == "memory") {
        // 2 GiB, twice the address space the decoder may have.
        void* block = std::malloc(std::size_t(2) << 30);
        if (!block)
            return platform::DecoderReply{platform::LoadFailure::TooLarge, 0, 0,
                                   QStringLiteral("There is not enough memory for it.")};
        return gotThrough("2 GiB of memory", 0);
    } else if (what == "say") {
        // A refusal in words of its own choosing: QUORVANE_HOSTILE_SAYS.
        const char* says = std::getenv("QUORVANE_HOSTILE_SAYS");
        return platform::DecoderReply{platform::LoadFailure::Damaged, 0, 0, QString::fromUtf8(says ? says : "")};
    } else if (what == "crash") {
        *static_cast<volatile int*>(nullptr) = 1;
    } else if (what == "abort") {
        std::abort();
    } else if (what == "spin") {
        // Decodes forever, as a picture made to keep a decoder busy would.
        volatile unsigned long turns = 0;
        for (;;)
            turns = turns + 1;
    } else {
        return std::nullopt;
    }
    return gotThrough(what.constData(), result);
}

} // namespace decoder
