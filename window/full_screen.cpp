#include "full_screen.h"

#include "form1.h"

#include <QEvent>

namespace {

// How long the pointer rests over the display in full screen before it hides.
constexpr int kPointerRestMs = 2000;

} // namespace

FullScreen::FullScreen(Form1& form)
    : m_form(form), m_inhibit(QStringLiteral("Quorvane"), tr("Showing a moving picture in full screen"), form)
{
    // The display tells of double clicks and of the pointer's moves, the
    // window of its going into full screen and out of it.
    QWidget* display = form.Picture2.widget();
    display->setMouseTracking(true);
    display->installEventFilter(this);
    form.installEventFilter(this);
    m_pointerRest.setSingleShot(true);
    m_pointerRest.setInterval(kPointerRestMs);
    connect(&m_pointerRest, &QTimer::timeout, this, &FullScreen::hidePointer);
    connect(&form, &Form1::importingChanged, this, &FullScreen::updatePointer);
    connect(&form, &Form1::pausedChanged, this, &FullScreen::updateInhibit);
}

void FullScreen::set(bool on)
{
    // The window manager puts a full-screen window on the screen it is on,
    // and gives back the size and place it had when it leaves; a maximised
    // window comes back maximised.
    const Qt::WindowStates state = m_form.windowState();
    m_form.setWindowState(on ? state | Qt::WindowFullScreen : state & ~Qt::WindowFullScreen);
}

void FullScreen::toggle()
{
    set(!isOn());
}

bool FullScreen::isOn() const
{
    return m_form.isFullScreen();
}

bool FullScreen::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_form.Picture2.widget()) {
        switch (e->type()) {
        case QEvent::MouseButtonDblClick:
            toggle();
            return true;
        case QEvent::MouseMove:
            pointerMoved();
            break;
        default:
            break;
        }
    } else if (watched == &m_form) {
        switch (e->type()) {
        case QEvent::WindowStateChange:
            pointerMoved(); // into full screen or out of it, the pointer shows for now
            updateInhibit();
            break;
        case QEvent::Show:
            updateInhibit();
            break;
        case QEvent::Hide:
            // Closing the window ends the program: the release must be out
            // before it does. A hide of the window system's own (a
            // minimise) comes with its change of state.
            if (e->spontaneous())
                updateInhibit();
            else
                m_inhibit.releaseNow();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, e);
}

void FullScreen::pointerMoved()
{
    m_pointerResting = false;
    if (isOn())
        m_pointerRest.start();
    else
        m_pointerRest.stop();
    updatePointer();
}

void FullScreen::hidePointer()
{
    m_pointerResting = true;
    updatePointer();
}

void FullScreen::updatePointer()
{
    QWidget* display = m_form.Picture2.widget();
    if (m_pointerResting && isOn())
        display->setCursor(Qt::BlankCursor);
    else if (m_form.isImporting())
        display->setCursor(Qt::BusyCursor);
    else
        display->unsetCursor();
}

void FullScreen::updateInhibit()
{
    const bool running = m_form.isVisible() && !m_form.isMinimized() && !m_form.isPaused();
    m_inhibit.setWanted(isOn() && running);
}
