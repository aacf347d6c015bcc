// A stand-in for one of the desktop's services that keep the screensaver away,
// on the session bus:
//
//   screensaver_standin freedesktop   org.freedesktop.ScreenSaver
//   screensaver_standin mate          org.mate.ScreenSaver
//   screensaver_standin gnome         org.gnome.SessionManager
//   screensaver_standin portal        org.freedesktop.portal.Desktop's Inhibit
//
// It answers each Inhibit with a new token (a cookie, or for the portal the
// path of a request object whose Close lets go), and writes every call on a
// line of its own:
//
//   Inhibit <token> <application> | <reason>     (freedesktop, mate)
//   Inhibit <token> <application> <flags> | <reason>   (gnome)
//   Inhibit <token> <window> <flags> | <reason>   (portal)
//   UnInhibit <token>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QObject>
#include <QVariantMap>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Writes one line for one call. The flush matters when stdout is a pipe or a file: it is then
// buffered in blocks, and whoever reads along would see nothing until the buffer filled or the
// process ended.
void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

// The slots' names and parameter types are what callers meet on the bus, and the class info gives
// the interface they are called under, so renaming a slot or changing a type breaks the callers.
class FreedesktopScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public slots:
    uint Inhibit(const QString& application, const QString& reason)
    {
        // Counting up before use makes the first cookie 1, so 0 is not handed out as a first
        // token. The two texts go in with one arg() call, so a "%3" inside the application's name
        // is kept as text: "Inhibit 1 player | film".
        say(QStringLiteral("Inhibit %1 %2 | %3").arg(++m_last).arg(application, reason));
        return m_last;
    }
    // The cookie is written as it came, not checked against those handed out, so the output shows
    // just what the caller sent.
    void UnInhibit(uint cookie) { say(QStringLiteral("UnInhibit %1").arg(cookie)); }

private:
    uint m_last = 0;
};

// Answers as the freedesktop one does; it is a class of its own because the class info fixes one
// interface name for each class.
class MateScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mate.ScreenSaver")
public slots:
    uint Inhibit(const QString& application, const QString& reason)
    {
        say(QStringLiteral("Inhibit %1 %2 | %3").arg(++m_last).arg(application, reason));
        return m_last;
    }
    void UnInhibit(uint cookie) { say(QStringLiteral("UnInhibit %1").arg(cookie)); }

private:
    uint m_last = 0;
};

class GnomeSessionManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.SessionManager")
public slots:
    // The unnamed second number is not written out, but it has to stay: it is part of the
    // signature that D-Bus matches calls against.
    uint Inhibit(const QString& application, uint, const QString& reason, uint flags)
    {
        say(QStringLiteral("Inhibit %1 %2 %3 | %4").arg(++m_last).arg(application).arg(flags).arg(reason));
        return m_last;
    }
    // Spelled with a small "i" on this interface, yet written as "UnInhibit", so that a reader of
    // the output needs one form for all services.
    void Uninhibit(uint cookie) { say(QStringLiteral("UnInhibit %1").arg(cookie)); }

private:
    uint m_last = 0;
};

// The portal's request object, one an inhibit.
class PortalRequest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")
public:
    explicit PortalRequest(QString token) : m_token(std::move(token)) {}
public slots:
    // Takes the object off the bus but does not delete it, as its own slot is still running;
    // PortalInhibit goes on owning it.
    void Close()
    {
        say(QStringLiteral("UnInhibit %1").arg(m_token));
        QDBusConnection::sessionBus().unregisterObject(path(m_token));
    }

public:
    // The one place that forms the path, so that registering, replying and unregistering agree:
    // token "t1" ends in "/standin/t1".
    static QString path(const QString& token)
    {
        return QStringLiteral("/org/freedesktop/portal/desktop/request/standin/%1").arg(token);
    }

private:
    QString m_token;
};

class PortalInhibit : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")
public slots:
    QDBusObjectPath Inhibit(const QString& window, uint flags, const QVariantMap& options)
    {
        const QString token = QStringLiteral("t%1").arg(++m_last);
        m_requests.push_back(std::make_unique<PortalRequest>(token));
        // On the bus before the reply carries its path, so the caller can call Close as soon as it
        // has the answer.
        QDBusConnection::sessionBus().registerObject(PortalRequest::path(token), m_requests.back().get(),
                                                     QDBusConnection::ExportAllSlots);
        // An empty window is written as "-" to keep the fields in their places, as in "Inhibit t1
        // - 8 | film"; with no "reason" among the options, nothing follows the bar.
        say(QStringLiteral("Inhibit %1 %2 %3 | %4")
                .arg(token, window.isEmpty() ? QStringLiteral("-") : window)
                .arg(flags)
                .arg(options.value(QStringLiteral("reason")).toString()));
        return QDBusObjectPath(PortalRequest::path(token));
    }

private:
    uint m_last = 0;
    // Kept until the process ends, closed or not; held by pointer, so the registered objects stay
    // where they are when the vector grows.
    std::vector<std::unique_ptr<PortalRequest>> m_requests;
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // No argument means freedesktop, and so does an unknown one, through the last branch below.
    const QString which = app.arguments().value(1, QStringLiteral("freedesktop"));
    std::unique_ptr<QObject> service;
    QString name;
    QString path;
    if (which == QLatin1String("mate")) {
        service = std::make_unique<MateScreenSaver>();
        name = QStringLiteral("org.mate.ScreenSaver");
        path = QStringLiteral("/org/mate/ScreenSaver");
    } else if (which == QLatin1String("gnome")) {
        service = std::make_unique<GnomeSessionManager>();
        name = QStringLiteral("org.gnome.SessionManager");
        path = QStringLiteral("/org/gnome/SessionManager");
    } else if (which == QLatin1String("portal")) {
        service = std::make_unique<PortalInhibit>();
        name = QStringLiteral("org.freedesktop.portal.Desktop");
        path = QStringLiteral("/org/freedesktop/portal/desktop");
    } else {
        service = std::make_unique<FreedesktopScreenSaver>();
        name = QStringLiteral("org.freedesktop.ScreenSaver");
        path = QStringLiteral("/org/freedesktop/ScreenSaver");
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object goes first and the name second: a client that waits for the name to appear then
    // finds the object already answering.
    if (!bus.registerObject(path, service.get(), QDBusConnection::ExportAllSlots) || !bus.registerService(name)) {
        std::fprintf(stderr, "screensaver_standin: %s\n", bus.lastError().message().toUtf8().constData());
        return 1;
    }
    return app.exec();
}

#include "screensaver_standin.moc"
