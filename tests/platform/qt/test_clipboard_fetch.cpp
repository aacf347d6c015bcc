// Reading the clipboard over our own X connection, against owners that
// answer well and owners that do not (clipboard-owner, beside this test), on
// a private X server. Each case starts its own Xvfb; without Xvfb the cases
// are skipped.
#include "platform/qt/clipboard_fetch.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <optional>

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
                               QStringLiteral("64x64x24")});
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
        m_server.kill();
        m_server.waitForFinished(5000);
    }
    bool up() const { return !m_name.isEmpty(); }

private:
    QProcess m_server;
    QByteArray m_name;
};

// clipboard-owner, holding the clipboard until the case ends.
class Owner {
public:
    explicit Owner(const QStringList& arguments)
    {
        m_process.start(QStringLiteral(QUORVANE_CLIPBOARD_OWNER), arguments);
        QByteArray said;
        while (!said.contains("ready\n") && m_process.waitForReadyRead(10000))
            said += m_process.readAllStandardOutput();
        m_ready = said.contains("ready\n");
    }
    ~Owner()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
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

Answer fetchOnce(OfferBounds bounds = {})
{
    Answer answer;
    OfferFetch fetch(OfferChannel::X11, bounds);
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

} // namespace
