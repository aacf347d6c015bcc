#include "screensaver_inhibit.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");

// How long the release at the end waits for the service, in milliseconds: a
// service that hangs must not keep the program from ending. An inhibit's
// answer takes as long at most, so that the end waits for it no longer.
constexpr int kReleaseWaitMs = 1000;
constexpr int kAnswerWaitMs = 1000;

QDBusMessage call(const QString& method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

} // namespace

ScreenSaverInhibit::ScreenSaverInhibit(QString application, QString reason)
    : m_application(std::move(application)), m_reason(std::move(reason))
{
}

ScreenSaverInhibit::~ScreenSaverInhibit()
{
    releaseNow();
}

void ScreenSaverInhibit::releaseNow()
{
    m_wanted = false;
    if (m_state == State::Asking) {
        // The wait may deliver the answer's finished signal itself: taken
        // here instead.
        m_asking->disconnect(this);
        m_asking->waitForFinished();
        takeAnswer();
    }
    if (m_state == State::Held)
        release(Wait::Briefly);
}

void ScreenSaverInhibit::setWanted(bool wanted)
{
    m_wanted = wanted;
    if (wanted && m_state == State::Released)
        ask();
    else if (!wanted && m_state == State::Held)
        release(Wait::No);
}

void ScreenSaverInhibit::ask()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage message = call(QStringLiteral("Inhibit"));
    message << m_application << m_reason;
    m_state = State::Asking;
    m_asking = std::make_unique<QDBusPendingCallWatcher>(bus.asyncCall(message, kAnswerWaitMs));
    connect(m_asking.get(), &QDBusPendingCallWatcher::finished, this, &ScreenSaverInhibit::answered);
}

void ScreenSaverInhibit::answered()
{
    takeAnswer();
    if (m_state == State::Held && !m_wanted)
        release(Wait::No);
}

void ScreenSaverInhibit::takeAnswer()
{
    const QDBusPendingReply<uint> reply = *m_asking;
    // Its finished signal may be on its way still, or be what called.
    m_asking->disconnect(this);
    m_asking.release()->deleteLater();
    // No service, or one that refused: asked again at the next wish.
    if (reply.isError()) {
        m_state = State::Released;
        return;
    }
    m_state = State::Held;
    m_cookie = reply.value();
}

void ScreenSaverInhibit::release(Wait wait)
{
    QDBusMessage message = call(QStringLiteral("UnInhibit"));
    message << m_cookie;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (wait == Wait::Briefly)
        bus.call(message, QDBus::Block, kReleaseWaitMs);
    else
        bus.asyncCall(message);
    m_state = State::Released;
}

} // namespace platform
