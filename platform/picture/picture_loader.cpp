#include "platform/picture/picture_loader.h"

#include "platform/picture/decoder_reply.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <variant>

#include <dirent.h>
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

QString& decoderOverride()
{
    static QString path;
    return path;
}

LoadResult refused(const Refusal& r)
{
    LoadResult result;
    result.failure = r.failure;
    result.reason = r.detail.isEmpty() ? describe(r.failure) : describe(r.failure) + u' ' + r.detail;
    return result;
}

// A descriptor that closes itself.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& other) noexcept : m_fd(other.release()) {}
    Fd& operator=(Fd&& other) noexcept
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

// ---------------------------------------------------------------------------
// Opening the file.

Refusal openFailure(int error)
{
    switch (error) {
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

// The name of path as the file system spells it. A name that is not valid
// UTF-8 reaches us with U+FFFD in place of the bytes that are not; such a
// component is looked up in its folder among the names that read the same.
QByteArray nativeName(const QString& path)
{
    const QByteArray direct = QFile::encodeName(path);
    struct stat info {};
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
            if (matches != 1)
                return direct;
        }
        if (!resolved.isEmpty() && !resolved.endsWith('/'))
            resolved += '/';
        resolved += name;
    }
    return resolved;
}

// The first bytes of the descriptor, up to kHeaderBytes.
std::variant<QByteArray, Refusal> readHead(int fd)
{
    QByteArray head(kHeaderBytes, Qt::Uninitialized);
    qsizetype used = 0;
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

// A picture to decode: its descriptor, and the pixels its header declares
// (0 where it declares none within the bytes read).
struct Opened {
    Fd file;
    std::int64_t pixels = 0;
};

// The opened picture file, checked as far as it can be without decoding.
std::variant<Opened, Refusal> openPicture(const QString& path)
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
    Fd file(fd);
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
    const std::int64_t size = bytes.size() < kHeaderBytes ? bytes.size() : std::max<std::int64_t>(info.st_size, bytes.size());
    const auto header = readHeader(bytes, size);
    if (auto* r = std::get_if<Refusal>(&header))
        return *r;
    const Header& h = std::get<Header>(header);
    return Opened{std::move(file), h.width * h.height};
}

