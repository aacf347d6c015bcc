// Watches the X server's own screen saver through the screen saver extension
// (XScreenSaverQueryInfo), as the test sets it with `xset s`.
//
//   saver_watch SECONDS
//
// Polls every 50 ms for up to SECONDS. Prints "on after S s" and exits 0 as
// soon as the screen saver is on; prints "off for S s" and exits 1 when it
// stayed off all that time; exits 2 where there is no display or no
// extension. DISPLAY names the X server.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char* argv[])
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
    Display* d = XOpenDisplay(nullptr);
    int event = 0, error = 0;
    if (!d || !XScreenSaverQueryExtension(d, &event, &error)) {
        std::fprintf(stderr, "saver_watch: no display, or no screen saver extension\n");
        return 2;
    }
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        XScreenSaverQueryInfo(d, DefaultRootWindow(d), info);
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (info->state == ScreenSaverOn) {
            std::printf("on after %.2f s\n", elapsed);
            return 0;
        }
        if (elapsed >= seconds) {
            std::printf("off for %.2f s\n", elapsed);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}
