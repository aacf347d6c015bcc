// Watches a rectangle of a window for a while and says how long its pixels
// stood still at the longest: a window whose GUI thread is stopped draws
// nothing, so its longest still is how long it stood.
//
//   display-watch WINDOW X Y WIDTH HEIGHT SECONDS
//
// prints "longest still MS ms over N changes". The rectangle is read every
// few milliseconds with GetImage.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: display-watch WINDOW X Y WIDTH HEIGHT SECONDS\n");
        return 2;
    }
    const auto window = xcb_window_t(std::strtoul(argv[1], nullptr, 0));
    const auto x = int16_t(std::atoi(argv[2]));
    const auto y = int16_t(std::atoi(argv[3]));
    const auto w = uint16_t(std::atoi(argv[4]));
    const auto h = uint16_t(std::atoi(argv[5]));
    const double seconds = std::atof(argv[6]);

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "display-watch: cannot connect to the X server\n");
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(seconds));
    std::vector<uint8_t> last;
    Clock::time_point changed = Clock::now();
    Clock::duration longest{};
    long changes = 0;
    while (Clock::now() < end) {
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x, y, w, h, ~0u), nullptr);
        if (!image) {
            std::fprintf(stderr, "display-watch: the window cannot be read\n");
            return 1;
        }
        const uint8_t* data = xcb_get_image_data(image);
        const std::vector<uint8_t> now(data, data + xcb_get_image_data_length(image));
        std::free(image);
        const Clock::time_point t = Clock::now();
        if (now != last) {
            if (!last.empty()) {
                ++changes;
                longest = std::max(longest, t - changed);
            }
            changed = t;
            last = now;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    longest = std::max(longest, Clock::now() - changed);
    std::printf("longest still %lld ms over %ld changes\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()),
                changes);
    xcb_disconnect(c);
    return 0;
}
