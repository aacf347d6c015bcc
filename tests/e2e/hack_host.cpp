// The screensaver's side of hack mode, played by the test: a plain Xlib window
// made here, the program started to draw into it as xscreensaver starts a
// hack, and what the X server then shows, read back with XGetImage.
//
//   hack_host PROGRAM MODE [PICTURE]
//
// MODE window-id: PROGRAM -window-id ID --motif 3; env: PROGRAM -root
// --motif 3 with XSCREENSAVER_WINDOW=ID; picture: PROGRAM -window-id ID
// PICTURE; chooser: PROGRAM -window-id ID --picture PICTURE, as the settings
// dialog's file chooser passes it; root: PROGRAM -root, drawn on the root
// window; options:
// PROGRAM -window-id ID with every option a hack takes (-fps, -delay,
// -install, -visual, -mono), the counter then in the host's bottom left corner.
// Prints one line per check, "ok: ..." or "FAIL: ...", and the figures;
// exits 0 when all pass, 1 otherwise. DISPLAY names the X server to use.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

int failures = 0;

void report(bool ok, const std::string& what, const std::string& seen = {})
{
    std::printf("%s: %s%s%s\n", ok ? "ok" : "FAIL", what.c_str(), seen.empty() ? "" : " -- ", seen.c_str());
    std::fflush(stdout);
    failures += !ok;
}

// Polls until done() or the time is up.
bool within(double seconds, const std::function<bool()>& done)
{
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

// The viewable windows under root, at any depth.
void viewable(Display* d, Window w, std::set<Window>& out)
{
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return;
    for (unsigned i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable) {
            out.insert(children[i]);
            viewable(d, children[i], out);
        }
    }
    if (children)
        XFree(children);
}

Window parentOf(Display* d, Window w)
{
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return 0;
    if (children)
        XFree(children);
    return parent;
}

// What the window shows: 0xRRGGBB a pixel, row by row.
struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned long> pixels;
    unsigned long at(int x, int y) const { return pixels[std::size_t(y) * width + x] & 0xFFFFFF; }
    int lit(int x0, int y0, int w, int h) const
    {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const unsigned long p = at(x, y);
                n += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 24;
            }
        return n;
    }
};

Shot shoot(Display* d, Window w)
{
    Shot shot;
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a))
        return shot;
    XImage* image = XGetImage(d, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!image)
        return shot;
    shot.width = a.width;
    shot.height = a.height;
    shot.pixels.resize(std::size_t(a.width) * a.height);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            shot.pixels[std::size_t(y) * a.width + x] = XGetPixel(image, x, y);
    XDestroyImage(image);
    return shot;
}

int differing(const Shot& a, const Shot& b)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        n += (a.pixels[i] & 0xFFFFFF) != (b.pixels[i] & 0xFFFFFF);
    return n;
}

pid_t spawn(const std::vector<std::string>& args, const std::string& env)
{
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XSCREENSAVER_WINDOW=", 20) != 0)
            environment.emplace_back(*e);
    if (!env.empty())
        environment.push_back(env);
    std::vector<char*> argv, envp;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return pid;
}

bool exited(pid_t pid, int& status)
{
    return waitpid(pid, &status, WNOHANG) == pid;
}

