// Hack mode, the program as a screensaver: Form1's display alone, drawn into
// a window another program owns (the screensaver's, or the root window) and
// filling it. No buttons, no dialogs, no message boxes, no keys: a picture
// that cannot be used is only told through importFailed. The display follows
// the host's size, each change a relayout as for any resize, and the program
// ends once the host is gone.
//
//   +-------------- host --------------+
//   | Picture2: the host's size        |
//   |                                  |
//   +----------------------------------+
//     (the buttons, hidden, stand 2 px below the host's bottom edge)
#pragma once

#include "form1.h"

#include <QTimer>

class HackForm final : public Form1 {
    Q_OBJECT
public:
    HackForm(WId host, FormServices services = {});

    // Into the host, at its size, the timer ticking; false when the host is
    // not there.
    bool start();

    void warn(const QString& name, const QString& text, const QString& reason) override;

signals:
    // The host went away: the window with it.
    void hostGone();

protected:
    // The relayout's display ends 705 twips (47 px) above the outer bottom
    // edge and is as wide as the outer size: an outer size that much taller
    // than the host lets the display fill the host exactly.
    QSize outerSize() const override;

private:
    void followHost();
    QSize logical(QSize pixels) const;

    WId m_host;
    QTimer m_poll;
};
