#include "platform/picture/picture_loader.h"

#include "platform/picture/decoder_reply.h"
#include "platform/picture/picture_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <variant>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

constexpr const char* kDecoderName = "quorvane-decoder";

// The sentences of the loader, in the program's translations.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(LoadPicture)
};

// The decoder program a test named in place of the default, or empty.
// Constant-initialised, so that another file's static initialisation may
// already name one.
constinit QString namedDecoderProgram;

LoadResult refused(const Refusal& r)
{
    LoadResult result;
    result.failure = r.failure;
    result.reason = r.detail.isEmpty() ? describe(r.failure) : describe(r.failure) + u' ' + r.detail;
    return result;
}

QString defaultDecoderProgram()
{
    QString dir;
    if (QCoreApplication::instance()) {
        dir = QCoreApplication::applicationDirPath();
    } else {
        char self[4096];
        const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (length > 0)
            dir = QFileInfo(QFile::decodeName(QByteArray(self, length))).path();
    }
    const QString beside = dir + u'/' + QLatin1String(kDecoderName);
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QFileInfo(dir + QStringLiteral("/" QUORVANE_LIBEXEC_FROM_BINDIR "/") + QLatin1String(kDecoderName))
        .absoluteFilePath();
}

// A descriptor moved out of the way of the numbers the decoder gets them
// under (0 to 4), so that none of the moves below overwrites another.
int aboveStandardFds(int fd)
{
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
}

// Starts the decoder, arguments[0], with the rest of arguments, on the
// picture in, its reply to out and its pixels to pixels; 0 or the error.
// posix_spawn, not fork: the window's process has threads. The decoder gets
// descriptors 0 to 4 and no other, and every signal as a program starting
// afresh has it.
int spawnDecoder(pid_t& pid, const char* const (&arguments)[3], int in, int out, int pixels)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, in, 3);
    posix_spawn_file_actions_adddup2(&actions, pixels, 4);
    posix_spawn_file_actions_addclosefrom_np(&actions, 5);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    char* argv[] = {const_cast<char*>(arguments[0]), const_cast<char*>(arguments[1]), const_cast<char*>(arguments[2]),
                    nullptr};
    const int error = ::posix_spawn(&pid, arguments[0], &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return error;
}

} // namespace

// ---------------------------------------------------------------------------
// One run of the decoder program.

class DecoderRun {
public:
    static std::variant<std::unique_ptr<DecoderRun>, Refusal> spawn(OpenedPicture picture);
    ~DecoderRun() { kill(); }

    int exitFd() const { return m_exited.get(); }
    pid_t pid() const { return m_pid; }
    // How long it may take from start to end, whatever its CPU time.
    int deadlineMs() const { return decodeDeadlineMs(m_cpuSeconds); }
    // Once the process has ended (exitFd() readable), or once the deadline
    // has passed: what it gave.
    LoadResult finish(bool timedOut);
    void kill();

private:
    // Each way the decoder can end, in its own words; the picture if it
    // ended well.
    LoadResult resultOfEnd(int status, const rusage& usage, bool timedOut);

    pid_t m_pid = 0;
    int m_cpuSeconds = 0;
    OwnedFd m_exited;  // a pidfd: readable once the process has ended
    OwnedFd m_reply;   // the read end of its standard output
    OwnedFd m_pixels;  // the shared memory file it writes the pixels into
};

