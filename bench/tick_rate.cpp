// The real window, maximised, watched from outside its code: counts the
// drift's steps (the ticks that ran, however the timer's fires fell) and the
// display's presents (its paint events; for a window of its own on X11 the
// presents the server completed) over a stretch of seconds, the CPU time the
// process spent and its anonymous resident memory, then prints them with the
// way the display used (its back-end's row). The window runs unchanged; the steps are counted by the clock it is
// given, which each step reads once, the presents by an event filter.
//
//   quorvane-tickrate [--fullscreen | --covered | --hack] [SECONDS]
//   quorvane-tickrate --pace [SECONDS]
//
// --fullscreen measures the window in full screen instead; --covered in
// full screen under a window over the whole screen that bypasses the window
// manager (X11's override-redirect), as a screensaver's; --hack the
// screensaver's hack, drawing into a plain host window the size of the
// screen, as xscreensaver gives one.
//
// With --pace it shows instead a plain window that asks for its next update
// as soon as it has one, and prints how many come a second: the pace the
// window system sets, which presents cannot exceed.
#include "window/form1.h"
#include "window/hack.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QTimer>

#include <xcb/present.h>
#include <xcb/xcb.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// The system clock, counting its readings: one a drift step.
class CountingClock final : public platform::Clock {
public:
    long readings = 0;
    float secondsSinceMidnight() override
    {
        ++readings;
        return m_clock.secondsSinceMidnight();
    }

private:
    platform::SystemClock m_clock;
};

// The display's presents, and while measuring when each came and how many
// drift steps it carries: the steps counted between the present before it
// and this one.
class PresentLog {
public:
    explicit PresentLog(const CountingClock& steps) : m_steps(steps) {}
    long presents = 0;
    bool measuring = false;
    std::vector<std::int64_t> times; // nanoseconds
    std::vector<long> ticksPerPresent;

    void note(std::int64_t at)
    {
        ++presents;
        if (measuring) {
            times.push_back(at);
            ticksPerPresent.push_back(m_steps.readings - m_lastReadings);
        }
        m_lastReadings = m_steps.readings;
    }

private:
    const CountingClock& m_steps;
    long m_lastReadings = 0;
};

// A display shown through Qt's paint: its presents are its paint events.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(PresentLog& log) : m_log(log) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            m_log.note(m_clock.nsecsElapsed());
        return false;
    }

private:
    PresentLog& m_log;
    QElapsedTimer m_clock{[] { QElapsedTimer t; t.start(); return t; }()};
};

// A display with a window of its own on X11: its presents are those the X
// server says reached the screen (the Present extension's CompleteNotify of
// a pixmap, heard on Qt's connection), timed by the server's clock.
class CompleteCounter final : public QAbstractNativeEventFilter {
public:
    explicit CompleteCounter(PresentLog& log) : m_log(log)
    {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        const xcb_query_extension_reply_t* present =
            x11 ? xcb_get_extension_data(x11->connection(), &xcb_present_id) : nullptr;
        m_opcode = present && present->present ? present->major_opcode : 0;
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        const auto* e = static_cast<const xcb_ge_generic_event_t*>(message);
        if (!m_opcode || type != "xcb_generic_event_t" || (e->response_type & 0x7F) != XCB_GE_GENERIC ||
            e->extension != m_opcode || e->event_type != XCB_PRESENT_EVENT_COMPLETE_NOTIFY)
            return false;
        const auto* complete = static_cast<const xcb_present_complete_notify_event_t*>(message);
        if (complete->kind == XCB_PRESENT_COMPLETE_KIND_PIXMAP && complete->mode != XCB_PRESENT_COMPLETE_MODE_SKIP)
            m_log.note(std::int64_t(complete->ust) * 1000);
        return false;
    }

private:
    PresentLog& m_log;
    std::uint8_t m_opcode = 0;
};

// The way the display shows its frames: the back-end's row, in its words.
std::string wayOf(const platform::PictureBox& display)
{
    const platform::BackendRow* row = display.backend();
    if (!row || row->shown == platform::Shown::QtPaint)
        return display.drawsOnWindow() ? "window: drawn on the window" : "picture: drawn on its own picture";
    return std::string(row->name) + ": " + std::string(row->does);
}

// The spread of the presents' intervals and the ticks they carry, as one
// line's end.
std::string presentFigures(const PresentLog& counter)
{
    std::vector<double> gaps;
    for (std::size_t i = 1; i < counter.times.size(); ++i)
        gaps.push_back(double(counter.times[i] - counter.times[i - 1]) * 1e-6);
    double mean = 0, longest = 0, over25 = 0;
    for (double g : gaps) {
        mean += g;
        longest = std::max(longest, g);
        over25 += g > 25;
    }
    const double n = double(std::max<std::size_t>(gaps.size(), 1));
    mean /= n;
    double variance = 0;
    for (double g : gaps)
        variance += (g - mean) * (g - mean);
    const double sd = std::sqrt(variance / n);
    // The first paint measured carries what came since the settling ended.
    long counts[4] = {0, 0, 0, 0};
    for (std::size_t i = 1; i < counter.ticksPerPresent.size(); ++i)
        ++counts[std::min<long>(counter.ticksPerPresent[i], 3)];
    const double presents = double(std::max<std::size_t>(counter.ticksPerPresent.size() - 1, 1));
    char line[256];
    std::snprintf(line, sizeof line,
                  "intervals sd %.2f ms, longest %.1f ms, %.1f%% over 25 ms  ticks a present 0:%.1f%% 1:%.1f%% "
                  "2:%.1f%% 3+:%.1f%%",
                  sd, longest, 100.0 * over25 / n, 100.0 * counts[0] / presents, 100.0 * counts[1] / presents,
                  100.0 * counts[2] / presents, 100.0 * counts[3] / presents);
    return line;
}

