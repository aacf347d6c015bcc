// The real window, maximised, watched from outside its code: counts the
// timer's ticks and the display's paint events over a stretch of seconds and
// the CPU time the process spent, then prints them. Once shown, the display
// draws straight on the window's pixels, so its frames reach the screen
// without paint events; these count only the window system's repaints. The window runs unchanged;
// the counters hang on its public timer and on an event filter.
//
//   quorvane-tickrate [SECONDS]
#include "window/form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

class PaintCounter final : public QObject {
public:
    long paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (!(seconds > 0)) {
        std::fputs("usage: quorvane-tickrate [SECONDS]\n", stderr);
        return 2;
    }

    Form1 form;
    long ticks = 0;
    QObject::connect(&form.Timer1, &platform::Timer::timer, [&] { ++ticks; });
    PaintCounter counter;
    form.Picture2.widget()->installEventFilter(&counter);
    form.start();
    form.showMaximized();

    // One second to settle (mapping, maximising, the first relayouts), then
    // the measured stretch.
    long ticks0 = 0, paints0 = 0;
    double cpu0 = 0;
    QElapsedTimer wall;
    QTimer::singleShot(1000, [&] {
        ticks0 = ticks;
        paints0 = counter.paints;
        cpu0 = cpuSeconds();
        wall.start();
    });
    QTimer::singleShot(1000 + int(seconds * 1000), [&] {
        const double elapsed = wall.nsecsElapsed() * 1e-9;
        const double cpu = cpuSeconds() - cpu0;
        const QSize shown(platform::px(form.Picture2.width()), platform::px(form.Picture2.height()));
        std::printf("display %dx%d  ticks/s %.1f  paint events/s %.1f  cpu %.0f%% of one core\n", shown.width(),
                    shown.height(), (ticks - ticks0) / elapsed, (counter.paints - paints0) / elapsed,
                    100.0 * cpu / elapsed);
        app.quit();
    });
    return app.exec();
}
