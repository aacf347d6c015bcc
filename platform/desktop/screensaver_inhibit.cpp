#include "screensaver_inhibit.h"

#include "session_bus.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QVariantMap>
#include <QWidget>

namespace platform {

namespace {

// The portal first: where it runs, it alone is asked.
const BusInhibit::Interface kInterfaces[] = {
    {BusInhibit::Kind::Portal, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
     "org.freedesktop.portal.Inhibit"},
    {BusInhibit::Kind::ScreenSaver, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
     "org.freedesktop.ScreenSaver"},
    {BusInhibit::Kind::Gnome, "org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager"},
    {BusInhibit::Kind::ScreenSaver, "org.mate.ScreenSaver", "/org/mate/ScreenSaver", "org.mate.ScreenSaver"},
};

// The idle flag of the portal's and GNOME's Inhibit: the session is not to
// be marked idle, which is what starts the screensaver.
constexpr uint kIdleFlag = 8;

// How long the release at the end waits for a service, in milliseconds: one
// that hangs must not keep the program from ending. An inhibit's answer, and
// the bus's list of the names it has, take as long at most, so that the end
// waits for them no longer.
constexpr int kReleaseWaitMs = 1000;
constexpr int kAnswerWaitMs = 1000;

QString text(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

} // namespace

// ---------------------------------------------------------------- the front

ScreenSaverInhibit::ScreenSaverInhibit(QString application, QString reason, QWidget& window)
    : m_application(std::move(application)), m_reason(std::move(reason)), m_window(window)
{
    for (const BusInhibit::Interface& interface : kInterfaces)
        m_bus.push_back(std::make_unique<BusInhibit>(interface, m_application, m_reason));
}

ScreenSaverInhibit::~ScreenSaverInhibit()
{
    releaseNow();
}

void ScreenSaverInhibit::setWanted(bool wanted)
{
    if (wanted == m_wanted)
        return;
    m_wanted = wanted;
    if (wanted) {
        const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
        const uint xid = x11 ? uint(m_window.winId()) : 0;
        const QString window = x11 ? QStringLiteral("x11:%1").arg(xid, 0, 16) : QString();
        for (BusInhibit* inhibit : listening())
            inhibit->setWanted(true, window, xid);
        if (!m_windowSystem)
            m_windowSystem = WindowSystemInhibit::forPlatform(m_window);
    } else {
        for (const auto& inhibit : m_bus)
            inhibit->setWanted(false);
    }
    if (m_windowSystem)
        m_windowSystem->setHeld(wanted);
}

void ScreenSaverInhibit::releaseNow()
{
    m_wanted = false;
    for (const auto& inhibit : m_bus)
        inhibit->releaseNow();
    if (m_windowSystem)
        m_windowSystem->setHeld(false);
}

std::vector<BusInhibit*> ScreenSaverInhibit::listening()
{
    QDBusConnection bus = sessionBus();
    if (!bus.isConnected())
        return {};
    const QDBusMessage list = bus.call(
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames")),
        QDBus::Block, kAnswerWaitMs);
    const QStringList owned = list.type() == QDBusMessage::ReplyMessage && !list.arguments().isEmpty()
                                  ? list.arguments().front().toStringList()
                                  : QStringList();
    std::vector<BusInhibit*> asked;
    for (const auto& inhibit : m_bus) {
        if (!owned.contains(text(inhibit->interface().service)))
            continue;
        if (inhibit->interface().kind == BusInhibit::Kind::Portal)
            return {inhibit.get()};
        asked.push_back(inhibit.get());
    }
    return asked;
}

// ------------------------------------------------------ one interface's calls

BusInhibit::BusInhibit(const Interface& interface, QString application, QString reason)
    : m_interface(interface), m_application(std::move(application)), m_reason(std::move(reason))
{
}

BusInhibit::~BusInhibit()
{
    releaseNow();
}

void BusInhibit::releaseNow()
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

void BusInhibit::setWanted(bool wanted, const QString& window, uint xid)
{
    m_wanted = wanted;
    if (wanted && m_state == State::Released)
        ask(window, xid);
    else if (!wanted && m_state == State::Held)
        release(Wait::No);
}

void BusInhibit::ask(const QString& window, uint xid)
{
    QDBusConnection bus = sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage message = QDBusMessage::createMethodCall(text(m_interface.service), text(m_interface.path),
                                                          text(m_interface.name), QStringLiteral("Inhibit"));
    // A service that is not running is not started for this.
    message.setAutoStartService(false);
    switch (m_interface.kind) {
    case Kind::Portal:
        message << window << kIdleFlag << QVariantMap{{QStringLiteral("reason"), m_reason}};
        break;
    case Kind::Gnome:
        message << m_application << xid << m_reason << kIdleFlag;
        break;
    case Kind::ScreenSaver:
        message << m_application << m_reason;
        break;
    }
    m_state = State::Asking;
    m_asking = std::make_unique<QDBusPendingCallWatcher>(bus.asyncCall(message, kAnswerWaitMs));
    connect(m_asking.get(), &QDBusPendingCallWatcher::finished, this, &BusInhibit::answered);
}

void BusInhibit::answered()
{
    takeAnswer();
    if (m_state == State::Held && !m_wanted)
        release(Wait::No);
}

void BusInhibit::takeAnswer()
{
    const QDBusMessage reply = m_asking->reply();
    // Its finished signal may be on its way still, or be what called.
    m_asking->disconnect(this);
    m_asking.release()->deleteLater();
    // No service, or one that refused: asked again at the next wish.
    m_state = State::Released;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return;
    const QVariant token = reply.arguments().front();
    if (m_interface.kind == Kind::Portal) {
        m_request = token.value<QDBusObjectPath>().path();
        if (m_request.isEmpty())
            return;
    } else {
        bool number = false;
        m_cookie = token.toUInt(&number);
        if (!number)
            return;
    }
    m_state = State::Held;
}

void BusInhibit::release(Wait wait)
{
    QDBusMessage message =
        m_interface.kind == Kind::Portal
            ? QDBusMessage::createMethodCall(text(m_interface.service), m_request,
                                             QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Close"))
            : QDBusMessage::createMethodCall(text(m_interface.service), text(m_interface.path), text(m_interface.name),
                                             m_interface.kind == Kind::Gnome ? QStringLiteral("Uninhibit")
                                                                             : QStringLiteral("UnInhibit"));
    if (m_interface.kind != Kind::Portal)
        message << m_cookie;
    QDBusConnection bus = sessionBus();
    if (wait == Wait::Briefly)
        bus.call(message, QDBus::Block, kReleaseWaitMs);
    else
        bus.asyncCall(message);
    m_state = State::Released;
}

} // namespace platform
