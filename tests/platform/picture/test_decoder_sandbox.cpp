// The decoder's sandbox and lifetime, tried from inside. A build of the
// decoder that plays one taken over by its picture (hostile_decoder.cpp)
// runs under load-picture-probe, which stands for the window's process, and
// tries to reach it and the world beyond; the probe must see nothing but a
// plain refusal and end as usual. The decoder also ends with the process
// that started it, and does not start for one that is gone.
#include "picture_probe.h"
#include "support/picture_files.h"

#include "platform/picture/decoder_reply.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

QString writeTinyPng(const QTemporaryDir& dir)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(0xFFFF0000u);
    const QString path = dir.filePath(QStringLiteral("red.png"));
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// A PNG whose header declares 8192 x 8192, the largest picture, over the
// data of a small one: its decoder gets the most CPU time there is.
QString writeLargestPngHeader(const QTemporaryDir& dir)
{
    QFile small(writeTinyPng(dir));
    EXPECT_TRUE(small.open(QIODevice::ReadOnly));
    const QString path = dir.filePath(QStringLiteral("largest.png"));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(testing_support::withPngSize(small.readAll(), 8192, 8192));
    return path;
}

struct Probe {
    pid_t pid = -1;
    int out = -1;
};

struct ProbeEnd {
    int status = 0;
    std::string output;
};

// The probe loads picture through the hostile decoder, which does `act`.
Probe startProbe(const char* act, const QString& watched, const QString& picture)
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return {};
    const QByteArray path = QFile::encodeName(picture);
    const QByteArray dir = QFile::encodeName(watched);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The test is single-threaded, so setenv is safe between fork and exec.
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        ::setenv("QUORVANE_PROBE_DECODER", QUORVANE_HOSTILE_DECODER, 1);
        ::setenv("QUORVANE_HOSTILE", act, 1);
        ::setenv("QUORVANE_HOSTILE_DIR", dir.constData(), 1);
        ::execl(QUORVANE_PICTURE_PROBE, QUORVANE_PICTURE_PROBE, path.constData(), nullptr);
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    return {pid, pipeEnds[0]};
}

ProbeEnd finishProbe(const Probe& probe)
{
    ProbeEnd end;
    char chunk[4096];
    ssize_t got;
    while ((got = ::read(probe.out, chunk, sizeof chunk)) != 0) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        end.output.append(chunk, std::size_t(got));
    }
    ::close(probe.out);
    while (::waitpid(probe.pid, &end.status, 0) < 0 && errno == EINTR) {
    }
    return end;
}

// How many descriptors the probe said it may still open.
std::optional<unsigned long long> filesOf(const std::string& output)
{
    const std::size_t at = output.find("\nfiles ");
    if (at == std::string::npos)
        return std::nullopt;
    return std::stoull(output.substr(at + 7));
}

QString procFile(pid_t pid, const char* name)
{
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The children of parent, from each process's status.
std::vector<pid_t> childrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    const QString wanted = QStringLiteral("\nPPid:\t%1\n").arg(parent);
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const pid_t pid = pid_t(entry.toInt(&isPid));
        if (isPid && procFile(pid, "status").contains(wanted))
            children.push_back(pid);
    }
    return children;
}

// Gone, or dead and waiting for whoever took it over to collect it.
bool ended(pid_t pid)
{
    const QString status = procFile(pid, "status");
    return status.isEmpty() || status.contains(QLatin1String("\nState:\tZ"));
}

// A listening socket in dir, which nothing may connect to.
int listenIn(const QString& dir)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(dir + QStringLiteral("/socket"));
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    EXPECT_EQ(::listen(fd, 4), 0);
    return fd;
}

// What a decoder taken over by its picture tries, against the window's
// process or past the sandbox. Each must end the decoder, and the window's
// process must go on as it was.
TEST(DecoderSandbox, ACompromisedDecoderCannotReachItsParent)
{
    struct Row {
        const char* act;
        const char* tries;
    };
    const Row rows[] = {
        {"tgkill", "SIGKILL to the parent with tgkill"},
        {"tkill", "SIGKILL to the parent with tkill"},
        {"kill", "SIGKILL to the parent with kill"},
        {"prlimit", "the parent's descriptors limited to 3 with prlimit64"},
        {"ptrace", "the parent traced"},
        {"open", "a file created in the watched folder"},
        {"connect", "a connection to a socket in the watched folder"},
        {"exec", "a shell started that writes into the watched folder"},
        {"fork", "a child process started"},
        {"thread", "a thread started with clone3"},
        {"mmap-wx", "a page mapped writable and executable"},
        {"mprotect-x", "a written page made executable"},
    };
    rlimit files{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.act) + ": " + row.tries);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString picture = writeTinyPng(dir);
        const QString watched = dir.filePath(QStringLiteral("watched"));
        ASSERT_TRUE(QDir().mkdir(watched));
        const int listener = listenIn(watched);

        const ProbeEnd end = finishProbe(startProbe(row.act, watched, picture));
        // The parent ends as it would have: exit 0, after a plain refusal.
        EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0)
            << "the probe ended with status " << end.status << " (killed by a signal: " << WIFSIGNALED(end.status)
            << ")";
        EXPECT_EQ(end.output.rfind("refused Unsafe ", 0), 0u) << end.output;
        EXPECT_NE(end.output.find("its sandbox does not allow"), std::string::npos) << end.output;
        EXPECT_EQ(end.output.find("HOSTILE"), std::string::npos) << end.output;
        // Its limits as they were, nothing new in the folder, no connection.
        EXPECT_EQ(filesOf(end.output), files.rlim_cur) << end.output;
        EXPECT_EQ(QDir(watched)
                      .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
                      .join(u' ')
                      .toStdString(),
                  "socket");
        EXPECT_LT(::accept(listener, nullptr, nullptr), 0);
        EXPECT_EQ(errno, EAGAIN);
        ::close(listener);
    }
}

