// Full screen: F11, a double click on the display and --fullscreen fill the
// whole of the screen the window is on, laid out as for any resize; leaving
// it (F11 again, a double click, Esc) brings back the size and place the
// window had. It owns the pointer over the display: hidden once it has
// rested for a while in full screen, shown again when it moves or the window
// leaves full screen, busy while a picture decodes.
//
// While the window is in full screen and its picture runs (not paused, not
// minimised) the screensaver is inhibited; leaving full screen, a pause, a
// minimise and the end let it be again.
#pragma once

#include "platform/desktop/screensaver_inhibit.h"

#include <QObject>
#include <QTimer>

class Form1;

class FullScreen : public QObject {
    Q_OBJECT
public:
    explicit FullScreen(Form1& form);

    void set(bool on);
    void toggle();
    bool isOn() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pointerMoved();
    void hidePointer();
    void updatePointer();
    void updateInhibit();

    Form1& m_form;
    QTimer m_pointerRest;
    bool m_pointerResting = false;
    platform::ScreenSaverInhibit m_inhibit;
};
