#include "hack.h"

#include "platform/desktop/foreign_window.h"

#include <cmath>

namespace {

// How often the host's size is read, in milliseconds: Qt reports no change
// of a window it does not own. It also bounds how long the program outlives
// the host.
constexpr int kHostPollMs = 100;

// The relayout's margin below the display, in pixels (705 twips).
constexpr int kDisplayBottomFromBottomPx = 705 / platform::kTwipsPerPixel;

} // namespace

QSize HackForm::logical(QSize pixels) const
{
    // The host's size is in the screen's pixels, the window's in logical
    // ones: on a scaled screen the window covers the host to its last pixel.
    const qreal scale = devicePixelRatioF();
    return QSize(int(std::ceil(pixels.width() / scale)), int(std::ceil(pixels.height() / scale)));
}

HackForm::HackForm(WId host, FormServices services) : Form1(std::move(services)), m_host(host)
{
    for (auto& button : Option1)
        button->widget()->hide();
    m_poll.setInterval(kHostPollMs);
    connect(&m_poll, &QTimer::timeout, this, &HackForm::followHost);
}

bool HackForm::start()
{
    const std::optional<QSize> size = platform::foreignWindowSize(m_host);
    if (!size)
        return false;
    Form_Load();
    platform::embedInForeignWindow(*this, m_host);
    resize(logical(*size));
    show();
    m_poll.start();
    return true;
}

void HackForm::warn(const QString&, const QString&, const QString&)
{
}

QSize HackForm::outerSize() const
{
    return size() + QSize(0, kDisplayBottomFromBottomPx);
}

void HackForm::followHost()
{
    const std::optional<QSize> size = platform::foreignWindowSize(m_host);
    if (!size) {
        m_poll.stop();
        emit hostGone();
        return;
    }
    // A resize brings the relayout.
    if (logical(*size) != this->size())
        resize(logical(*size));
}
