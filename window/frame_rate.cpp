#include "frame_rate.h"

#include "form1.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>

namespace {

constexpr int kCountMs = 1000;
constexpr int kMarginPx = 4;

QString figures(double presents, double ticks)
{
    return FrameRate::tr("Frames: %1/s\nTicks: %2/s").arg(presents, 5, 'f', 1).arg(ticks, 5, 'f', 1);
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
    // On X11 a window of its own, over the display's (which Qt's paints of
    // the window do not reach under): a native child of the top-level
    // window, made above the display's, which keeps below its siblings.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        m_box->setAttribute(Qt::WA_DontCreateNativeAncestors);
        m_box->setAttribute(Qt::WA_NativeWindow);
    }
    m_box->setMargin(kMarginPx);
    // Sized once for the widest figures it shows.
    m_box->setText(figures(9999.9, 9999.9));
    m_box->setFixedSize(m_box->sizeHint());
    m_box->setText(figures(0, 0));
    m_box->show();
    place();

    form.Picture2.widget()->installEventFilter(this);
    m_presents = form.Picture2.presents();
    m_ticks = form.Timer1.ticks();
    m_second.setInterval(kCountMs);
    connect(&m_second, &QTimer::timeout, this, &FrameRate::count);
    m_second.start();
    m_counting.start();
}

bool FrameRate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form.Picture2.widget() && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

void FrameRate::count()
{
    const double seconds = m_counting.restart() / 1000.0;
    if (seconds <= 0)
        return;
    const std::uint64_t presents = m_form.Picture2.presents();
    const std::uint64_t ticks = m_form.Timer1.ticks();
    m_presentsPerSecond = double(presents - m_presents) / seconds;
    m_ticksPerSecond = double(ticks - m_ticks) / seconds;
    m_presents = presents;
    m_ticks = ticks;
    m_box->setText(figures(m_presentsPerSecond, m_ticksPerSecond));
    // Painted now, not at the window's next update request: the display's
    // presents take that request for themselves, and a repaint left waiting
    // for it is drawn over by the frames.
    m_box->repaint();
}

void FrameRate::place()
{
    const QWidget* display = m_form.Picture2.widget();
    m_box->move(0, display->height() - m_box->height());
}