std::variant<std::unique_ptr<DecoderRun>, Refusal> DecoderRun::spawn(OpenedPicture picture)
{
    const QString program = decoderProgram();
    const QByteArray programName = QFile::encodeName(program);
    auto cannotStart = [&](int error) {
        return Refusal{LoadFailure::NoDecoder, Text::tr("The decoder program %1 cannot be started: %2.")
                                                   .arg(program, QString::fromLocal8Bit(std::strerror(error)))};
    };
    if (::access(programName.constData(), X_OK) != 0)
        return Refusal{LoadFailure::NoDecoder,
                       Text::tr("The decoder program is missing; it should be at %1.").arg(program)};

    auto run = std::make_unique<DecoderRun>();
    run->m_cpuSeconds = decoderCpuSeconds(picture.pixels);
    run->m_pixels = OwnedFd(::memfd_create("pixels", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (run->m_pixels.get() < 0 || ::ftruncate(run->m_pixels.get(), kMaxPicturePixels * 4) != 0
        || ::fcntl(run->m_pixels.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0)
        return cannotStart(errno);
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return cannotStart(errno);
    run->m_reply = OwnedFd(pipeEnds[0]);
    OwnedFd replyWrite(pipeEnds[1]);

    const OwnedFd in(aboveStandardFds(picture.file.get()));
    const OwnedFd out(aboveStandardFds(replyWrite.get()));
    const OwnedFd pixels(aboveStandardFds(run->m_pixels.get()));
    if (in.get() < 0 || out.get() < 0 || pixels.get() < 0)
        return cannotStart(errno);

    // The decoder ties its life to this thread's: PictureImport and
    // LoadPicture wait on the thread that started it.
    const QByteArray parent = QByteArray::number(qlonglong(::getpid()));
    const QByteArray seconds = QByteArray::number(run->m_cpuSeconds);
    const char* const arguments[] = {programName.constData(), parent.constData(), seconds.constData()};
    const int error = spawnDecoder(run->m_pid, arguments, in.get(), out.get(), pixels.get());
    if (error != 0) {
        run->m_pid = 0;
        return cannotStart(error);
    }
    run->m_exited = OwnedFd(int(::syscall(SYS_pidfd_open, run->m_pid, 0)));
    if (run->m_exited.get() < 0)
        return cannotStart(errno); // the destructor kills it
    ::fcntl(run->m_reply.get(), F_SETFL, O_NONBLOCK);
    return run;
}

void DecoderRun::kill()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    siginfo_t info{};
    while (::waitid(P_PID, id_t(m_pid), &info, WEXITED) != 0 && errno == EINTR) {
    }
    m_pid = 0;
}

namespace {

struct Mapping {
    void* address;
    std::size_t length;
};

void unmap(void* mapping)
{
    auto* m = static_cast<Mapping*>(mapping);
    ::munmap(m->address, m->length);
    delete m;
}

Refusal decoderStopped()
{
    return {LoadFailure::Damaged, Text::tr("The decoder gave up on it.")};
}

// The signals a program ends with when it goes wrong by itself.
bool isCrash(int signal)
{
    return signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE || signal == SIGABRT
           || signal == SIGTRAP;
}

QString signalName(int signal)
{
    const char* abbreviation = ::sigabbrev_np(signal);
    return abbreviation ? QStringLiteral("SIG") + QLatin1String(abbreviation) : QString::number(signal);
}

// A decoder that ended by signal, having used cpu seconds of the cpuSeconds
// it may take.
Refusal endedBySignal(int signal, double cpu, int cpuSeconds)
{
    // Out of time: past the soft CPU limit the kernel sends SIGXCPU, past
    // the hard one SIGKILL.
    if (signal == SIGXCPU || (signal == SIGKILL && cpu >= cpuSeconds))
        return {LoadFailure::TooSlow,
                Text::tr("The decoder used up the %1 seconds of processor time it may take.").arg(cpuSeconds)};
    if (signal == SIGSYS)
        return {LoadFailure::Unsafe,
                Text::tr("The decoder was stopped: it tried to do something its sandbox does not allow.")};
    if (isCrash(signal))
        return {LoadFailure::Damaged, Text::tr("The decoder crashed on it (%1).").arg(signalName(signal))};
    // Killed from outside; SIGKILL is also what the system sends when it
    // runs out of memory.
    return {LoadFailure::Interrupted,
            signal == SIGKILL ? Text::tr("The decoder was killed (SIGKILL), perhaps by the system for want of memory.")
                              : Text::tr("The decoder was killed by a signal (%1).").arg(signalName(signal))};
}

// What the decoder wrote on its reply's descriptor, up to one byte more than
// a reply can hold, so that a longer one shows as such.
QByteArray readReply(int fd)
{
    QByteArray bytes(kReplyHeaderBytes + kMaxReplyDetail + 1, Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        const ssize_t got = ::read(fd, bytes.data() + used, std::size_t(bytes.size() - used));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        used += got;
        if (used == bytes.size())
            break;
    }
    bytes.truncate(used);
    return bytes;
}

} // namespace

LoadResult DecoderRun::finish(bool timedOut)
{
    if (timedOut)
        ::kill(m_pid, SIGKILL);
    int status = 0;
    rusage usage{};
    pid_t waited;
    do {
        waited = ::wait4(m_pid, &status, 0, &usage);
    } while (waited < 0 && errno == EINTR);
    m_pid = 0;
    if (waited < 0)
        return refused(decoderStopped());
    return resultOfEnd(status, usage, timedOut);
}

LoadResult DecoderRun::resultOfEnd(int status, const rusage& usage, bool timedOut)
{
    const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                       + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (timedOut)
        return refused({LoadFailure::TooSlow, Text::tr("The decoder had not finished after %1 seconds.")
                                                  .arg(decodeDeadlineMs(m_cpuSeconds) / 1000)});
    if (WIFSIGNALED(status))
        return refused(endedBySignal(WTERMSIG(status), cpu, m_cpuSeconds));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (WIFEXITED(status) && WEXITSTATUS(status) == int(DecoderExit::NoSandbox))
            return refused({LoadFailure::NoDecoder, Text::tr("The decoder could not shut itself into its sandbox.")});
        return refused(decoderStopped());
    }

    const std::optional<DecoderReply> reply = decodeReply(readReply(m_reply.get()));
    if (!reply)
        return refused({LoadFailure::Damaged, Text::tr("The decoder's answer makes no sense.")});
    if (reply->failure)
        return refused({*reply->failure, reply->detail});

    // The pixels, mapped privately: the picture is ours alone, and the
    // memory file goes once the mapping does.
    const std::size_t length = std::size_t(reply->width) * std::size_t(reply->height) * 4;
    void* address = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE, m_pixels.get(), 0);
    m_pixels.reset();
    if (address == MAP_FAILED)
        return refused({LoadFailure::TooLarge, Text::tr("There is not enough memory for it.")});
    LoadResult result;
    result.picture = QImage(static_cast<uchar*>(address), reply->width, reply->height, qsizetype(reply->width) * 4,
                            QImage::Format_RGB32, unmap, new Mapping{address, length});
    return result;
}

