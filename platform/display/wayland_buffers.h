// The display on Wayland on a surface of its own (DisplayWay::WaylandBuffers):
// a subsurface of the window's surface at the display's place, with two or
// three wl_shm buffers of its own in XRGB8888 (opaque: no alpha, nothing to
// clear), on a queue of its own (WaylandEvents).
#pragma once

#include "platform/core/ahead_pass.h"
#include "platform/display/backend.h"
#include "platform/display/wayland_events.h"

#include <QObject>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

struct wl_buffer;
struct wl_callback;
struct wl_compositor;
struct wl_registry;
struct wl_shm;
struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;
struct wp_presentation;
struct wp_presentation_feedback;
struct wl_registry_listener;
struct wl_buffer_listener;
struct wl_callback_listener;
struct wp_presentation_listener;
struct wp_presentation_feedback_listener;

namespace platform {

// Each present composes the frames waiting straight into a buffer the
// compositor is not holding, from the buffer last shown (FrameQueue::runFrom:
// no copy, no clear), and commits it once, whole, with a frame callback and,
// where the compositor offers wp_presentation, a feedback that tells when it
// reached the screen and the refresh period. The pacer presents at the frame
// callbacks (askFrame).
//
//     buffer A shown  --frames composed from A into B-->  B committed
//     (A released by the compositor: the next present composes into A)
//
// At an integer scale above 1 the buffers hold device pixels
// (set_buffer_scale): the frames are carried out on a picture of logical
// pixels, which each present stretches into a free buffer by the stretch's
// kernels, every pixel a block of device pixels, never blurred.
//
// Only the part of the display inside its window has buffers, as on the
// window's pixels: a display wider than the window has no pixels beyond its
// edge (the subsurface would show them over the window's frame).
//
// Desynchronised from the window while the picture runs, so its commits
// reach the screen at once; a resize sets it synchronised until Qt has
// painted the window at its new size (paint), so that the display and the
// buttons move together. It takes no input: the window under it does.
class WaylandBuffers final : public QObject, public DisplayBackend {
public:
    // Null where Qt's connection, the window's surface or the globals a
    // subsurface needs are missing.
    static std::unique_ptr<DisplayBackend> make(const BackendStart& start);
    ~WaylandBuffers() override;

    DisplayWay way() const override { return DisplayWay::WaylandBuffers; }
    bool ownSurface() const override { return true; }
    bool paintsBeforeLeaving() const override { return false; }
    PixelView hdc(FrameQueue& waiting) override;
    bool carryOut(FrameQueue& waiting) override;
    void resize(QSize size, std::uint32_t back) override;
    void clear(std::uint32_t back) override;
    void clearFirst() override { m_clearFirst = true; }
    bool paint(QPainter& painter, const QRect& area, const WindowPixels& pixels, FrameQueue& waiting,
               std::uint32_t back) override;
    QImage snapshot(QWidget& widget, FrameQueue& waiting) override;
    void place(const QRect& inWindow) override;
    bool present(FrameQueue& waiting) override;
    bool askFrame() override;
    void settle() override;
    // Composes the frames waiting into a free buffer on a worker, from the
    // buffer last shown, while the surface waits for its frame callback:
    // the callback then only commits it.
    void runAhead(FrameQueue& waiting) override;
    // The frame callback of the last commit has not come for kWithheld: the
    // compositor does not show the surface (a minimised window).
    bool withheld() const override;

private:
    struct Buffer {
        wl_buffer* buffer = nullptr;
        void* data = nullptr;
        std::size_t bytes = 0;
        PixelView view;
        // Held by the compositor, from its commit to its release.
        std::atomic<bool> busy{false};
        WaylandBuffers* owner = nullptr;
    };
    static constexpr int kMostBuffers = 3;

    explicit WaylandBuffers(const BackendStart& start);
    bool bind(wl_surface* parent);
    void allocate();
    void release();
    bool makeBuffer(Buffer& b, int width, int height);
    // A buffer the compositor is not holding, other than the current one;
    // a third is made where two are held. -1 where none can be had.
    int freeBuffer();
    // The display's picture in logical pixels.
    PixelView picture();
    void commit();
    void frameDone();
    void presented(std::int64_t at, std::int64_t period);
    void desync();
    int scaleNow() const;
    // The part of the display inside its window, which is all that shows:
    // the buffers' size in logical pixels. A new one gives new buffers.
    void clip();
    // Size less what lies beyond the window's right and bottom edges.
    QSize inWindow(QSize size) const;

    static void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                         std::uint32_t version);
    static void onBufferRelease(void* data, wl_buffer* buffer);
    static void onFrameDone(void* data, wl_callback* callback, std::uint32_t time);
    static void onClock(void* data, wp_presentation* presentation, std::uint32_t clock);
    static void onPresented(void* data, wp_presentation_feedback* feedback, std::uint32_t secondsHigh,
                            std::uint32_t secondsLow, std::uint32_t nanoseconds, std::uint32_t refresh,
                            std::uint32_t sequenceHigh, std::uint32_t sequenceLow, std::uint32_t flags);
    static void onDiscarded(void* data, wp_presentation_feedback* feedback);
    static const wl_registry_listener kRegistryListener;
    static const wl_buffer_listener kBufferListener;
    static const wl_callback_listener kFrameListener;
    static const wp_presentation_listener kPresentationListener;
    static const wp_presentation_feedback_listener kFeedbackListener;

    BackendStart m_start;
    std::unique_ptr<WaylandEvents> m_events;
    wl_registry* m_registry = nullptr;
    wl_compositor* m_compositor = nullptr;
    std::uint32_t m_compositorVersion = 0;
    wl_subcompositor* m_subcompositor = nullptr;
    wl_shm* m_shm = nullptr;
    wp_presentation* m_presentation = nullptr;
    // The clock of the compositor's presentation times.
    std::atomic<std::uint32_t> m_clock{0};
    std::atomic<bool> m_clockKnown{false};
    wl_surface* m_parent = nullptr;
    wl_surface* m_surface = nullptr;
    wl_subsurface* m_subsurface = nullptr;
    // Touched under the events' dispatch lock: they end on its thread.
    wl_callback* m_frameCallback = nullptr;
    std::vector<wp_presentation_feedback*> m_feedbacks;

    std::array<Buffer, kMostBuffers> m_buffers;
    int m_bufferCount = 0;
    int m_current = -1;        // the buffer that holds the picture
    bool m_committed = false;  // what it holds is on the screen
    bool m_clearFirst = false;
    bool m_wantFrame = false;  // the pacer waits for the next frame callback
    std::atomic<bool> m_callbackPending{false};
    std::int64_t m_callbackAskedAt = 0;
    mutable bool m_wasWithheld = false;
    bool m_synced = false;     // synchronised with the window until Qt paints it
    std::int64_t m_syncedSince = 0;
    int m_scale = 1;
    QSize m_fullSize;  // the display's, in logical pixels
    QSize m_size;      // the buffers', in logical pixels: the part in the window
    QRect m_place;
    // The picture in logical pixels, at a scale above 1.
    std::vector<std::uint32_t> m_logical;
    // Declared last, so that it is gone before the buffers it draws on.
    std::unique_ptr<AheadPass> m_ahead;
};

} // namespace platform
