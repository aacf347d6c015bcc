// A window that takes pastes and drops as the program's does, through
// platform::OfferFetch, and says on its standard output what each one gave,
// for the end-to-end tests of hostile owners on Wayland:
//
//   offer-probe
//
// Ctrl+V pastes; a drop is taken as a copy. Each outcome is one line,
// tab-separated, followed by the window's peak resident memory:
//
//   refused <reason> | data <type> <bytes> | file <path>
//   vmhwm <kB>
//   gap <ms>
//
// where gap is the longest its 10 ms timer went without firing since the
// line before: how long the GUI thread stood, whatever the compositor did.
// and "active" (with its vmhwm line) each time the window gets the keyboard.
//
// The whole window is green and its shade changes at every 10 ms tick, so a
// test finds it on a screenshot (red and blue 0, green 128 or more), and
// watching it shows how long the GUI thread stood still.
#include "platform/desktop/offer_fetch.h"
#include "platform/desktop/qt_data_device.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;
// Of the window's timer: the longest it went without firing since the last
// line, and when it last fired.
Clock::duration longestGap{};
Clock::time_point lastTick;

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& entry : status.readAll().split('\n')) {
            if (entry.startsWith("VmHWM:"))
                std::printf("vmhwm\t%s\n", entry.mid(6).trimmed().split(' ').value(0).constData());
        }
    }
    // A stand that ends in this line has not seen its next tick yet.
    if (lastTick != Clock::time_point{})
        longestGap = std::max(longestGap, Clock::now() - lastTick);
    std::printf("gap\t%lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(longestGap).count()));
    longestGap = {};
    std::fflush(stdout);
}

void report(const platform::PictureOffer& offer)
{
    switch (offer.kind) {
    case platform::OfferKind::Refused:
        return say(QStringLiteral("refused\t%1").arg(offer.reason));
    case platform::OfferKind::Data:
        return say(QStringLiteral("data\t%1\t%2").arg(offer.type).arg(offer.bytes.size()));
    case platform::OfferKind::File:
        return say(QStringLiteral("file\t%1").arg(offer.path));
    }
}

class Probe : public QWidget {
public:
    Probe()
    {
        setWindowTitle(QStringLiteral("offer-probe"));
        setAcceptDrops(true);
        resize(320, 240);
        connect(&m_pasted, &platform::OfferFetch::fetched, this, report);
        connect(&m_dropped, &platform::OfferFetch::dropped, this, report);
        connect(&m_tick, &QTimer::timeout, this, [this] {
            const Clock::time_point now = Clock::now();
            if (lastTick != Clock::time_point{})
                longestGap = std::max(longestGap, now - lastTick);
            lastTick = now;
            ++m_ticks;
            update();
        });
        m_tick.start(10);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), QColor(0, 128 + int(m_ticks % 128), 0));
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate)
            say(QStringLiteral("active"));
        return QWidget::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->matches(QKeySequence::Paste))
            m_pasted.fetchClipboard();
    }
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        if (e->possibleActions() & Qt::CopyAction) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        }
    }
    void dropEvent(QDropEvent* e) override
    {
        const platform::PictureOffer offer = m_dropped.takeDrop(*e->mimeData(), e->source() != nullptr);
        e->setDropAction(Qt::CopyAction);
        e->setAccepted(offer.kind != platform::OfferKind::Refused);
        report(offer);
    }

private:
    platform::OfferFetch m_pasted;
    platform::OfferFetch m_dropped;
    QTimer m_tick;
    unsigned m_ticks = 0;
};

} // namespace

int main(int argc, char** argv)
{
    // As the program starts: Qt's data device off where Qt lets it be.
    platform::switchQtsDataDeviceOff();
    QApplication app(argc, argv);
    Probe probe;
    probe.show();
    return app.exec();
}
