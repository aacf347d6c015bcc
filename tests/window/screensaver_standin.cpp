// A stand-in for the desktop's screensaver service on the session bus: it
// owns org.freedesktop.ScreenSaver, answers Inhibit with a new cookie each
// time, and writes every call it gets on a line of its own:
//
//   Inhibit <cookie> <application> | <reason>
//   UnInhibit <cookie>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QObject>

#include <cstdio>

class ScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public slots:
    uint Inhibit(const QString& application, const QString& reason)
    {
        const uint cookie = ++m_last;
        say(QStringLiteral("Inhibit %1 %2 | %3").arg(cookie).arg(application, reason));
        return cookie;
    }
    void UnInhibit(uint cookie) { say(QStringLiteral("UnInhibit %1").arg(cookie)); }

private:
    static void say(const QString& line)
    {
        std::printf("%s\n", line.toUtf8().constData());
        std::fflush(stdout);
    }

    uint m_last = 0;
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    ScreenSaver service;
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &service, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"))) {
        std::fprintf(stderr, "screensaver_standin: %s\n", bus.lastError().message().toUtf8().constData());
        return 1;
    }
    return app.exec();
}

#include "screensaver_standin.moc"
