// quorvane-decoder: decodes one picture and nothing else, in a process of its
// own, so that a hostile or broken file meets this small program under limits
// instead of the window.
//
//   quorvane-decoder PARENT SECONDS   (see platform/picture/decoder_reply.h)
//   descriptor 3  the picture file (or a sealed memory file of its bytes), read only
//   descriptor 4  a shared memory file, sized for the largest picture and
//                 sealed against resizing, for the pixels
//   descriptor 1  the reply (see platform/picture/decoder_reply.h)
//
// In this order, before it reads a byte of the picture:
//   1. it ties its life to the window's process (SIGKILL when that ends) and
//      checks that it is still there, as it may have ended while this started;
//   2. it limits itself: address space, CPU time, no core file, no file writes;
//   3. it loads the translations of its reasons and the decoders of every
//      format it reads, while it can still open them;
//   4. it shuts itself into a seccomp allow-list of what decoding needs:
//      reading the picture, memory, writing the reply, and a signal to
//      itself. Any other call ends it with SIGSYS: it cannot open a file,
//      connect anywhere, start a program or a thread, or touch another
//      process.
// It exits 0 after a reply; any other end is the caller's to put into words.
#include "decoder/prepare.h"
#include "platform/picture/decoder_reply.h"
#include "platform/picture/picture_format.h"
#include "translations/translations.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QTransform>

#include <seccomp.h>

#ifdef QUORVANE_DECODER_HOSTILE
#include "hostile_decoder.h"
#endif

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <new>
#include <optional>

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define QUORVANE_DECODER_SANITIZED 1
// Fresh allocations filled with zeros, as the plain build asks of glibc below.
extern "C" const char* __asan_default_options()
{
    return "malloc_fill_byte=0:max_malloc_fill_size=2147483647";
}
#endif

namespace {

using platform::LoadFailure;
using platform::PictureFormat;
using platform::Refusal;
using platform::DecoderReply;

// Why a picture is refused, in the program's translations.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Decoder)
};

constexpr int kInputFd = 3;
constexpr int kPixelsFd = 4;

// An 8192 x 8192 picture of 16 bits a channel takes 512 MiB decoded and its
// 256 MiB of surface pixels beside it; the libraries map about 100 MiB. A
// lossless WebP of 8192 x 8192 near the file size limit takes the most: Qt's
// reader copies the file, and the decoder had 934 MB resident at its peak.
constexpr rlim_t kAddressSpaceBytes = rlim_t(3) << 29; // 1.5 GiB

// The window's process and the CPU time, from the command line.
struct Start {
    pid_t parent;
    int cpuSeconds;
};

std::optional<Start> parseArguments(int argc, char** argv)
{
    if (argc != 3)
        return std::nullopt;
    bool pidOk = false, secondsOk = false;
    const qlonglong parent = QByteArray(argv[1]).toLongLong(&pidOk);
    const int seconds = QByteArray(argv[2]).toInt(&secondsOk);
    if (!pidOk || parent <= 1 || !secondsOk || seconds < 1 || seconds > platform::decoderCpuSeconds(0))
        return std::nullopt;
    return Start{pid_t(parent), seconds};
}

// The kernel kills this process once the thread that started it ends. Had
// the parent ended before the call, this process would already belong to
// another, and no signal would come.
bool tieToParent(pid_t parent)
{
    return ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && ::getppid() == parent;
}

void limitSelf(int cpuSeconds)
{
    // Past the soft CPU limit the kernel sends SIGXCPU, past the hard one SIGKILL.
    const rlimit cpu{rlim_t(cpuSeconds), rlim_t(cpuSeconds) + 1};
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CPU, &cpu);
    ::setrlimit(RLIMIT_CORE, &none);
    ::setrlimit(RLIMIT_FSIZE, &none);
#ifndef QUORVANE_DECODER_SANITIZED
    // AddressSanitizer reserves terabytes of address space for its shadow.
    const rlimit space{kAddressSpaceBytes, kAddressSpaceBytes};
    ::setrlimit(RLIMIT_AS, &space);
#endif
}

