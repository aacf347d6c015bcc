// Keeping the screensaver away: the desktop's org.freedesktop.ScreenSaver
// service on the session bus is asked to inhibit it while the program wants
// that, and to let it be again after. Without a session bus, or with no such
// service on it, nothing happens and nothing is said.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QDBusPendingCallWatcher;

namespace platform {

class ScreenSaverInhibit final : public QObject {
    Q_OBJECT
public:
    // The name and the reason the service is told, as its users see them.
    ScreenSaverInhibit(QString application, QString reason);
    // Lets go as releaseNow() does.
    ~ScreenSaverInhibit() override;

    // The calls go out at once and their answers come later; the state moves
    //
    //   Released --want--> Asking --cookie--> Held --let go--> Released
    //
    // and a wish that changes while Asking is settled when the answer comes:
    // a cookie that is no longer wanted is given back at once.
    void setWanted(bool wanted);
    // No longer wanted, and an inhibit held is given back waiting briefly for
    // the service's answer, so that the release is out before the program
    // ends. An answer still to come is waited for first, briefly too.
    void releaseNow();

private:
    enum class State { Released, Asking, Held };

    void ask();
    void answered();
    void takeAnswer(); // Asking -> Held with the cookie, or Released
    enum class Wait { No, Briefly };
    void release(Wait wait);

    QString m_application;
    QString m_reason;
    State m_state = State::Released;
    bool m_wanted = false;
    uint m_cookie = 0;
    std::unique_ptr<QDBusPendingCallWatcher> m_asking; // while Asking
};

} // namespace platform