// Anonymous resident memory in MB, from /proc/self/status.
double rssAnonMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// A window that paints a changing colour and asks for its next paint at
// each one.
class PaceWindow final : public QRasterWindow {
public:
    long updates = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(QRect(QPoint(), size()), QColor::fromHsv(int(updates % 360), 200, 200));
        ++updates;
        update(); // the next update request, at the window system's pace
    }
};

int pace(QApplication& app, double seconds)
{
    PaceWindow window;
    window.resize(640, 480);
    window.show();
    long updates0 = 0;
    QElapsedTimer wall;
    QTimer::singleShot(1000, [&] {
        updates0 = window.updates;
        wall.start();
    });
    QTimer::singleShot(1000 + int(seconds * 1000), [&] {
        std::printf("window system's pace: %.1f updates/s\n", (window.updates - updates0) / (wall.nsecsElapsed() * 1e-9));
        app.quit();
    });
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const auto option = [&](const char* name) { return argc > 1 && std::strcmp(argv[1], name) == 0; };
    const bool paceOnly = option("--pace"), covered = option("--covered"),
               fullScreen = option("--fullscreen") || covered, hack = option("--hack");
    const int secondsArg = paceOnly || fullScreen || hack ? 2 : 1;
    const double seconds = argc > secondsArg ? std::atof(argv[secondsArg]) : 10.0;
    if (!(seconds > 0)) {
        std::fputs("usage: quorvane-tickrate [--pace | --fullscreen | --covered | --hack] [SECONDS]\n", stderr);
        return 2;
    }
    if (paceOnly)
        return pace(app, seconds);

    // The host of the hack: a bare window over the whole screen, nothing
    // drawn in it but what the hack draws.
    QWindow host;
    std::unique_ptr<Form1> window;
    FormServices services;
    auto counting = std::make_unique<CountingClock>();
    const CountingClock& steps = *counting;
    services.clock = std::move(counting);
    if (hack) {
        host.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
        host.setGeometry(QGuiApplication::primaryScreen()->geometry());
        host.show();
        window = std::make_unique<HackForm>(host.winId(), std::move(services));
    } else {
        window = std::make_unique<Form1>(std::move(services));
    }
    Form1& form = *window;
    PresentLog counter(steps), completes(steps);
    PaintCounter paints(counter);
    form.Picture2.widget()->installEventFilter(&paints);
    CompleteCounter completeCounter(completes);
    app.installNativeEventFilter(&completeCounter);
    if (hack) {
        static_cast<HackForm&>(form).start();
    } else {
        form.start();
        if (fullScreen)
            form.showFullScreen();
        else
            form.showMaximized();
    }

    // The cover comes up once the window is in full screen.
    QWindow cover;
    if (covered) {
        cover.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
        cover.setGeometry(QGuiApplication::primaryScreen()->geometry());
        QTimer::singleShot(500, [&] { cover.show(); });
    }

    // One second to settle (mapping, maximising, the first relayouts), then
    // the measured stretch.
    long ticks0 = 0, paints0 = 0, completes0 = 0;
    double cpu0 = 0;
    QElapsedTimer wall;
    QTimer::singleShot(1000, [&] {
        ticks0 = steps.readings;
        paints0 = counter.presents;
        completes0 = completes.presents;
        counter.measuring = completes.measuring = true;
        cpu0 = cpuSeconds();
        wall.start();
    });
    QTimer::singleShot(1000 + int(seconds * 1000), [&] {
        const double elapsed = wall.nsecsElapsed() * 1e-9;
        const double cpu = cpuSeconds() - cpu0;
        const QSize shown(platform::px(form.Picture2.width()), platform::px(form.Picture2.height()));
        counter.measuring = completes.measuring = false;
        // A window of its own presents without paints; those the server
        // completed are its presents then.
        const bool ownSurface = form.Picture2.backend() && form.Picture2.backend()->shown == platform::Shown::OwnSurface;
        const PresentLog& log = ownSurface ? completes : counter;
        const long presents = ownSurface ? completes.presents - completes0 : counter.presents - paints0;
        std::printf("%s: display %dx%d  ticks/s %.1f  presents/s %.1f  cpu %.1f%% of one core  RssAnon %.1f MB  (%s)\n"
                    "    %s\n",
                    hack ? "hack" : covered ? "covered" : fullScreen ? "full screen" : "maximised", shown.width(), shown.height(),
                    (steps.readings - ticks0) / elapsed, presents / elapsed, 100.0 * cpu / elapsed,
                    rssAnonMegabytes(), wayOf(form.Picture2).c_str(), presentFigures(log).c_str());
        std::fflush(stdout);
        app.exit(0); // quit() would wait for the hack's host to close, which it never does
    });
    return app.exec();
}