// Qt's decoders report through qWarning: noise here, with no one to read it.
void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

// Each format's decoder plugin, loaded now, while files can still be opened.
void loadDecoders()
{
    for (PictureFormat format : platform::kPictureFormats) {
        QByteArray nothing;
        QBuffer buffer(&nothing);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, platform::qtFormatName(format));
        (void)reader.canRead();
    }
}

// From here on, only what decoding calls for (traced over every format we
// read, at every size and orientation):
//   pread64                        the picture, from descriptor 3
//   mmap, munmap, mremap, brk      memory, and the pixels' shared file;
//                                  mmap never with PROT_EXEC, and no mprotect,
//                                  so no page is made executable from here on
//   sched_getaffinity (of itself)  Qt asks how many processors it may use
//   write (descriptors 1 and 2)    the reply, and what a library prints
//   exit_group
// and what abort() needs to end the process with SIGABRT, so that a library
// that gives up reads as a crash: rt_sigprocmask, getpid, gettid, and tgkill
// to this process only. Everything else kills the process (SIGSYS): no
// signal or limit for another process, no file, socket, program or thread.
bool enterSandbox()
{
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_KILL_PROCESS);
    if (!filter)
        return false;
    const int allowed[] = {
        SCMP_SYS(pread64),       SCMP_SYS(munmap),       SCMP_SYS(mremap),
        SCMP_SYS(brk),           SCMP_SYS(exit_group),   SCMP_SYS(rt_sigprocmask), SCMP_SYS(getpid),
        SCMP_SYS(gettid),
#ifdef QUORVANE_DECODER_SANITIZED
        // What the sanitizers need: the maps of the process for a report, a
        // pipe they write into to check whether memory can be read, and
        // their own threads.
        SCMP_SYS(openat),        SCMP_SYS(readlink),     SCMP_SYS(getdents64), SCMP_SYS(uname),
        SCMP_SYS(prctl),         SCMP_SYS(sched_getparam), SCMP_SYS(ioctl),    SCMP_SYS(pipe2),
        SCMP_SYS(read),          SCMP_SYS(close),        SCMP_SYS(fstat),      SCMP_SYS(newfstatat),
        SCMP_SYS(madvise),      SCMP_SYS(futex),      SCMP_SYS(sched_yield),
        SCMP_SYS(rt_sigaction),  SCMP_SYS(sigaltstack),  SCMP_SYS(exit),       SCMP_SYS(clock_gettime),
        SCMP_SYS(prlimit64),     SCMP_SYS(getrusage),    SCMP_SYS(write),
#endif
    };
    bool ok = true;
    for (int call : allowed)
        ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0) == 0;
    // Memory that is never executable: the protection (the third argument)
    // with PROT_EXEC masked out must be the whole of it. The decoders need
    // no new code once they are loaded.
    const int neverExecutable[] = {
        SCMP_SYS(mmap),
#ifdef QUORVANE_DECODER_SANITIZED
        SCMP_SYS(mprotect),
#endif
    };
    for (int call : neverExecutable)
        ok = ok &&
             seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 1, SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0)) == 0;
    const auto self = scmp_datum_t(::getpid());
#ifndef QUORVANE_DECODER_SANITIZED
    ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(write), 1, SCMP_A0(SCMP_CMP_EQ, STDOUT_FILENO)) == 0;
    ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(write), 1, SCMP_A0(SCMP_CMP_EQ, STDERR_FILENO)) == 0;
#endif
    ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(tgkill), 1, SCMP_A0(SCMP_CMP_EQ, self)) == 0;
    ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(sched_getaffinity), 1, SCMP_A0(SCMP_CMP_EQ, 0)) == 0;
    ok = ok && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return ok;
}

