// LoadPicture over the public image corpus kept beside the source tree: files
// that other projects made to test their decoders, many of them broken or
// hostile on purpose. Every file must either load or be refused with a
// reason, within a bound of time and memory: each is loaded by the probe
// program in a child process of its own, under a watchdog and an address-space
// limit, so a decoder that hangs, crashes or runs away with memory fails the
// test with the file's name instead of taking the test down. Where the
// corpus's own documentation says what a decoder must make of a file, that is
// checked too; where Qt 6 legitimately differs, the rule says so.
#include "picture_probe.h"

#include "platform/picture/picture_loader.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <fnmatch.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::LoadFailure;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Per file. No file of the corpus takes more than a tenth of a second or
// 40 MB; these bounds leave room for a slow machine, not for a decoder gone
// wrong. The probe itself maps about 80 MB.
constexpr auto kWatchdog = std::chrono::seconds(10);
constexpr rlim_t kAddressSpace = rlim_t(1) << 30;
constexpr long kMaxResidentKb = 256 * 1024;
// What the window's side of a load may hold at most, whatever the file.
constexpr long kMaxLoaderKb = 512 * 1024;

// ---------------------------------------------------------------------------
// Running the probe, a few at a time.

struct Outcome {
    enum class End { Exited, Signalled, TimedOut };
    End end = End::Exited;
    int code = 0; // exit status, or the signal
    std::string output;
    double seconds = 0;
    long maxResidentKb = 0;
};

struct Running {
    pid_t pid;
    int out; // the read end of the child's stdout, or -1 once at its end
    std::size_t job;
    Clock::time_point start;
};

// One file for the probe, and where it is to write what it loaded, if anywhere.
struct Job {
    std::string file;
    std::string saveTo;
};

pid_t spawnProbe(const Job& job, int& out)
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return -1;
    const std::string probe = QUORVANE_PICTURE_PROBE;
    std::vector<char*> argv = {const_cast<char*>(probe.c_str()), const_cast<char*>(job.file.c_str())};
    if (!job.saveTo.empty())
        argv.push_back(const_cast<char*>(job.saveTo.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec.
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDERR_FILENO); // Qt's plugin warnings
        const rlimit space{kAddressSpace, kAddressSpace};
        ::setrlimit(RLIMIT_AS, &space);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    if (pid < 0) {
        ::close(pipeEnds[0]);
        return -1;
    }
    out = pipeEnds[0];
    return pid;
}

std::vector<Outcome> runProbes(const std::vector<Job>& files, std::size_t parallel)
{
    std::vector<Outcome> outcomes(files.size());
    std::vector<Running> running;
    std::size_t next = 0;
    while (next < files.size() || !running.empty()) {
        while (running.size() < parallel && next < files.size()) {
            int out = -1;
            const pid_t pid = spawnProbe(files[next], out);
            if (pid < 0) {
                ADD_FAILURE() << "cannot start the probe for " << files[next].file << ": " << std::strerror(errno);
                outcomes[next].end = Outcome::End::Exited;
                outcomes[next].code = -1;
            } else {
                running.push_back({pid, out, next, Clock::now()});
            }
            ++next;
        }

        std::vector<pollfd> watched;
        for (const Running& r : running)
            if (r.out >= 0)
                watched.push_back({r.out, POLLIN, 0});
        ::poll(watched.data(), watched.size(), 20);

        for (auto it = running.begin(); it != running.end();) {
            Outcome& outcome = outcomes[it->job];
            if (it->out >= 0) {
                pollfd one{it->out, POLLIN, 0};
                if (::poll(&one, 1, 0) > 0) {
                    char chunk[4096];
                    const ssize_t got = ::read(it->out, chunk, sizeof chunk);
                    if (got > 0) {
                        outcome.output.append(chunk, std::size_t(got));
                    } else if (got == 0 || errno != EINTR) {
                        ::close(it->out);
                        it->out = -1;
                    }
                }
            }
            int status = 0;
            rusage usage{};
            pid_t done = ::wait4(it->pid, &status, WNOHANG, &usage);
            const bool late = Clock::now() - it->start > kWatchdog;
            if (done == 0 && late) {
                ::kill(it->pid, SIGKILL);
                done = ::wait4(it->pid, &status, 0, &usage);
                outcome.end = Outcome::End::TimedOut;
            } else if (done == it->pid && it->out >= 0) {
                // Exited: whatever it wrote is in the pipe.
                char chunk[4096];
                ssize_t got;
                while ((got = ::read(it->out, chunk, sizeof chunk)) > 0)
                    outcome.output.append(chunk, std::size_t(got));
            }
            if (done != it->pid) {
                ++it;
                continue;
            }
            if (it->out >= 0)
                ::close(it->out);
            outcome.seconds = std::chrono::duration<double>(Clock::now() - it->start).count();
            outcome.maxResidentKb = usage.ru_maxrss;
            if (outcome.end != Outcome::End::TimedOut) {
                outcome.end = WIFSIGNALED(status) ? Outcome::End::Signalled : Outcome::End::Exited;
                outcome.code = WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status);
            }
            it = running.erase(it);
        }
    }
    return outcomes;
}

