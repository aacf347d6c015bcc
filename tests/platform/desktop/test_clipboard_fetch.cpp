// Reading the clipboard over our own connection, against owners that answer
// well and owners that do not: on a private X server (Xvfb) with
// clipboard-owner, and on a private Wayland compositor that has data-control
// (sway, headless) with wayland-clipboard-owner, both beside this test. Each
// case starts its own server; without one the cases are skipped.
#include "platform/desktop/offer_fetch.h"
#include "support/end_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <optional>

#include <unistd.h>

namespace {

using platform::OfferBounds;
using platform::OfferChannel;
using platform::OfferFetch;
using platform::OfferKind;
using platform::PictureOffer;

// An X server of our own for one case, on the display it picks.
class PrivateDisplay {
public:
    PrivateDisplay()
    {
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("64x64x24"),
                               // Requests of up to 300 MB, so that an owner
                               // can put a property of more than the cap in
                               // one go, quickly.
                               QStringLiteral("-maxbigreqsize"), QStringLiteral("300")});
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start();
        if (!m_server.waitForStarted(10000))
            return;
        QByteArray number;
        while (!number.endsWith('\n') && m_server.waitForReadyRead(30000))
            number += m_server.readAllStandardOutput();
        if (number.trimmed().isEmpty())
            return;
        m_name = ":" + number.trimmed();
        qputenv("DISPLAY", m_name);
    }
    ~PrivateDisplay()
    {
        testing_support::endProcess(m_server);
    }
    bool up() const { return !m_name.isEmpty(); }

private:
    QProcess m_server;
    QByteArray m_name;
};

// clipboard-owner, holding the clipboard until the case ends.
class Owner {
public:
    explicit Owner(const QStringList& arguments, const QString& program = QStringLiteral(QUORVANE_CLIPBOARD_OWNER))
    {
        // What it says when it cannot serve shows beside the failure.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, arguments);
        QByteArray said;
        while (!said.contains("ready\n") && m_process.waitForReadyRead(10000))
            said += m_process.readAllStandardOutput();
        m_ready = said.contains("ready\n");
    }
    ~Owner()
    {
        testing_support::endProcess(m_process);
    }
    bool ready() const { return m_ready; }

private:
    QProcess m_process;
    bool m_ready = false;
};

// Fetches the clipboard once and turns the event loop until the answer
// comes; counts the turns of a 20 ms timer meanwhile.
struct Answer {
    std::optional<PictureOffer> offer;
    int answers = 0;
    int answersBeforeReturn = 0; // answers that came before fetchClipboard() returned
    int ticks = 0;
};

Answer fetchOnce(OfferBounds bounds = {}, OfferChannel channel = OfferChannel::X11)
{
    Answer answer;
    OfferFetch fetch(channel, bounds);
    QObject::connect(&fetch, &OfferFetch::fetched, [&](const PictureOffer& offer) {
        answer.offer = offer;
        ++answer.answers;
    });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++answer.ticks; });
    tick.start(20);
    fetch.fetchClipboard();
    answer.answersBeforeReturn = answer.answers;
    // Well past the deadline, so that a fetch that never answers fails here.
    QTimer::singleShot(bounds.deadlineMs + 8000, qApp, &QCoreApplication::quit);
    QObject::connect(&fetch, &OfferFetch::fetched, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    QCoreApplication::exec();
    // Anything that would come twice has come by now.
    QCoreApplication::processEvents();
    return answer;
}

class ClipboardFetch : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_display.up())
            GTEST_SKIP() << "no Xvfb to run an X server on (scripts/install-deps installs it)";
    }

    int m_argc = 0;
    QCoreApplication m_app{m_argc, nullptr};
    PrivateDisplay m_display;
};

struct Hostile {
    const char* name;
    QStringList owner;
    OfferBounds bounds;
    const char* reason;
    bool waits; // whether it is refused only at the deadline
};

void PrintTo(const Hostile& h, std::ostream* out)
{
    *out << h.name;
}

class HostileOwner : public ClipboardFetch, public ::testing::WithParamInterface<Hostile> {};

// Each is refused with its own reason, by the deadline at the latest, and
// the event loop goes on turning while the owner is asked.
TEST_P(HostileOwner, IsRefusedWithItsReason)
{
    const Hostile& h = GetParam();
    Owner owner(h.owner);
    ASSERT_TRUE(owner.ready());
    const Answer answer = fetchOnce(h.bounds);
    ASSERT_TRUE(answer.offer) << "no answer";
    EXPECT_EQ(answer.answers, 1);
    EXPECT_EQ(answer.offer->kind, OfferKind::Refused);
    EXPECT_EQ(answer.offer->reason.toStdString(), h.reason);
    EXPECT_EQ(answer.answersBeforeReturn, 0);
    // Over the 2 s deadline a 20 ms timer fires about 100 times.
    if (h.waits) {
        EXPECT_GE(answer.ticks, 10) << "the event loop stood still while the owner was asked";
    }
}

const OfferBounds kSmallCap{2000, 1 << 20};
// No deadline the fetch could reach within the test's 120 s, less the wait
// fetchOnce() adds to it.
const OfferBounds kCapOnly{100000};

