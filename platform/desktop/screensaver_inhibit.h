// Keeping the screensaver away, wherever the desktop listens:
//
//   the session bus     the desktop portal's org.freedesktop.portal.Inhibit
//                       (idle) where a portal runs; otherwise each of
//                       org.freedesktop.ScreenSaver, org.gnome.SessionManager
//                       (idle) and org.mate.ScreenSaver that has an owner
//   X11                 the X server's own screen saver and DPMS
//                       (XScreenSaverSuspend)
//   Wayland             the compositor's idle inhibit on the window's surface
//                       (zwp_idle_inhibit_manager_v1)
//
// Only a session bus that exists is used (session_bus.h). Where no one
// listens, nothing happens and nothing is said.
#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QDBusPendingCallWatcher;
class QWidget;

namespace platform {

class BusInhibit;
class WindowSystemInhibit;

class ScreenSaverInhibit final : public QObject {
    Q_OBJECT
public:
    // The name and the reason the services are told, as their users see
    // them; window is the one shown, whose surface Wayland's inhibit holds.
    ScreenSaverInhibit(QString application, QString reason, QWidget& window);
    // Lets go as releaseNow() does.
    ~ScreenSaverInhibit() override;

    void setWanted(bool wanted);
    // No longer wanted, and every inhibit held is given back, waiting briefly
    // for the services' answers, so that the releases are out before the
    // program ends.
    void releaseNow();

private:
    // The services on the bus to ask now: the portal alone where it has an
    // owner, else those of the others that have one.
    std::vector<BusInhibit*> listening();

    QString m_application;
    QString m_reason;
    QWidget& m_window;
    bool m_wanted = false;
    std::vector<std::unique_ptr<BusInhibit>> m_bus; // one an interface, in the table's order
    std::unique_ptr<WindowSystemInhibit> m_windowSystem;
};

// One interface on the session bus. The calls go out at once and their
// answers come later; the state moves
//
//   Released --want--> Asking --token--> Held --let go--> Released
//
// and a wish that changes while Asking is settled when the answer comes: a
// token that is no longer wanted is given back at once.
class BusInhibit final : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        Portal,     // Inhibit(window, flags, options) -> a request's path, ended by its Close
        Gnome,      // Inhibit(application, xid, reason, flags) -> cookie; Uninhibit(cookie)
        ScreenSaver // Inhibit(application, reason) -> cookie; UnInhibit(cookie)
    };
    struct Interface {
        Kind kind;
        const char* service;
        const char* path;
        const char* name; // the interface's
    };

    BusInhibit(const Interface& interface, QString application, QString reason);
    ~BusInhibit() override;

    const Interface& interface() const { return m_interface; }
    // Whether it asks, or holds.
    bool busy() const { return m_state != State::Released; }

    // window: the portal's identifier of the window ("x11:ID", or empty),
    // and its X11 id for GNOME's, or 0.
    void setWanted(bool wanted, const QString& window = {}, uint xid = 0);
    void releaseNow();

private:
    enum class State { Released, Asking, Held };
    enum class Wait { No, Briefly };

    void ask(const QString& window, uint xid);
    void answered();
    void takeAnswer(); // Asking -> Held with the token, or Released
    void release(Wait wait);

    Interface m_interface;
    QString m_application;
    QString m_reason;
    State m_state = State::Released;
    bool m_wanted = false;
    uint m_cookie = 0;
    QString m_request; // the portal's
    std::unique_ptr<QDBusPendingCallWatcher> m_asking; // while Asking
};

// What the window system itself offers: X11's screen saver suspended, or
// Wayland's idle inhibit on the window's surface.
class WindowSystemInhibit {
public:
    virtual ~WindowSystemInhibit() = default;
    virtual void setHeld(bool held) = 0;

    // The one for the platform the program runs on, or none.
    static std::unique_ptr<WindowSystemInhibit> forPlatform(QWidget& window);
};

} // namespace platform