// The bytes in a sealed memory file: the decoder reads them as it reads a
// file, and can change none of them.
std::variant<Opened, Refusal> memoryFileOf(const QByteArray& bytes)
{
    if (bytes.size() > kMaxPictureFileBytes)
        return fileTooLarge(bytes.size());
    const auto header = readHeader(bytes.left(kHeaderBytes), bytes.size());
    if (auto* r = std::get_if<Refusal>(&header))
        return *r;
    Fd file(::memfd_create("picture", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (file.get() < 0)
        return Refusal{LoadFailure::TooLarge, Text::tr("There is not enough memory for it.")};
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(file.get(), bytes.constData() + done, std::size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return Refusal{LoadFailure::TooLarge, Text::tr("There is not enough memory for it.")};
        done += wrote;
    }
    ::fcntl(file.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
    const Header& h = std::get<Header>(header);
    return Opened{std::move(file), h.width * h.height};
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

} // namespace

// ---------------------------------------------------------------------------
// One run of the decoder program.

class DecoderRun {
public:
    static std::variant<std::unique_ptr<DecoderRun>, Refusal> spawn(Opened picture);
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
    LoadResult ended(int status, const rusage& usage, bool timedOut);

    pid_t m_pid = 0;
    int m_cpuSeconds = 0;
    Fd m_exited;  // a pidfd: readable once the process has ended
    Fd m_reply;   // the read end of its standard output
    Fd m_pixels;  // the shared memory file it writes the pixels into
};

std::variant<std::unique_ptr<DecoderRun>, Refusal> DecoderRun::spawn(Opened picture)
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
    run->m_pixels = Fd(::memfd_create("pixels", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (run->m_pixels.get() < 0 || ::ftruncate(run->m_pixels.get(), kMaxPicturePixels * 4) != 0
        || ::fcntl(run->m_pixels.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0)
        return cannotStart(errno);
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return cannotStart(errno);
    run->m_reply = Fd(pipeEnds[0]);
    Fd replyWrite(pipeEnds[1]);

    const Fd in(aboveStandardFds(picture.file.get()));
    const Fd out(aboveStandardFds(replyWrite.get()));
    const Fd pixels(aboveStandardFds(run->m_pixels.get()));
    if (in.get() < 0 || out.get() < 0 || pixels.get() < 0)
        return cannotStart(errno);

    // posix_spawn, not fork: the window's process has threads. The decoder
    // gets descriptors 0 to 4 and no other.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, in.get(), 3);
    posix_spawn_file_actions_adddup2(&actions, pixels.get(), 4);
    posix_spawn_file_actions_addclosefrom_np(&actions, 5);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // The decoder ties its life to this thread's: PictureImport and
    // LoadPicture wait on the thread that started it.
    const QByteArray parent = QByteArray::number(qlonglong(::getpid()));
    const QByteArray seconds = QByteArray::number(run->m_cpuSeconds);
    char* argv[] = {const_cast<char*>(programName.constData()), const_cast<char*>(parent.constData()),
                    const_cast<char*>(seconds.constData()), nullptr};
    const int error = ::posix_spawn(&run->m_pid, programName.constData(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        run->m_pid = 0;
        return cannotStart(error);
    }
    run->m_exited = Fd(int(::syscall(SYS_pidfd_open, run->m_pid, 0)));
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

Refusal stopped()
{
    return {LoadFailure::Damaged, Text::tr("The decoder stopped on it.")};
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
        return refused(stopped());
    return ended(status, usage, timedOut);
}

// Each way the decoder can end, in its own words.
LoadResult DecoderRun::ended(int status, const rusage& usage, bool timedOut)
{
    const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                       + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (timedOut)
        return refused({LoadFailure::TooSlow, Text::tr("The decoder had not finished after %1 seconds.")
                                                  .arg(decodeDeadlineMs(m_cpuSeconds) / 1000)});
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        // Out of time: past the soft CPU limit the kernel sends SIGXCPU,
        // past the hard one SIGKILL.
        if (signal == SIGXCPU || (signal == SIGKILL && cpu >= m_cpuSeconds))
            return refused({LoadFailure::TooSlow,
                            Text::tr("The decoder used up the %1 seconds of processor time it may take.").arg(m_cpuSeconds)});
        if (signal == SIGSYS)
            return refused({LoadFailure::Damaged,
                            Text::tr("The decoder was stopped: it tried to do something its sandbox does not allow.")});
        if (isCrash(signal))
            return refused({LoadFailure::Damaged, Text::tr("The decoder crashed on it (%1).").arg(signalName(signal))});
        // Killed from outside; SIGKILL is also what the system sends when
        // it runs out of memory.
        return refused({LoadFailure::Interrupted,
                        signal == SIGKILL
                            ? Text::tr("The decoder was killed (SIGKILL), perhaps by the system for want of memory.")
                            : Text::tr("The decoder was killed by a signal (%1).").arg(signalName(signal))});
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (WIFEXITED(status) && WEXITSTATUS(status) == int(DecoderExit::NoSandbox))
            return refused({LoadFailure::NoDecoder, Text::tr("The decoder could not shut itself into its sandbox.")});
        return refused(stopped());
    }

    QByteArray bytes(kReplyHeaderBytes + kMaxReplyDetail + 1, Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        const ssize_t got = ::read(m_reply.get(), bytes.data() + used, std::size_t(bytes.size() - used));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        used += got;
        if (used == bytes.size())
            break;
    }
    bytes.truncate(used);
    const std::optional<Reply> reply = decodeReply(bytes);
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

std::variant<std::unique_ptr<DecoderRun>, Refusal> spawnFor(std::variant<Opened, Refusal> opened)
{
    if (auto* r = std::get_if<Refusal>(&opened))
        return *r;
    return DecoderRun::spawn(std::get<Opened>(std::move(opened)));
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
        return Text::tr("The file is not a picture.");
    case LoadFailure::UnsupportedFormat:
        return Text::tr("The picture is in a format we do not read.");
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
    }
    return {};
}

void setDecoderProgram(const QString& path)
{
    decoderOverride() = path;
}

QString decoderProgram()
{
    return decoderOverride().isEmpty() ? defaultDecoderProgram() : decoderOverride();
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