// ---------------------------------------------------------------------------
// What the probe said.

struct Verdict {
    bool valid = false;
    bool loaded = false;
    int width = 0;
    int height = 0;
    std::optional<LoadFailure> failure;
    std::string reason;
    long selfKb = 0;    // the most the probe itself, the window's side, had resident
    long decoderKb = 0; // and its decoder process
};

Verdict readVerdict(const std::string& output)
{
    Verdict v;
    std::istringstream in(output);
    std::string word;
    in >> word;
    if (word == "loaded") {
        v.loaded = true;
        v.valid = bool(in >> v.width >> v.height);
    } else if (word == "refused") {
        std::string kind;
        in >> kind;
        v.failure = failureFromName(kind.c_str());
        std::getline(in >> std::ws, v.reason);
        v.valid = v.failure.has_value() && !v.reason.empty();
    }
    std::string memory;
    v.valid = v.valid && in >> memory >> v.selfKb >> v.decoderKb && memory == "memory";
    return v;
}

// ---------------------------------------------------------------------------
// What the corpus expects. The first rule whose pattern matches a file's path
// (relative to the corpus, matched with fnmatch and FNM_PATHNAME) decides.

enum class Expect { Anything, Loads, Refused, UnsupportedFormat, NotAPicture };

struct Rule {
    const char* pattern;
    Expect expect;
};

