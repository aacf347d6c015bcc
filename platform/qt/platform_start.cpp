#include "platform/qt/platform_start.h"

#include <QCoreApplication>
#include <QList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

// A message as Qt gave it, with what its context points to copied.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

// The one start under way: Qt's message handler is a plain function.
struct Active {
    PlatformStart* start = nullptr;
    PlatformStart::Failed* failed = nullptr;
    int exitStatus = 0;
    QtMessageHandler previous = nullptr;
    QList<HeldMessage> held;
};
Active active;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        active.held.append({type, context.file, context.function, context.category, context.line, text});
        return;
    }
    (*active.failed)(text.section(QLatin1Char('\n'), 0, 0).trimmed());
    std::fflush(stderr);
    // Not exit(): the application object is half made, and its destructors
    // would run on it.
    std::_Exit(active.exitStatus);
}

} // namespace

PlatformStart::PlatformStart(Failed failed, int exitStatus) : m_failed(std::move(failed)), m_exitStatus(exitStatus)
{
    active.start = this;
    active.failed = &m_failed;
    active.exitStatus = exitStatus;
    active.previous = qInstallMessageHandler(&holdMessage);
}

PlatformStart::~PlatformStart()
{
    finish();
}

void PlatformStart::endAtEventLoop()
{
    QTimer::singleShot(0, QCoreApplication::instance(), [this] { finish(); });
}

void PlatformStart::finish()
{
    if (!m_running)
        return;
    m_running = false;
    qInstallMessageHandler(active.previous);
    const QList<HeldMessage> held = std::exchange(active.held, {});
    active = {};
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(), m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
}

} // namespace platform