// The whole input, or nothing when it is larger than the loader takes.
std::optional<QByteArray> readInput()
{
    QByteArray bytes;
    qsizetype used = 0;
    bytes.resize(1 << 20);
    for (;;) {
        if (used == bytes.size()) {
            if (used > platform::kMaxPictureFileBytes)
                return std::nullopt;
            bytes.resize(std::min<qsizetype>(used * 2, platform::kMaxPictureFileBytes + 1));
        }
        const ssize_t got = ::pread(kInputFd, bytes.data() + used, std::size_t(bytes.size() - used), off_t(used));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        used += got;
    }
    if (used > platform::kMaxPictureFileBytes)
        return std::nullopt;
    bytes.truncate(used);
    // The room doubling left over goes (a file near the limit would leave
    // 100 MB of it beside the picture); glibc moves the pages, not the bytes.
    bytes.squeeze();
    return bytes;
}

QImage oriented(const QImage& image, int orientation)
{
    // EXIF orientations: 2 mirrored, 3 turned half round, 4 flipped, 5 to 8
    // the same turned a quarter; 6 needs a quarter turn clockwise to show.
    switch (orientation) {
    case 2:
        return image.mirrored(true, false);
    case 3:
        return image.mirrored(true, true);
    case 4:
        return image.mirrored(false, true);
    case 5:
        return image.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6:
        return image.transformed(QTransform().rotate(90));
    case 7:
        return image.transformed(QTransform().rotate(270)).mirrored(true, false);
    case 8:
        return image.transformed(QTransform().rotate(270));
    default:
        return image;
    }
}

struct Decoded {
    QImage image;
    std::optional<Refusal> refused;
};

// One decoding of the bytes by the format's own plugin, into a picture
// filled with fill beforehand where the plugin takes one of the right size
// and format.
Decoded decodeOnce(QByteArray& bytes, PictureFormat format, int fill)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, platform::qtFormatName(format));
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(format == PictureFormat::Jpeg);
    const QSize declared = reader.size();
    if (declared.isValid()) {
        if (auto refused = platform::checkPixels(declared.width(), declared.height()))
            return {{}, refused};
    }
    QImage image;
    if (fill >= 0 && declared.isValid()) {
        image = QImage(declared, reader.imageFormat());
        if (image.format() == QImage::Format_Indexed8)
            image.setColorCount(256);
        image.fill(uint(fill));
    }
    errno = 0;
    if (!reader.read(&image) || image.isNull()) {
        if (errno == ENOMEM)
            return {{}, Refusal{LoadFailure::TooLarge, Text::tr("There is not enough memory for it.")}};
        return {{}, Refusal{LoadFailure::Damaged, {}}};
    }
    if (auto refused = platform::checkPixels(image.width(), image.height()))
        return {{}, refused};
    return {image, {}};
}

// Rows at a time, few enough pixels that Qt converts them on this thread.
constexpr std::int64_t kPixelsPerStep = 65535;

// Writes the picture as words 0xFFRRGGBB: colours laid over black. Where
// other, decoded from the same file into a picture filled otherwise, differs,
// the file left the pixel unset, and it is black.
void writeSurface(const QImage& image, const QImage& other, quint32* out)
{
    const int width = image.width();
    const int step = int(std::max<std::int64_t>(1, kPixelsPerStep / width));
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    for (int y = 0; y < image.height(); y += step) {
        const int rows = std::min(step, image.height() - y);
        const QImage part = image.copy(0, y, width, rows).convertToFormat(format);
        const QImage otherPart = other.isNull() ? QImage() : other.copy(0, y, width, rows).convertToFormat(format);
        for (int r = 0; r < rows; ++r) {
            const auto* from = reinterpret_cast<const quint32*>(part.constScanLine(r));
            const auto* also = otherPart.isNull() ? nullptr : reinterpret_cast<const quint32*>(otherPart.constScanLine(r));
            quint32* row = out + std::int64_t(y + r) * width;
            for (int x = 0; x < width; ++x)
                row[x] = also && also[x] != from[x] ? 0xFF000000u : from[x] | 0xFF000000u;
        }
    }
}

DecoderReply refusalReply(const Refusal& r)
{
    return DecoderReply{r.failure, 0, 0, r.detail};
}