namespace {

std::variant<std::unique_ptr<DecoderRun>, Refusal> spawnFor(std::variant<OpenedPicture, Refusal> opened)
{
    if (auto* r = std::get_if<Refusal>(&opened))
        return *r;
    return DecoderRun::spawn(std::get<OpenedPicture>(std::move(opened)));
}

LoadResult waitFor(std::variant<std::unique_ptr<DecoderRun>, Refusal> started)
{
    if (auto* r = std::get_if<Refusal>(&started))
        return refused(*r);
    auto& run = std::get<std::unique_ptr<DecoderRun>>(started);
    pollfd exited{run->exitFd(), POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&exited, 1, run->deadlineMs());
    } while (ready < 0 && errno == EINTR);
    return run->finish(ready == 0);
}

} // namespace

QString describe(LoadFailure failure)
{
    switch (failure) {
    case LoadFailure::NotFound:
        return Text::tr("The file was not found.");
    case LoadFailure::NotReadable:
        return Text::tr("The file cannot be read.");
    case LoadFailure::NotAPicture:
        return Text::tr("It is not a picture.");
    case LoadFailure::UnsupportedFormat:
        return Text::tr("This picture format is not supported.");
    case LoadFailure::TooLarge:
        return Text::tr("The picture is too large.");
    case LoadFailure::Damaged:
        return Text::tr("The picture is damaged or incomplete.");
    case LoadFailure::TooSlow:
        return Text::tr("The picture took too long to decode.");
    case LoadFailure::NoDecoder:
        return Text::tr("Pictures cannot be decoded here.");
    case LoadFailure::Interrupted:
        return Text::tr("The decoding was interrupted.");
    case LoadFailure::Unsafe:
        // A picture made to attack the decoder, or a fault of the
        // decoder's: which, nobody knows, so it is not called damaged.
        return Text::tr("The picture could not be read safely and was refused.");
    }
    return {};
}

void setDecoderProgram(const QString& path)
{
    namedDecoderProgram = path;
}

QString decoderProgram()
{
    return namedDecoderProgram.isEmpty() ? defaultDecoderProgram() : namedDecoderProgram;
}

LoadResult LoadPicture(const QString& path)
{
    return waitFor(spawnFor(openPicture(path)));
}

LoadResult LoadPictureData(const QByteArray& bytes)
{
    return waitFor(spawnFor(memoryFileOf(bytes)));
}

// ---------------------------------------------------------------------------

PictureImport::PictureImport(QObject* parent) : QObject(parent)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { end(true); });
}

PictureImport::~PictureImport() = default;

void PictureImport::start(const QString& path)
{
    cancel();
    auto started = spawnFor(openPicture(path));
    if (auto* r = std::get_if<Refusal>(&started))
        return begin(refused(*r), nullptr);
    begin(std::nullopt, std::get<std::unique_ptr<DecoderRun>>(std::move(started)));
}

void PictureImport::start(const QByteArray& bytes)
{
    cancel();
    auto started = spawnFor(memoryFileOf(bytes));
    if (auto* r = std::get_if<Refusal>(&started))
        return begin(refused(*r), nullptr);
    begin(std::nullopt, std::get<std::unique_ptr<DecoderRun>>(std::move(started)));
}

void PictureImport::begin(std::optional<LoadResult> refusal, std::unique_ptr<DecoderRun> run)
{
    if (refusal) {
        // Refused before any decoding: the answer still comes from the event
        // loop, as every answer does.
        const unsigned generation = m_generation;
        QMetaObject::invokeMethod(
            this,
            [this, generation, result = *refusal] {
                if (generation == m_generation)
                    emit finished(result);
            },
            Qt::QueuedConnection);
        return;
    }
    m_run = std::move(run);
    m_exited = std::make_unique<QSocketNotifier>(m_run->exitFd(), QSocketNotifier::Read);
    connect(m_exited.get(), &QSocketNotifier::activated, this, [this] { end(false); });
    m_deadline.start(m_run->deadlineMs());
}

void PictureImport::end(bool timedOut)
{
    if (!m_run)
        return;
    m_deadline.stop();
    m_exited.reset();
    const LoadResult result = m_run->finish(timedOut);
    m_run.reset();
    emit finished(result);
}

void PictureImport::cancel()
{
    ++m_generation;
    m_deadline.stop();
    m_exited.reset();
    m_run.reset();
}

bool PictureImport::isRunning() const
{
    return m_run != nullptr;
}

qint64 PictureImport::processId() const
{
    return m_run ? qint64(m_run->pid()) : 0;
}

} // namespace platform