const Rule kRules[] = {
    // Where Qt 6.4 legitimately differs from what the corpus documents.
    // The suite expects no frame; Qt's GIF decoder shows indexes past the
    // colour table as transparent, and ignores codes once its table is full.
    {"gif-test-suite/invalid-colors.gif", Expect::Loads},
    {"gif-test-suite/overflow-codes.gif", Expect::Loads},
    {"gdk-pixbuf-test-images/fail/overflow-codes.gif", Expect::Loads},
    // The suite expects the empty logical screen as a frame; Qt's decoder
    // makes no picture of a GIF whose frame has no pixels, or that has no frame.
    {"gif-test-suite/image-zero-*.gif", Expect::Refused},
    {"gif-test-suite/no-data.gif", Expect::Refused},
    // Its conf lists no frames (renderers differ on plain text); Qt shows the
    // image that follows the text block.
    {"gif-test-suite/plain-text.gif", Expect::Loads},
    // 12-bit samples: Qt's JPEG reader is 8-bit only, as the corpus notes.
    {"libjpeg-turbo-testimages/monkey12.jpg", Expect::UnsupportedFormat},
    // libpng treats empty ancillary chunks as a benign error and skips them.
    {"libpng-testpngs/crashers/empty_ancillary_chunks.png", Expect::Loads},

    // As documented by each corpus (README.md beside the corpus folders).
    {"pngsuite/x*.png", Expect::Refused},
    {"pngsuite/*.png", Expect::Loads},
    {"bmpsuite/g/*.bmp", Expect::Loads},
    {"bmpsuite/html/*.png", Expect::Loads},
    {"gif-test-suite/zero-width.gif", Expect::Refused},
    {"gif-test-suite/zero-height.gif", Expect::Refused},
    {"gif-test-suite/zero-size.gif", Expect::Refused},
    {"gif-test-suite/max-size.gif", Expect::Refused},
    {"gif-test-suite/invalid-code.gif", Expect::Refused},
    {"gif-test-suite/overflow-codes-max.gif", Expect::Refused},
    {"gif-test-suite/*.gif", Expect::Loads},
    {"gif-test-suite/*.png", Expect::Loads},
    {"gifsuite-peterdn/gifs/*.gif", Expect::Loads},
    {"gifsuite-peterdn/gifs/frames/*.png", Expect::Loads},
    {"image-gif/regression/*", Expect::Loads},
    {"image-gif/samples/*", Expect::Loads},
    {"jpeg-decoder-reftest/*.jpg", Expect::Loads},
    {"jpeg-decoder-reftest/*.png", Expect::Loads},
    {"jpeg-decoder-reftest/mozilla/*.jpg", Expect::Loads},
    {"jpeg-decoder-reftest/mozilla/*.png", Expect::Loads},
    {"libjpeg-turbo-testimages/*.jpg", Expect::Loads},
    {"libjpeg-turbo-testimages/*.bmp", Expect::Loads},
    {"libpng-testpngs/crashers/*", Expect::Refused},
    {"gdk-pixbuf-test-images/fail/*.disabled", Expect::Anything},
    {"gdk-pixbuf-test-images/fail/*", Expect::Refused},
    {"gdk-pixbuf-test-images/randomly-modified/valid.*.bmp", Expect::Loads},
    {"gdk-pixbuf-test-images/randomly-modified/valid.*.gif", Expect::Loads},
    {"gdk-pixbuf-test-images/randomly-modified/valid.*.jpeg", Expect::Loads},
    {"gdk-pixbuf-test-images/randomly-modified/valid.*.png", Expect::Loads},
    {"gdk-pixbuf-test-images/randomly-modified/valid.*", Expect::UnsupportedFormat},
    {"qt-fuzz-testcases/png/new.png", Expect::Loads},
    // The fuzzer's TGA that spins Qt's decoder for minutes and its TIFF that
    // takes gigabytes, with the other formats we do not read.
    {"qt-fuzz-testcases/tga/*", Expect::UnsupportedFormat},
    {"qt-fuzz-testcases/tiff/*", Expect::UnsupportedFormat},
    {"qt-fuzz-testcases/ico/*", Expect::UnsupportedFormat},
    {"qt-fuzz-testcases/icns/*", Expect::UnsupportedFormat},
    {"qt-fuzz-testcases/xpm/*", Expect::UnsupportedFormat},
    {"qt-fuzz-testcases/xbm/*", Expect::UnsupportedFormat},
    {"pillow-selected/decompression_bomb.gif", Expect::Refused},
    {"pillow-selected/zero_width.gif", Expect::Refused},
    // It lacks only the last byte of its end marker: all its data is there.
    {"pillow-selected/truncated_jpeg.jpg", Expect::Loads},
    {"pillow-selected/truncated_image.png", Expect::Refused},
    {"pillow-selected/truncated_end_chunk.png", Expect::Refused},
    {"pillow-selected/broken_data_stream.png", Expect::Refused},
    {"pillow-selected/broken.png", Expect::Refused},
    {"pillow-selected/*.gif", Expect::Loads},
    {"pillow-selected/*.jpg", Expect::Loads},
    {"pillow-selected/*.bmp", Expect::Loads},

    // The corpus's own papers are no pictures.
    {"*.md", Expect::NotAPicture},
    {"*/*.md", Expect::NotAPicture},
    {"*/*/*.md", Expect::NotAPicture},
    {"*/SOURCE.txt", Expect::NotAPicture},
    {"*/LICENSE*", Expect::NotAPicture},
    {"*/*.conf", Expect::NotAPicture},
    {"*.tsv", Expect::NotAPicture},
};

