#include "session_bus.h"

#include <QFile>

#include <cstring>

#include <sys/stat.h>

namespace platform {

namespace {

// No transport has this name, so a connection to it fails at once, and
// libdbus, seeing the variable set, starts no bus of its own.
constexpr char kNoBus[] = "disabled:";
const QString kConnectionName = QStringLiteral("quorvane-session-bus");

bool isSocket(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// A value in a D-Bus address: bytes other than these are written %XX.
QString addressValue(const QString& text)
{
    QString escaped;
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            std::strchr("-_/.\\*", c))
            escaped += QLatin1Char(c);
        else
            escaped += QStringLiteral("%%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return escaped;
}

} // namespace

QString sessionBusAddress()
{
    const QString given = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!given.isEmpty())
        return given == QLatin1String(kNoBus) ? QString() : given;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isSocket(runtime + QStringLiteral("/bus")))
        return QStringLiteral("unix:path=") + addressValue(runtime + QStringLiteral("/bus"));
    return QString();
}

void settleSessionBus()
{
    const QString address = sessionBusAddress();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.isEmpty() ? QByteArray(kNoBus) : address.toLocal8Bit());
}

QDBusConnection sessionBus()
{
    const QString address = sessionBusAddress();
    if (address.isEmpty())
        return QDBusConnection(kConnectionName); // never connected: no bus of that name is made
    return QDBusConnection::connectToBus(address, kConnectionName);
}

} // namespace platform