std::string hex(Window w)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", w);
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: hack_host PROGRAM window-id|env|picture|chooser|root|options [PICTURE]\n");
        return 2;
    }
    const std::string program = argv[1], mode = argv[2];
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "hack_host: cannot open the display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(d);
    std::set<Window> before;
    viewable(d, root, before);

    // The host, as a screensaver makes it: a plain black window, mapped.
    const int hostW = 320, hostH = 240;
    Window host = root;
    if (mode != "root") {
        XSetWindowAttributes attributes{};
        attributes.background_pixel = BlackPixel(d, DefaultScreen(d));
        attributes.override_redirect = True; // no frame from the window manager
        host = XCreateWindow(d, root, 10, 10, hostW, hostH, 0, CopyFromParent, InputOutput, CopyFromParent,
                             CWBackPixel | CWOverrideRedirect, &attributes);
        XMapWindow(d, host);
        XSync(d, False);
        before.insert(host);
    }

    std::vector<std::string> args{program};
    std::string env;
    if (mode == "window-id") {
        args.insert(args.end(), {"-window-id", hex(host), "--motif", "3"});
    } else if (mode == "picture" && argc > 3) {
        args.insert(args.end(), {"-window-id", hex(host), argv[3]});
    } else if (mode == "chooser" && argc > 3) {
        args.insert(args.end(), {"-window-id", hex(host), "--picture", argv[3]});
    } else if (mode == "options") {
        args.insert(args.end(), {"-window-id", hex(host), "-fps", "-delay", "20000", "-install", "-visual", "default",
                                 "-mono"});
    } else if (mode == "env") {
        args.insert(args.end(), {"-root", "--motif", "3"});
        env = "XSCREENSAVER_WINDOW=" + std::to_string(host);
    } else {
        args.push_back("-root");
    }
    const pid_t pid = spawn(args, env);
    int status = 0;
    report(pid > 0, "started " + program + " as the hack");
    if (pid <= 0)
        return 1;

    // The picture moves in the host.
    Shot first, second;
    const bool moving = within(20, [&] {
        first = shoot(d, host);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        second = shoot(d, host);
        return first.width > 0 && first.lit(0, 0, first.width, first.height) > 200 && differing(first, second) > 200;
    });
    report(moving, "the host's pixels animate",
           "lit " + std::to_string(second.lit(0, 0, second.width, second.height)) + ", changed " +
               std::to_string(differing(first, second)) + " of " + std::to_string(second.pixels.size()));

    if (mode == "options") {
        // The counter: white figures on a black box, flush with the host's
        // bottom left corner.
        int white = 0, black = 0;
        const bool counter = within(10, [&] {
            const Shot shot = shoot(d, host);
            white = black = 0;
            if (shot.width != hostW)
                return false;
            for (int y = hostH - 30; y < hostH; ++y)
                for (int x = 0; x < 100; ++x) {
                    const unsigned long p = shot.at(x, y);
                    white += p == 0xFFFFFF;
                    black += p == 0;
                }
            return white > 30 && black > 800;
        });
        report(counter, "the frame rate shows in the bottom left corner",
               "white " + std::to_string(white) + ", black " + std::to_string(black) + " of 3000");
    }

    // Nothing is mapped but the one window it draws in, inside the host, and
    // windows inside that one (the display's own, presented to; the
    // counter's box); not even a message box for a picture it could not use.
    if (mode == "picture" || mode == "chooser")
        std::this_thread::sleep_for(std::chrono::seconds(2));
    std::set<Window> after;
    viewable(d, root, after);
    std::vector<Window> added;
    for (Window w : after)
        if (!before.count(w))
            added.push_back(w);
    std::vector<Window> ofHost;
    for (Window w : added)
        if (parentOf(d, w) == host)
            ofHost.push_back(w);
    const auto inside = [&](Window w) {
        while (w && w != root && w != ofHost.front())
            w = parentOf(d, w);
        return w == ofHost.front();
    };
    const bool alone = ofHost.size() == 1 && std::all_of(added.begin(), added.end(), inside);
    report(alone, "the program maps one window, a child of the host, and nothing else but windows in it",
           std::to_string(added.size()) + " new viewable windows");
    std::printf("figure: windows mapped besides the host: %zu, inside it\n", added.size());

    if (mode != "root") {
        // It follows a resize of the host: the picture then fills the new
        // size, lit out to its far corner, centred on its new centre.
        const int newW = 480, newH = 360;
        XResizeWindow(d, host, newW, newH);
        XSync(d, False);
        Shot grown;
        const bool follows = within(20, [&] {
            grown = shoot(d, host);
            return grown.width == newW && grown.lit(newW - 60, newH - 60, 60, 60) > 200 &&
                   grown.lit(newW / 2 - 20, newH / 2 - 20, 40, 40) > 200;
        });
        report(follows, "after a resize of the host the picture fills its new size",
               "lit in the far corner: " + std::to_string(grown.width == newW ? grown.lit(newW - 60, newH - 60, 60, 60) : -1));
        XWindowAttributes a;
        const bool sized = !added.empty() && within(5, [&] {
            return XGetWindowAttributes(d, added[0], &a) && a.width == newW && a.height == newH;
        });
        report(sized, "its window has the host's new size", std::to_string(a.width) + "x" + std::to_string(a.height));

        // It ends once the host is gone.
        XDestroyWindow(d, host);
        XSync(d, False);
        const auto gone = Clock::now();
        const bool ended = within(3, [&] { return exited(pid, status); });
        const double seconds = std::chrono::duration<double>(Clock::now() - gone).count();
        std::printf("figure: ended %.3f s after the host's destruction\n", seconds);
        report(ended, "the program ends once the host is destroyed (within 3 s)",
               ended ? "after " + std::to_string(seconds) + " s" : "still running");
    } else {
        // The root window has no end: a SIGTERM ends the hack.
        kill(pid, SIGTERM);
        const bool ended = within(3, [&] { return exited(pid, status); });
        report(ended, "SIGTERM ends it (within 3 s)");
    }
    if (!exited(pid, status) && waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    XCloseDisplay(d);
    return failures ? 1 : 0;
}
