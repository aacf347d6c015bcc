// The real window, maximised, watched from outside its code: counts the
// drift's steps (the ticks that ran, however the timer's fires fell) and the
// display's presents over a stretch of seconds, the CPU time the process
// spent and its anonymous resident memory, then prints them with the
// display's way (its back-end's row) and, on its own Wayland surface, the
// intervals between the presents the compositor reports (wp_presentation)
// beside those between its frame callbacks. The window runs unchanged; the
// steps are counted by the clock it is given, which each step reads once,
// the presents by the display's watch.
//
//   quorvane-tickrate [--fullscreen | --covered | --hack] [SECONDS]
//   quorvane-tickrate --pace [SECONDS]
//   quorvane-tickrate --record [--fullscreen] [SECONDS]
//
// --fullscreen measures the window in full screen instead; --covered in
// full screen under a window over the whole screen that bypasses the window
// manager (X11's override-redirect), as a screensaver's; --hack the
// screensaver's hack, drawing into a plain host window the size of the
// screen, as xscreensaver gives one.
//
// --record records the window as Ctrl+R does, from half a second before the
// measured stretch to its end, into the videos folder (XDG_VIDEOS_DIR), and
// names the clip; the CPU of the window's own thread is given beside the
// process's, whose other threads are mostly the encoder's.
//
// With --pace it shows instead a plain window that asks for its next update
// as soon as it has one, and prints how many come a second: the pace the
// window system sets, which presents cannot exceed.
#include "window/form1.h"
#include "window/hack.h"
#include "window/recording.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double cpuSeconds(int who = RUSAGE_SELF)
{
    rusage u{};
    getrusage(who, &u);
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

// Counts the display's presents and, while measuring, notes when each came
// and how many drift steps it carries (the steps counted between the
// present before it and this one), and when its frame callbacks and the
// compositor's reports of its presents came.
class PresentCounter {
public:
    explicit PresentCounter(const CountingClock& steps) : m_steps(steps) {}
    long presents = 0;
    bool measuring = false;
    std::vector<std::int64_t> times; // nanoseconds of the steady clock
    std::vector<long> ticksPerPresent;
    std::vector<std::int64_t> frameCallbacks;
    std::vector<std::int64_t> shown; // as the compositor reports them

    platform::Display::PresentWatch watch()
    {
        platform::Display::PresentWatch w;
        w.presented = [this] {
            ++presents;
            if (measuring) {
                times.push_back(now());
                ticksPerPresent.push_back(m_steps.readings - m_lastReadings);
            }
            m_lastReadings = m_steps.readings;
        };
        w.frameDue = [this] {
            if (measuring)
                frameCallbacks.push_back(now());
        };
        w.shown = [this](std::int64_t at) {
            if (measuring)
                shown.push_back(at);
        };
        return w;
    }

private:
    static std::int64_t now()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    const CountingClock& m_steps;
    long m_lastReadings = 0;
};

// The mean and spread of the intervals between times, as "N a second, sd"
// (none where fewer than two).
std::string intervals(const std::vector<std::int64_t>& times)
{
    if (times.size() < 2)
        return "none";
    const double span = double(times.back() - times.front()) * 1e-9;
    const double mean = span / double(times.size() - 1);
    double variance = 0;
    for (std::size_t i = 1; i < times.size(); ++i) {
        const double g = double(times[i] - times[i - 1]) * 1e-9 - mean;
        variance += g * g;
    }
    char line[96];
    std::snprintf(line, sizeof line, "%.1f a second, mean %.2f ms, sd %.2f ms", 1 / mean, mean * 1e3,
                  std::sqrt(variance / double(times.size() - 1)) * 1e3);
    return line;
}

// The spread of the presents' intervals and the ticks they carry, as one
// line's end.
std::string presentFigures(const PresentCounter& counter)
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

// A line of /proc/self/status in MB: RssAnon (anonymous resident memory)
// or VmRSS (all that is resident, the display's buffers included).
double rssMegabytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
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
    const bool record = argc > 1 && std::strcmp(argv[1], "--record") == 0;
    if (record) {
        --argc;
        ++argv;
    }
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
    PresentCounter counter(steps);
    form.Picture2.setPresentWatch(counter.watch());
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
    std::unique_ptr<Recording> recording;
    if (record)
        QTimer::singleShot(500, [&] {
            recording = std::make_unique<Recording>(form);
            recording->toggle();
        });
    long ticks0 = 0, presents0 = 0;
    double cpu0 = 0, thread0 = 0;
    QElapsedTimer wall;
    QTimer::singleShot(1000, [&] {
        ticks0 = steps.readings;
        presents0 = counter.presents;
        counter.measuring = true;
        cpu0 = cpuSeconds();
        thread0 = cpuSeconds(RUSAGE_THREAD);
        wall.start();
    });
    QTimer::singleShot(1000 + int(seconds * 1000), [&] {
        const double elapsed = wall.nsecsElapsed() * 1e-9;
        const double cpu = cpuSeconds() - cpu0;
        const double thread = cpuSeconds(RUSAGE_THREAD) - thread0;
        const QSize shown(platform::px(form.Picture2.width()), platform::px(form.Picture2.height()));
        counter.measuring = false;
        const platform::BackendRow* row = form.Picture2.backend();
        std::printf("%s%s: display %dx%d  ticks/s %.1f  presents/s %.1f  cpu %.1f%% of one core (its window's "
                    "thread %.1f%%)  RssAnon %.1f MB  Rss %.1f MB  (way %s%s)\n"
                    "    %s\n",
                    hack ? "hack" : covered ? "covered" : fullScreen ? "full screen" : "maximised",
                    record ? ", recording" : "", shown.width(), shown.height(),
                    (steps.readings - ticks0) / elapsed, (counter.presents - presents0) / elapsed, 100.0 * cpu / elapsed,
                    100.0 * thread / elapsed, rssMegabytes("RssAnon:"), rssMegabytes("VmRSS:"),
                    row ? std::string(row->name).c_str() : "none",
                    form.Picture2.drawsOnWindow() ? ", on the window's pixels" : "",
                    presentFigures(counter).c_str());
        if (!counter.frameCallbacks.empty() || !counter.shown.empty())
            std::printf("    presented (%s): %s;  %s: %s\n",
                        row && row->way == platform::DisplayWay::X11Present ? "PresentCompleteNotify" : "wp_presentation",
                        intervals(counter.shown).c_str(),
                        row && row->way == platform::DisplayWay::X11Present ? "presents asked for" : "frame callbacks",
                        intervals(counter.frameCallbacks).c_str());
        std::fflush(stdout);
        recording.reset(); // the clip put in place, and named on stderr
        app.exit(0); // quit() would wait for the hack's host to close, which it never does
    });
    return app.exec();
}
