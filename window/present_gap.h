// The least time between two presents of the display, as -delay asks. The
// display presents at the window's update request; a request that comes
// sooner than that after the last present is held back, and asked for again
// once the time has gone. The ticks go on every 10 ms meanwhile, and their
// frames wait in the display's queue for the present that shows them.
//
// The display's own pacing (the screen's refresh, and a present at least
// every 100 ms however long the update request takes) stays as it is.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

class Form1;

class PresentGap final : public QObject {
    Q_OBJECT
public:
    PresentGap(Form1& form, std::chrono::microseconds least);
    ~PresentGap() override;

protected:
    // On the application, so that it sees the window's update request
    // before the display does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askAgain();

    Form1& m_form;
    qint64 m_leastNs;
    QElapsedTimer m_sinceLast; // since the display's last paint
    QTimer m_again;
};