Expect expectationFor(const std::string& path)
{
    for (const Rule& rule : kRules)
        if (::fnmatch(rule.pattern, path.c_str(), FNM_PATHNAME) == 0)
            return rule.expect;
    return Expect::Anything;
}

const char* describeExpectation(Expect e)
{
    switch (e) {
    case Expect::Anything:
        return "anything";
    case Expect::Loads:
        return "to load";
    case Expect::Refused:
        return "a refusal";
    case Expect::UnsupportedFormat:
        return "UnsupportedFormat";
    case Expect::NotAPicture:
        return "NotAPicture";
    }
    return "?";
}

bool meets(const Verdict& v, Expect e)
{
    switch (e) {
    case Expect::Anything:
        return true;
    case Expect::Loads:
        return v.loaded;
    case Expect::Refused:
        return !v.loaded;
    case Expect::UnsupportedFormat:
        return v.failure == LoadFailure::UnsupportedFormat;
    case Expect::NotAPicture:
        return v.failure == LoadFailure::NotAPicture;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Reference pictures: what the first frame must look like, for the files the
// corpus gives one for. A transparent reference is laid over black, as the
// loader lays transparent pixels.

struct Reference {
    std::vector<QString> images; // any one of them will do
    QSize rawSize = {};          // for raw 8-bit RGBA references (".rgba")
    int tolerance = 0;           // per channel
};

// Files whose first frame Qt 6's GIF reader legitimately makes otherwise than
// the suite's reference.
const char* const kGifPixelExceptions[] = {
    // Qt fills the screen around a first frame that does not cover it with
    // the background colour; the suite leaves it transparent.
    "image-inside-bg.gif",
    "image-outside-bg.gif",
    "image-overlap-bg.gif",
    // Images with no delay between them make one frame in the suite; Qt gives
    // each image as a frame of its own, and the loader takes the first.
    "images-combine.gif",
    "images-overlap.gif",
    "high-color.gif",
    "dispose-restore-previous.gif",
};

std::map<std::string, Reference> findReferences(const fs::path& corpus)
{
    std::map<std::string, Reference> found;
    auto add = [&](const fs::path& file, std::vector<QString> images, int tolerance, QSize rawSize = {}) {
        found[fs::relative(file, corpus).string()] = Reference{std::move(images), rawSize, tolerance};
    };
    auto qpath = [](const fs::path& p) { return QString::fromStdString(p.string()); };

    // JPEG decoders differ by a few levels in their inverse transforms.
    const fs::path reftest = corpus / "jpeg-decoder-reftest";
    if (fs::is_directory(reftest))
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(reftest)) {
            fs::path png = e.path();
            png.replace_extension(".png");
            if (e.path().extension() == ".jpg" && fs::exists(png))
                add(e.path(), {qpath(png)}, 8);
        }

    const fs::path peterdn = corpus / "gifsuite-peterdn" / "gifs";
    if (fs::is_directory(peterdn))
        for (const fs::directory_entry& e : fs::directory_iterator(peterdn)) {
            const fs::path frame = peterdn / "frames" / (e.path().stem().string() + "-0.png");
            if (e.path().extension() == ".gif" && fs::exists(frame))
                add(e.path(), {qpath(frame)}, 0);
        }

    const fs::path gifSuite = corpus / "gif-test-suite";
    if (fs::is_directory(gifSuite))
        for (const fs::directory_entry& e : fs::directory_iterator(gifSuite)) {
            if (e.path().extension() != ".conf")
                continue;
            const QSettings conf(qpath(e.path()), QSettings::IniFormat);
            const fs::path input = gifSuite / conf.value("config/input").toString().toStdString();
            const QStringList frames = conf.value("config/frames").toStringList();
            if (frames.isEmpty() || frames.first().trimmed().isEmpty()
                || std::find(std::begin(kGifPixelExceptions), std::end(kGifPixelExceptions),
                             input.filename().string())
                       != std::end(kGifPixelExceptions))
                continue;
            const QString first = frames.first().trimmed();
            const QString pixels = conf.value(first + "/pixels").toString();
            const QString image = conf.value(first + "/image").toString();
            const QSize size(conf.value("config/width").toInt(), conf.value("config/height").toInt());
            if (!pixels.isEmpty())
                add(input, {qpath(gifSuite / pixels.toStdString())}, 0, size);
            else if (!image.isEmpty())
                add(input, {qpath(gifSuite / image.toStdString())}, 0);
        }

    // The suite's page shows, for each BMP, the pictures it may correctly
    // look like, and then the BMP itself. 16-bit BMPs widen 5 bits to 8
    // either by shifting or by repeating the top bits: 7 levels apart.
    QFile page(qpath(corpus / "bmpsuite" / "html" / "bmpsuite.html"));
    if (page.open(QIODevice::ReadOnly)) {
        const QString html = QString::fromUtf8(page.readAll());
        static const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
        std::vector<QString> candidates;
        for (const QRegularExpressionMatch& m : image.globalMatch(html)) {
            const QString src = m.captured(1);
            if (src.startsWith(QStringLiteral("../g/")) && src.endsWith(QStringLiteral(".bmp"))) {
                if (!candidates.empty())
                    add(corpus / "bmpsuite" / src.mid(3).toStdString(), candidates, 8);
                candidates.clear();
            } else if (src.startsWith(QStringLiteral("../"))) {
                candidates.clear();
            } else {
                candidates.push_back(qpath(corpus / "bmpsuite" / "html" / src.toStdString()));
            }
        }
    }
    return found;
}

QImage referenceOverBlack(const QString& path, QSize rawSize)
{
    QImage image;
    if (rawSize.isValid()) {
        QFile raw(path);
        if (!raw.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = raw.readAll();
        if (bytes.size() != qsizetype(rawSize.width()) * rawSize.height() * 4)
            return {};
        image = QImage(reinterpret_cast<const uchar*>(bytes.constData()), rawSize.width(), rawSize.height(),
                       QImage::Format_RGBA8888)
                    .copy();
    } else {
        image = QImage(path);
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int a = qAlpha(p);
            image.setPixel(x, y, qRgb((qRed(p) * a + 127) / 255, (qGreen(p) * a + 127) / 255,
                                      (qBlue(p) * a + 127) / 255));
        }
    return image;
}

// Empty when the picture matches one of the references; else how it differs
// from the first.
std::string differenceFrom(const QImage& picture, const Reference& reference)
{
    std::string first = "no reference picture";
    for (const QString& path : reference.images) {
        const QImage expected = referenceOverBlack(path, reference.rawSize);
        std::ostringstream why;
        if (expected.isNull()) {
            why << "cannot read the reference " << path.toStdString();
        } else if (expected.size() != picture.size()) {
            why << picture.width() << " x " << picture.height() << ", the reference " << expected.width() << " x "
                << expected.height();
        } else {
            for (int y = 0; y < picture.height() && why.tellp() == 0; ++y)
                for (int x = 0; x < picture.width() && why.tellp() == 0; ++x) {
                    const QRgb got = picture.pixel(x, y);
                    const QRgb want = expected.pixel(x, y);
                    const int difference = std::max({std::abs(qRed(got) - qRed(want)),
                                                     std::abs(qGreen(got) - qGreen(want)),
                                                     std::abs(qBlue(got) - qBlue(want))});
                    if (difference > reference.tolerance)
                        why << "pixel (" << x << ", " << y << ") is " << std::hex << (got & 0xFFFFFF) << ", the reference "
                            << (want & 0xFFFFFF) << std::dec;
                }
        }
        if (why.tellp() == 0)
            return {};
        if (&path == &reference.images.front())
            first = why.str();
    }
    return first;
}

TEST(PictureCorpus, EveryFileLoadsOrIsRefusedInBoundedTimeAndMemory)
{
    const fs::path corpus = QUORVANE_PICTURE_CORPUS;
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "no picture corpus at " << corpus.string() << "; skipped";

    std::vector<std::string> relative;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(corpus))
        if (entry.is_regular_file())
            relative.push_back(fs::relative(entry.path(), corpus).string());
    std::sort(relative.begin(), relative.end());
    ASSERT_FALSE(relative.empty()) << corpus.string() << " holds no files";
    const std::map<std::string, Reference> references = findReferences(corpus);
    QTemporaryDir loaded;
    ASSERT_TRUE(loaded.isValid());
    std::vector<Job> files;
    for (std::size_t i = 0; i < relative.size(); ++i) {
        Job job{(corpus / relative[i]).string(), {}};
        if (references.count(relative[i]))
            job.saveTo = loaded.filePath(QString::number(i) + ".png").toStdString();
        files.push_back(job);
    }

    const std::size_t parallel = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8);
    const auto start = Clock::now();
    const std::vector<Outcome> outcomes = runProbes(files, parallel);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    std::map<std::string, int> tally;
    int compared = 0;
    double slowest = 0;
    std::string slowestFile;
    long mostMemoryKb = 0;
    std::string mostMemoryFile;
    long mostLoaderKb = 0;
    std::string mostLoaderFile;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& name = relative[i];
        const Outcome& o = outcomes[i];
        if (o.end == Outcome::End::TimedOut) {
            ADD_FAILURE() << name << ": still loading after " << kWatchdog.count() << " s; killed";
            continue;
        }
        if (o.end == Outcome::End::Signalled) {
            ADD_FAILURE() << name << ": the probe died of signal " << o.code << " (" << strsignal(o.code) << ")";
            continue;
        }
        if (o.code != 0) {
            ADD_FAILURE() << name << ": the probe exited with " << o.code;
            continue;
        }
        const Verdict v = readVerdict(o.output);
        if (!v.valid) {
            ADD_FAILURE() << name << ": the probe said \"" << o.output << "\"";
            continue;
        }
        if (v.loaded) {
            EXPECT_GT(v.width, 0);
            EXPECT_GT(v.height, 0);
            EXPECT_LE(std::int64_t(v.width) * v.height, platform::kMaxPicturePixels);
        } else {
            EXPECT_EQ(v.reason.rfind(platform::describe(*v.failure).toStdString(), 0), 0u) << v.reason;
        }
        EXPECT_LT(o.maxResidentKb, kMaxResidentKb) << name << ": " << o.maxResidentKb / 1024 << " MB resident";
        EXPECT_LT(v.selfKb, kMaxLoaderKb) << name << ": " << v.selfKb / 1024 << " MB resident in the loader";
        if (v.selfKb > mostLoaderKb) {
            mostLoaderKb = v.selfKb;
            mostLoaderFile = name;
        }
        const auto reference = references.find(name);
        if (v.loaded && reference != references.end()) {
            ++compared;
            const std::string difference = differenceFrom(QImage(QString::fromStdString(files[i].saveTo)),
                                                          reference->second);
            EXPECT_TRUE(difference.empty()) << name << ": " << difference;
        }
        const Expect expected = expectationFor(name);
        EXPECT_TRUE(meets(v, expected)) << name << ": expected " << describeExpectation(expected) << ", got "
                                        << o.output;

        ++tally[v.loaded ? std::string("loaded") : std::string("refused, ") + failureName(*v.failure)];
        if (o.seconds > slowest) {
            slowest = o.seconds;
            slowestFile = name;
        }
        if (o.maxResidentKb > mostMemoryKb) {
            mostMemoryKb = o.maxResidentKb;
            mostMemoryFile = name;
        }
    }

    std::printf("%zu files in %.1f s, %zu at a time\n", files.size(), seconds, parallel);
    for (const auto& [what, count] : tally)
        std::printf("  %5d %s\n", count, what.c_str());
    std::printf("%d compared with their reference pictures\n", compared);
    std::printf("slowest: %s, %.2f s; most memory: %s, %ld MB resident; in the loader's process: %s, %ld MB\n",
                slowestFile.c_str(), slowest, mostMemoryFile.c_str(), mostMemoryKb / 1024, mostLoaderFile.c_str(),
                mostLoaderKb / 1024);
}

} // namespace