INSTANTIATE_TEST_SUITE_P(
    Owners, HostileOwner,
    ::testing::Values(
        Hostile{"Silent", {"silent"}, {}, "The program holding the clipboard did not answer within 2 s.", true},
        Hostile{"Stalled",
                {"stalled"},
                {},
                "The program holding the clipboard did not hand over the whole picture within 2 s.", true},
        Hostile{"StopsAfterOnePiece",
                {"trickle"},
                {},
                "The program holding the clipboard did not hand over the whole picture within 2 s.", true},
        Hostile{"Announces2000MB",
                {"huge", "2000"},
                {},
                "What the clipboard holds is larger than 256 MB, the most a picture may have.", false},
        Hostile{"AnnouncesLittleSendsMore",
                {"liar", "8"},
                kSmallCap,
                "What the clipboard holds is larger than 1 MB, the most a picture may have.", false},
        // One property, no pieces: its size is known before a byte is read.
        // Putting 260 MB takes the owner and the server a second or more,
        // and on a busy machine more than ten: the cap is what is tried, so
        // the answer is waited for as long as the test may run.
        Hostile{"OnePropertyOfMoreThan256MB",
                {"whole", "260"},
                kCapOnly,
                "What the clipboard holds is larger than 256 MB, the most a picture may have.", false},
        Hostile{"OnePropertyPastA1MBCap",
                {"whole", "8"},
                kSmallCap,
                "What the clipboard holds is larger than 1 MB, the most a picture may have.", false}),
    [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

QByteArray pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

// What a well-behaved owner offers comes whole: in one piece, in many pieces
// (INCR), or as a file's address.
TEST_F(ClipboardFetch, WhatAWellBehavedOwnerOffersComesWhole)
{
    QTemporaryDir dir;
    struct Row {
        const char* name;
        const char* type;
        QByteArray bytes;
        OfferKind kind;
        QString expected; // the path, for a file
    };
    const QString picture = QStringLiteral("/pictures/sun.png");
    const Row rows[] = {
        {"a small PNG, whole", "image/png", QByteArray::fromHex("89504e470d0a1a0a") + pattern(5000), OfferKind::Data,
         {}},
        {"a 3 MB JPEG in pieces", "image/jpeg", QByteArray::fromHex("ffd8ffe0") + pattern(3 << 20), OfferKind::Data,
         {}},
        {"a file's address", "text/uri-list", "file:///pictures/sun.png\r\n", OfferKind::File, picture},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = dir.filePath(QStringLiteral("offer"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.bytes);
        file.close();
        Owner owner({QStringLiteral("file"), QString::fromLatin1(row.type), path});
        ASSERT_TRUE(owner.ready());
        const Answer answer = fetchOnce();
        ASSERT_TRUE(answer.offer);
        ASSERT_EQ(answer.offer->kind, row.kind) << answer.offer->reason.toStdString();
        if (row.kind == OfferKind::Data) {
            EXPECT_EQ(answer.offer->type.toStdString(), row.type);
            EXPECT_TRUE(answer.offer->bytes == row.bytes) << answer.offer->bytes.size() << " bytes came";
        } else {
            EXPECT_EQ(answer.offer->path, row.expected);
        }
    }
}

TEST_F(ClipboardFetch, AnEmptyClipboardHoldsNoPicture)
{
    const Answer answer = fetchOnce();
    ASSERT_TRUE(answer.offer);
    EXPECT_EQ(answer.offer->kind, OfferKind::Refused);
    EXPECT_EQ(answer.offer->reason.toStdString(), "The clipboard holds no picture.");
}

// A fetch given up (a new one, or the end of its owner) answers nothing and
// leaves no thread behind.
TEST_F(ClipboardFetch, AFetchGivenUpAnswersNothing)
{
    Owner owner({QStringLiteral("silent")});
    ASSERT_TRUE(owner.ready());
    int answers = 0;
    {
        OfferFetch fetch(OfferChannel::X11, {});
        QObject::connect(&fetch, &OfferFetch::fetched, [&] { ++answers; });
        fetch.fetchClipboard();
        EXPECT_TRUE(fetch.isRunning());
        fetch.fetchClipboard();
        fetch.cancel();
        EXPECT_FALSE(fetch.isRunning());
        fetch.fetchClipboard();
    }
    QTimer::singleShot(2500, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_EQ(answers, 0);
}

// ---------------------------------------------------------------------------
// Wayland, where the compositor has data-control.

// A headless sway of our own for one case. sway will not run as root: there
// it runs as nobody, in a runtime folder of its own.
class PrivateCompositor {
public:
    PrivateCompositor()
    {
        if (!m_dir.isValid())
            return;
        const QString config = m_dir.filePath(QStringLiteral("config"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly) || file.write("xwayland disable\n") < 0)
            return;
        file.close();
        // Readable by nobody, where it runs as nobody.
        const auto readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                              QFileDevice::ReadOther | QFileDevice::ExeOther;
        QFile::setPermissions(m_dir.path(), readable);
        QFile::setPermissions(config, readable);
        const QString run = m_dir.filePath(QStringLiteral("run"));
        QDir().mkpath(run);
        QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QStringList command{QStringLiteral("sway"), QStringLiteral("-c"), config};
        if (::geteuid() == 0) {
            if (::chown(QFile::encodeName(run).constData(), 65534, 65534) != 0)
                return;
            command = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                                  QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")} +
                      command;
        }
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        env.insert(QStringLiteral("HOME"), run);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
        env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
        env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
        env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
        m_server.setProcessEnvironment(env);
        m_server.setStandardOutputFile(QProcess::nullDevice());
        m_server.setStandardErrorFile(m_dir.filePath(QStringLiteral("sway.log")));
        m_server.start(command.takeFirst(), command);
        if (!m_server.waitForStarted(10000))
            return;
        const QString socket = run + QStringLiteral("/wayland-1");
        for (int i = 0; i < 100 && !QFile::exists(socket) && m_server.state() == QProcess::Running; ++i)
            QThread::msleep(100);
        if (!QFile::exists(socket))
            return;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run));
        qputenv("WAYLAND_DISPLAY", "wayland-1");
        m_up = true;
    }
    ~PrivateCompositor()
    {
        testing_support::endProcess(m_server);
    }
    bool up() const { return m_up; }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    bool m_up = false;
};

class WaylandFetch : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_compositor.up())
            GTEST_SKIP() << "no sway to run a Wayland compositor with data-control (scripts/install-deps installs it)";
    }

    int m_argc = 0;
    QCoreApplication m_app{m_argc, nullptr};
    PrivateCompositor m_compositor;
};

