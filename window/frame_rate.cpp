#include "frame_rate.h"

#include "form1.h"

#include <QEvent>
#include <QFontDatabase>
#include <QLabel>

namespace {

constexpr int kCountMs = 1000;
constexpr int kMarginPx = 4;

QString figures(double presents, double ticks)
{
    return FrameRate::tr("Presents: %1/s\nTicks: %2/s").arg(presents, 5, 'f', 1).arg(ticks, 5, 'f', 1);
}

} // namespace

FrameRate::FrameRate(Form1& form) : m_form(form), m_box(new QLabel(form.Picture2.widget()))
{
    m_box->setObjectName(QStringLiteral("frameRate"));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(true);
    m_box->setFont(font);
    QPalette palette = m_box->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    m_box->setPalette(palette);
    m_box->setAutoFillBackground(true);
    m_box->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_box->setMargin(kMarginPx);
    // Sized once for the widest figures it shows.
    m_box->setText(figures(9999.9, 9999.9));
    m_box->setFixedSize(m_box->sizeHint());
    m_box->setText(figures(0, 0));
    m_box->show();
    place();

    form.Picture2.widget()->installEventFilter(this);
    connect(&form.Timer1, &platform::Timer::timer, this, [this] { ++m_ticks; });
    m_second.setInterval(kCountMs);
    connect(&m_second, &QTimer::timeout, this, &FrameRate::count);
    m_second.start();
    m_counting.start();
}

bool FrameRate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form.Picture2.widget()) {
        // Each present is one paint of the display.
        if (event->type() == QEvent::Paint)
            ++m_presents;
        else if (event->type() == QEvent::Resize)
            place();
    }
    return QObject::eventFilter(watched, event);
}

void FrameRate::count()
{
    const double seconds = m_counting.restart() / 1000.0;
    if (seconds <= 0)
        return;
    m_presentsPerSecond = m_presents / seconds;
    m_ticksPerSecond = m_ticks / seconds;
    m_presents = 0;
    m_ticks = 0;
    m_box->setText(figures(m_presentsPerSecond, m_ticksPerSecond));
}

void FrameRate::place()
{
    const QWidget* display = m_form.Picture2.widget();
    m_box->move(0, display->height() - m_box->height());
}
