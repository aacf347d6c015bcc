// SIGTERM, SIGINT and SIGHUP end the event loop as closing the window does,
// so that everything the program holds is given back on the way out (the
// screensaver's inhibit first of all). The handler only writes the signal's
// number into a pipe; the event loop reads it and ends. One at a time, made
// after the application object.
#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace platform {

class EndSignals final : public QObject {
    Q_OBJECT
public:
    EndSignals();
    ~EndSignals() override;

    // The signal that came, 0 while none has.
    int received() const { return m_received; }

signals:
    // Sent once, on the first of them.
    void arrived(int signal);

private:
    void read();

    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    int m_received = 0;
};

} // namespace platform