DecoderReply decode()
{
    std::optional<QByteArray> input = readInput();
    if (!input)
        return DecoderReply{LoadFailure::TooLarge, 0, 0, {}};
    QByteArray bytes = std::move(*input);
    const auto header = platform::readHeader(bytes, bytes.size());
    if (auto* refused = std::get_if<Refusal>(&header))
        return refusalReply(*refused);
    const PictureFormat format = std::get<platform::PictureHeader>(header).format;
    if (!QImageReader::supportedImageFormats().contains(platform::qtFormatName(format)))
        return DecoderReply{LoadFailure::UnsupportedFormat, 0, 0,
                     Text::tr("Support for %1 pictures is not installed.")
                         .arg(QLatin1String(platform::formatName(format)))};
    auto prepared = decoder::prepare(format, bytes);
    if (auto* refused = std::get_if<Refusal>(&prepared))
        return refusalReply(*refused);
    const decoder::Prepared& todo = std::get<decoder::Prepared>(prepared);

    // Where a decoder may leave pixels unwritten in a picture it allocates
    // itself (an animation's first frame smaller than its canvas), fresh
    // allocations come filled with zeros: transparent, which is black over
    // black. Only then, as it costs a pass over each allocation.
    if (todo.mayLeavePixelsUnset)
        ::mallopt(M_PERTURB, 0xFF);
    // The decoders allocate at most 8 bytes a pixel (16-bit PNG as RGBA64).
    QImageReader::setAllocationLimit(int(platform::kMaxPicturePixels * 8 >> 20));
    Decoded first = decodeOnce(bytes, format, todo.mayLeavePixelsUnset ? 0 : -1);
    if (first.refused)
        return refusalReply(*first.refused);
    Decoded second;
    if (todo.mayLeavePixelsUnset) {
        second = decodeOnce(bytes, format, 1);
        if (second.refused || second.image.size() != first.image.size())
            second = {};
    }
    bytes = QByteArray();
    QImage image = oriented(first.image, todo.orientation);
    QImage other = second.image.isNull() ? QImage() : oriented(second.image, todo.orientation);
    first = {};
    second = {};
    if (image.isNull())
        return DecoderReply{LoadFailure::TooLarge, 0, 0, Text::tr("There is not enough memory for it.")};

    const std::size_t length = std::size_t(image.width()) * std::size_t(image.height()) * 4;
    void* pixels = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, kPixelsFd, 0);
    if (pixels == MAP_FAILED)
        return DecoderReply{LoadFailure::TooLarge, 0, 0, Text::tr("There is not enough memory for it.")};
    writeSurface(image, other, static_cast<quint32*>(pixels));
    ::munmap(pixels, length);
    return DecoderReply{std::nullopt, image.width(), image.height(), {}};
}

bool writeAll(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(STDOUT_FILENO, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    using platform::DecoderExit;
    const std::optional<Start> start = parseArguments(argc, argv);
    if (!start)
        return int(DecoderExit::Usage);
    if (!tieToParent(start->parent))
        return int(DecoderExit::Orphaned);
    limitSelf(start->cpuSeconds);
    qInstallMessageHandler(dropMessage);
    // The reasons it gives are in the user's language, as the window's are.
    QCoreApplication app(argc, argv);
    translations::install(app);
#ifndef QUORVANE_DECODER_SANITIZED
    // libpng and libjpeg also print to the standard error of their own; the
    // sanitizers' reports must reach it.
    if (const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC); null >= 0) {
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
#endif
    loadDecoders();
    if (!enterSandbox())
        return int(DecoderExit::NoSandbox);
#ifdef QUORVANE_DECODER_HOSTILE
    // The test build: a decoder that a picture has taken over.
    if (const std::optional<DecoderReply> hostile = decoder::actHostile(start->parent)) {
        writeAll(platform::encodeReply(*hostile));
        ::_exit(0);
    }
#endif
    DecoderReply reply;
    try {
        reply = decode();
    } catch (const std::bad_alloc&) {
        reply = DecoderReply{LoadFailure::TooLarge, 0, 0, Text::tr("There is not enough memory for it.")};
    }
    if (!writeAll(platform::encodeReply(reply)))
        ::_exit(int(DecoderExit::NoReply)); // past the sandbox, no teardown either
    // No teardown: the process ends here, and its memory with it.
    ::_exit(0);
}