// The types come from the compositor, so an owner can only fail to write:
// it says nothing, stops halfway, or writes more than the cap.
TEST_F(WaylandFetch, HostileOwnersAreRefusedWithTheirReasons)
{
    struct Row {
        const char* name;
        QStringList owner;
        OfferBounds bounds;
        const char* reason;
    };
    const Row rows[] = {
        {"takes the pipe and never writes", {"stalled"}, {},
         "The program holding the clipboard did not answer within 2 s."},
        {"writes 4 KB, then nothing", {"trickle"}, {},
         "The program holding the clipboard did not hand over the whole picture within 2 s."},
        {"writes 2000 MB", {"huge", "2000"}, {},
         "What the clipboard holds is larger than 256 MB, the most a picture may have."},
        {"writes 8 MB past a 1 MB cap", {"huge", "8"}, kSmallCap,
         "What the clipboard holds is larger than 1 MB, the most a picture may have."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Owner o(row.owner, QStringLiteral(QUORVANE_WAYLAND_CLIPBOARD_OWNER));
        ASSERT_TRUE(o.ready());
        const Answer answer = fetchOnce(row.bounds, OfferChannel::Wayland);
        ASSERT_TRUE(answer.offer) << "no answer";
        EXPECT_EQ(answer.answers, 1);
        EXPECT_EQ(answer.answersBeforeReturn, 0);
        EXPECT_EQ(answer.offer->kind, OfferKind::Refused);
        EXPECT_EQ(answer.offer->reason.toStdString(), row.reason);
    }
}

TEST_F(WaylandFetch, WhatAWellBehavedOwnerOffersComesWhole)
{
    QTemporaryDir dir;
    const QByteArray jpeg = QByteArray::fromHex("ffd8ffe0") + pattern(3 << 20);
    const QString path = dir.filePath(QStringLiteral("offer"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpeg);
    file.close();
    {
        Owner o({QStringLiteral("file"), QStringLiteral("image/jpeg"), path},
                QStringLiteral(QUORVANE_WAYLAND_CLIPBOARD_OWNER));
        ASSERT_TRUE(o.ready());
        const Answer answer = fetchOnce({}, OfferChannel::Wayland);
        ASSERT_TRUE(answer.offer);
        ASSERT_EQ(answer.offer->kind, OfferKind::Data) << answer.offer->reason.toStdString();
        EXPECT_EQ(answer.offer->type.toStdString(), "image/jpeg");
        EXPECT_TRUE(answer.offer->bytes == jpeg) << answer.offer->bytes.size() << " bytes came";
    }
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("file:///pictures/sun.png\r\n");
    file.close();
    Owner o({QStringLiteral("file"), QStringLiteral("text/uri-list"), path},
            QStringLiteral(QUORVANE_WAYLAND_CLIPBOARD_OWNER));
    ASSERT_TRUE(o.ready());
    const Answer answer = fetchOnce({}, OfferChannel::Wayland);
    ASSERT_TRUE(answer.offer);
    ASSERT_EQ(answer.offer->kind, OfferKind::File) << answer.offer->reason.toStdString();
    EXPECT_EQ(answer.offer->path, QStringLiteral("/pictures/sun.png"));
}

TEST_F(WaylandFetch, AnEmptyClipboardHoldsNoPicture)
{
    const Answer answer = fetchOnce({}, OfferChannel::Wayland);
    ASSERT_TRUE(answer.offer);
    EXPECT_EQ(answer.offer->reason.toStdString(), "The clipboard holds no picture.");
}

} // namespace
