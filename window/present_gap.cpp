/*
 * Holds back the window's update requests that come too soon after the display's last paint, and
 * has a timer ask again once the least gap has passed.
 */
#include "present_gap.h"

#include "form1.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

PresentGap::PresentGap(Form1& form, std::chrono::microseconds least)
    : m_form(form), m_leastNs(std::chrono::nanoseconds(least).count())
{
    m_again.setSingleShot(true);
    m_again.setTimerType(Qt::PreciseTimer);
    connect(&m_again, &QTimer::timeout, this, &PresentGap::askAgain);
    QCoreApplication::instance()->installEventFilter(this);
}

PresentGap::~PresentGap()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool PresentGap::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == m_form.Picture2.widget()) {
        // Until the first paint starts this clock it is not valid, and no request is held.
        m_sinceLast.restart();
    } else if (event->type() == QEvent::UpdateRequest && watched == m_form.windowHandle() &&
               m_sinceLast.isValid()) {
        const qint64 left = m_leastNs - m_sinceLast.nsecsElapsed();
        if (left > 0) {
            // Requests held meanwhile share one wait, rounded up: 1,500,000 ns left gives 2 ms, as
            // 1 ms would end too early.
            if (!m_again.isActive())
                m_again.start(int((left + 999'999) / 1'000'000));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void PresentGap::askAgain()
{
    if (QWindow* window = m_form.windowHandle())
        window->requestUpdate();
}