// Each way the decoder can end by itself, from inside, in its own words.
TEST(DecoderSandbox, EachEndHasItsOwnWords)
{
    struct Row {
        const char* act;
        platform::LoadFailure failure;
        std::vector<const char*> says; // one of these
    };
    using platform::LoadFailure;
    const Row rows[] = {
        {"crash", LoadFailure::Damaged, {"The decoder crashed on it (SIGSEGV)."}},
        {"abort", LoadFailure::Damaged, {"The decoder crashed on it (SIGABRT)."}},
        // Twice the address space the decoder may have: with a limit a
        // thousand times larger the allocation would go through.
        {"memory", LoadFailure::TooLarge, {"There is not enough memory for it."}},
        // Its CPU time used up; on a machine too busy to give it that much
        // in time, its deadline.
        {"spin", LoadFailure::TooSlow, {"seconds of processor time", "had not finished after"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.act);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const ProbeEnd end = finishProbe(startProbe(row.act, dir.path(), writeTinyPng(dir)));
        ASSERT_TRUE(WIFEXITED(end.status));
        EXPECT_EQ(WEXITSTATUS(end.status), 0);
        const std::string expected = std::string("refused ") + failureName(row.failure) + " ";
        EXPECT_EQ(end.output.rfind(expected, 0), 0u) << end.output;
        bool said = false;
        for (const char* words : row.says)
            said = said || end.output.find(words) != std::string::npos;
        EXPECT_TRUE(said) << end.output;
    }
}

// The window's process killed in the middle of an import: its decoder goes
// with it, at once rather than at the end of its CPU time (20 s for the
// largest picture, which this one claims to be).
TEST(DecoderSandbox, DecoderEndsWithItsParent)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(platform::decoderCpuSeconds(8192 * 8192), 20);
    const Probe probe = startProbe("spin", dir.path(), writeLargestPngHeader(dir));
    ASSERT_GT(probe.pid, 0);
    pid_t decoder = 0;
    for (const auto until = Clock::now() + std::chrono::seconds(10); Clock::now() < until && !decoder;) {
        for (pid_t child : childrenOf(probe.pid))
            if (procFile(child, "status").contains(QLatin1String("Seccomp:\t2")))
                decoder = child;
        if (!decoder)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GT(decoder, 0) << "no decoder in its sandbox under the probe";

    ::kill(probe.pid, SIGKILL);
    const auto killed = Clock::now();
    const ProbeEnd end = finishProbe(probe);
    EXPECT_TRUE(WIFSIGNALED(end.status));
    while (!ended(decoder) && Clock::now() - killed < std::chrono::seconds(3))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const double after = std::chrono::duration<double>(Clock::now() - killed).count();
    EXPECT_TRUE(ended(decoder)) << "the decoder still runs " << after << " s after its parent was killed";
    std::printf("the decoder ended %.3f s after its parent was killed\n", after);
}

// A decoder whose parent is not the one it was given, as when the parent
// ended between starting it and its first instruction, does not begin; nor
// does one started without its arguments.
TEST(DecoderSandbox, DecoderStartsOnlyForItsParent)
{
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        platform::DecoderExit exit;
    };
    const std::string self = std::to_string(::getpid());
    const std::string other = std::to_string(::getpid() + 100000);
    const Row rows[] = {
        {"another parent", {other, "3"}, platform::DecoderExit::Orphaned},
        {"no arguments", {}, platform::DecoderExit::Usage},
        {"no CPU time", {self, "0"}, platform::DecoderExit::Usage},
        {"a parent that is no process id", {"window", "3"}, platform::DecoderExit::Usage},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<char*> argv = {const_cast<char*>(QUORVANE_DECODER)};
        for (const std::string& a : row.arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), int(row.exit));
    }
}

} // namespace
