/*
 * Shows the display's picture on a Wayland subsurface of the window, out of shared-memory buffers.
 * At a scale of 1 the frames are composed in the buffers themselves; above it they are drawn on
 * m_logical, which present stretches into a buffer. carryOut and runAhead bring the picture up to
 * date, present hands it to commit, and m_committed tells whether the current buffer has gone to
 * the compositor as it stands. The compositor's events arrive on the thread of m_events: the
 * dispatch lock keeps it out while buffers and callbacks are made, and its news is posted to this
 * object's thread.
 */
#include "wayland_buffers.h"

#include "platform/display/steady_time.h"

#include "presentation-time-client-protocol.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>

namespace platform {

namespace {

constexpr std::uint32_t kCompositorVersion = 4; // wl_surface.damage_buffer
// How long the subsurface waits, synchronised, for Qt to paint the window
// after a resize before it goes on by itself.
constexpr std::int64_t kLongestSync = 100'000'000;
// A frame callback this late means the compositor shows nothing of the
// surface: compositors withhold them from hidden surfaces.
constexpr std::int64_t kWithheld = 400'000'000;

template <class T>
T* bindGlobal(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t version)
{
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, version));
}

// Null while the widget's window has no native window yet; make, scaleNow and place each allow for
// that.
QWindow* windowOf(const BackendStart& start)
{
    return start.widget ? start.widget->window()->windowHandle() : nullptr;
}

} // namespace

// libwayland keeps a pointer to a listener, not a copy, so these tables are static and outlive the
// objects they are added to. A global that goes away is ignored.
const wl_registry_listener WaylandBuffers::kRegistryListener{onGlobal, [](void*, wl_registry*, std::uint32_t) {}};
const wl_buffer_listener WaylandBuffers::kBufferListener{onBufferRelease};
const wl_callback_listener WaylandBuffers::kFrameListener{onFrameDone};
const wp_presentation_listener WaylandBuffers::kPresentationListener{onClock};
const wp_presentation_feedback_listener WaylandBuffers::kFeedbackListener{
    [](void*, struct wp_presentation_feedback*, wl_output*) {}, onPresented, onDiscarded};

// Returns null where Qt gives no Wayland display or surface for the window, or where bind fails;
// the half-made object is then destroyed, which is why the destructor tests each object before it
// destroys it.
std::unique_ptr<DisplayBackend> WaylandBuffers::make(const BackendStart& start)
{
    QWindow* window = windowOf(start);
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!window || !native)
        return nullptr;
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    auto* parent = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
    if (!display || !parent)
        return nullptr;
    std::unique_ptr<WaylandBuffers> made(new WaylandBuffers(start));
    made->m_events = std::make_unique<WaylandEvents>(display);
    if (!made->bind(parent))
        return nullptr;
    return made;
}

// m_fullSize is the size asked for; m_size, set in bind, is the part of it that lies inside the
// window, and the buffers are made for that part.
WaylandBuffers::WaylandBuffers(const BackendStart& start) : m_start(start), m_fullSize(start.size)
{
    m_back = start.back;
}

// Binds the globals on the queue of its own, and makes the subsurface.
bool WaylandBuffers::bind(wl_surface* parent)
{
    // Objects made through a proxy inherit its event queue, so what is bound and created from this
    // registry has its events on that queue and not on Qt's.
    m_registry = wl_display_get_registry(m_events->onQueue());
    wl_registry_add_listener(m_registry, &kRegistryListener, this);
    // Twice: the presentation's clock comes in answer to its bind.
    if (!m_events->roundtrip() || !m_events->roundtrip() || !m_compositor || !m_subcompositor || !m_shm)
        return false;
    // Presentation time is not among the globals required above: without it commit asks for no
    // feedback, and the rest works the same.
    m_parent = parent;
    m_surface = wl_compositor_create_surface(m_compositor);
    m_subsurface = wl_subcompositor_get_subsurface(m_subcompositor, m_surface, m_parent);
    // No input: pointers and drops go to the window under it.
    wl_region* none = wl_compositor_create_region(m_compositor);
    wl_surface_set_input_region(m_surface, none);
    wl_region_destroy(none);
    // A subsurface starts synchronised, its commits held back until the parent's next commit.
    // Desynchronised, it can present without Qt painting the window.
    wl_subsurface_set_desync(m_subsurface);
    m_scale = scaleNow();
    // Set before m_size, since inWindow reads m_place.
    m_place = QRect(m_start.widget->mapTo(m_start.widget->window(), QPoint()), m_fullSize);
    m_size = inWindow(m_fullSize);
    allocate();
    // The events thread starts last: until here the round trips above dispatch the queue on this
    // thread.
    m_events->start();
    return true;
}

WaylandBuffers::~WaylandBuffers()
{
    // The worker may still be writing into a buffer that release is about to unmap.
    settle();
    if (!m_events)
        return;
    // The queue is ours again once its thread has ended.
    m_events->stop();
    if (m_frameCallback)
        wl_callback_destroy(m_frameCallback);
    // What is left here are the feedbacks not answered yet; onPresented and onDiscarded take
    // theirs off the list before destroying it, so none is destroyed twice.
    for (struct wp_presentation_feedback* f : m_feedbacks)
        wp_presentation_feedback_destroy(f);
    if (m_subsurface)
        wl_subsurface_destroy(m_subsurface);
    if (m_surface)
        wl_surface_destroy(m_surface);
    release();
    if (m_presentation)
        wp_presentation_destroy(m_presentation);
    if (m_shm)
        wl_shm_destroy(m_shm);
    if (m_subcompositor)
        wl_subcompositor_destroy(m_subcompositor);
    if (m_compositor)
        wl_compositor_destroy(m_compositor);
    if (m_registry)
        wl_registry_destroy(m_registry);
    // The connection is Qt's and stays open; the flush sends the requests above without waiting
    // for Qt's next one.
    wl_display_flush(m_events->display());
}

void WaylandBuffers::onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                              std::uint32_t version)
{
    auto* self = static_cast<WaylandBuffers*>(data);
    // The first global of each kind is kept. The version bound may not be above the one
    // advertised, hence the min: a compositor at 6 is bound at 4, one at 3 at 3, and commit then
    // falls back to wl_surface_damage.
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && !self->m_compositor) {
        self->m_compositorVersion = std::min(version, kCompositorVersion);
        self->m_compositor =
            bindGlobal<wl_compositor>(registry, name, wl_compositor_interface, self->m_compositorVersion);
    } else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0 && !self->m_subcompositor) {
        self->m_subcompositor = bindGlobal<wl_subcompositor>(registry, name, wl_subcompositor_interface, 1);
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0 && !self->m_shm) {
        self->m_shm = bindGlobal<wl_shm>(registry, name, wl_shm_interface, 1);
    } else if (std::strcmp(interface, wp_presentation_interface.name) == 0 && !self->m_presentation) {
        self->m_presentation = bindGlobal<wp_presentation>(registry, name, wp_presentation_interface, 1);
        wp_presentation_add_listener(self->m_presentation, &kPresentationListener, self);
    }
}

void WaylandBuffers::onClock(void* data, wp_presentation*, std::uint32_t clock)
{
    auto* self = static_cast<WaylandBuffers*>(data);
    // Clock first, then the flag: onPresented reads m_clock only once m_clockKnown is set.
    self->m_clock = clock;
    self->m_clockKnown = true;
}

int WaylandBuffers::scaleNow() const
{
    // Buffer scales are whole numbers, so a fractional ratio is rounded: 1.25 gives 1, 1.5 gives
    // 2, and nothing goes below 1.
    const QWindow* window = windowOf(m_start);
    return window ? std::max(1, int(std::lround(window->devicePixelRatio()))) : 1;
}

// ------------------------------------------------------------------ buffers

bool WaylandBuffers::makeBuffer(Buffer& b, int width, int height)
{
    // Four bytes a pixel with no padding: 640x480 has a stride of 2560 bytes and takes 1,228,800
    // bytes. The view made below counts its stride in pixels instead, so there it is the width.
    const int stride = width * 4;
    b.bytes = std::size_t(stride) * std::size_t(height);
    const int fd = ::memfd_create("display", MFD_CLOEXEC);
    if (fd < 0 || ::ftruncate(fd, off_t(b.bytes)) != 0) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    void* data = ::mmap(nullptr, b.bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) {
        ::close(fd);
        return false;
    }
    wl_shm_pool* pool = wl_shm_create_pool(m_shm, fd, int(b.bytes));
    // XRGB8888 ignores the top byte, so the surface is opaque whatever the drawing leaves there.
    b.buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive on the compositor's side, and our mapping outlives
    // the descriptor, so both the pool and the descriptor can go now.
    wl_shm_pool_destroy(pool);
    ::close(fd);
    b.data = data;
    b.view = {static_cast<std::uint32_t*>(data), width, height, width};
    b.busy = false;
    b.owner = this;
    wl_buffer_add_listener(b.buffer, &kBufferListener, &b);
    return true;
}

void WaylandBuffers::onBufferRelease(void* data, wl_buffer*)
{
    // The compositor reads the buffer no more: freeBuffer may hand it out again.
    static_cast<Buffer*>(data)->busy = false;
}

void WaylandBuffers::release()
{
    for (int i = 0; i < m_bufferCount; ++i) {
        Buffer& b = m_buffers[std::size_t(i)];
        wl_buffer_destroy(b.buffer);
        ::munmap(b.data, b.bytes);
        b.buffer = nullptr;
        b.data = nullptr;
        b.view = {};
    }
    m_bufferCount = 0;
    m_current = -1;
}

// Buffers for the size and scale now, the picture filled with back: two to
// begin with, a third where both are held at once.
void WaylandBuffers::allocate()
{
    settle();
    {
        // A scope of its own, because the mutex is taken again below and is not recursive.
        std::lock_guard<std::mutex> lock(m_events->dispatchLock());
        release();
    }
    m_logical.clear();
    m_committed = false;
    m_clearFirst = false;
    // A display wholly outside the window ends up here, with no buffers and m_current at -1;
    // picture is then empty and present has nothing to commit.
    if (m_size.isEmpty())
        return;
    // One pixel a logical pixel. At a scale of 1 it stays empty, as the current buffer is itself
    // the picture.
    if (m_scale > 1)
        m_logical.assign(std::size_t(m_size.width()) * std::size_t(m_size.height()), m_back);
    std::lock_guard<std::mutex> lock(m_events->dispatchLock());
    for (int i = 0; i < 2; ++i)
        if (makeBuffer(m_buffers[std::size_t(i)], m_size.width() * m_scale, m_size.height() * m_scale))
            ++m_bufferCount;
    if (m_bufferCount == 0)
        return;
    m_current = 0;
    fill(m_buffers[0].view, m_back);
}

// Gives the index of a buffer that is neither the current one nor held by the compositor, making
// another where there is room, or -1. With buffers 0 and 1, 0 current and 1 busy, it makes buffer
// 2, returns 2 and leaves the count at 3. It takes the dispatch lock, so the caller must not hold
// it.
int WaylandBuffers::freeBuffer()
{
    for (int i = 0; i < m_bufferCount; ++i)
        if (i != m_current && !m_buffers[std::size_t(i)].busy)
            return i;
    if (m_bufferCount == kMostBuffers || m_size.isEmpty())
        return -1;
    std::lock_guard<std::mutex> lock(m_events->dispatchLock());
    Buffer& b = m_buffers[std::size_t(m_bufferCount)];
    if (!makeBuffer(b, m_size.width() * m_scale, m_size.height() * m_scale))
        return -1;
    return m_bufferCount++;
}

// The pixels the frames are drawn on, at logical size. The view is good until the current buffer
// changes or allocate runs.
PixelView WaylandBuffers::picture()
{
    if (m_scale > 1)
        return m_logical.empty() ? PixelView{} : PixelView{m_logical.data(), m_size.width(), m_size.height(),
                                                             m_size.width()};
    return m_current >= 0 ? m_buffers[std::size_t(m_current)].view : PixelView{};
}

// ------------------------------------------------------------------ frames

void WaylandBuffers::settle()
{
    // Until the worker is done, the buffer it composes into and the one it reads from must not be
    // touched, so the methods that draw, read or free pixels call this first.
    if (m_ahead)
        m_ahead->wait();
}

void WaylandBuffers::runAhead(FrameQueue& waiting)
{
    settle();
    // The worker reads the committed buffer and writes a free one. That leaves out an uncommitted
    // picture, which carryOut draws on in place, a pending clear, which would cover the source,
    // and a scale above 1, where the picture is m_logical.
    if (waiting.empty() || m_clearFirst || m_scale > 1 || m_current < 0 || !m_committed)
        return;
    const int next = freeBuffer();
    if (next < 0)
        return;
    if (!m_ahead)
        m_ahead = std::make_unique<AheadPass>();
    m_ahead->startFrom(waiting, m_buffers[std::size_t(m_current)].view, m_buffers[std::size_t(next)].view);
    // The new buffer is current while the worker is still filling it; settle makes that sound for
    // whoever reads it next. With m_committed false, present commits it even if no further frames
    // have come.
    m_current = next;
    m_committed = false;
}

bool WaylandBuffers::carryOut(FrameQueue& waiting)
{
    settle();
    // m_committed is left as it is, so a present with nothing new makes no commit.
    if (waiting.empty() && !m_clearFirst)
        return true;
    if (m_scale > 1 || m_current < 0 || !m_committed) {
        // The picture is not on the screen: drawn on where it is.
        const PixelView view = picture();
        if (m_clearFirst)
            fill(view, m_back);
        m_clearFirst = false;
        waiting.runOn(view);
        m_committed = false;
        return true;
    }
    // The buffer on the screen may be being read by the compositor, so the new picture goes into
    // another and that one becomes current.
    const int next = freeBuffer();
    const PixelView shown = m_buffers[std::size_t(m_current)].view;
    if (next < 0) {
        // Every buffer held: on the one shown, which is committed again.
        if (m_clearFirst)
            fill(shown, m_back);
        waiting.runOn(shown);
    } else if (m_clearFirst) {
        fill(m_buffers[std::size_t(next)].view, m_back);
        waiting.runOn(m_buffers[std::size_t(next)].view);
        m_current = next;
    } else {
        // The frames composed from the buffer shown into the free one.
        waiting.runFrom(shown, m_buffers[std::size_t(next)].view);
        m_current = next;
    }
    m_clearFirst = false;
    m_committed = false;
    return true;
}

PixelView WaylandBuffers::hdc(FrameQueue& waiting)
{
    carryOut(waiting);
    return picture();
}

// Carried out at once with an empty queue, so the fill takes carryOut's choice of buffer and does
// not wait for the next frames.
void WaylandBuffers::clear(std::uint32_t back)
{
    m_back = back;
    m_clearFirst = true;
    FrameQueue none;
    carryOut(none);
}

// False only where the scale is above 1 and no buffer is free to stretch into; the frames are by
// then in m_logical, so a later present still shows them. True also covers having nothing to
// commit.
bool WaylandBuffers::present(FrameQueue& waiting)
{
    settle();
    if (m_scale != scaleNow()) {
        m_scale = scaleNow();
        // The logical picture is carried over through a copy of it.
        carryOut(waiting);
        const PixelView old = picture();
        const QSize size = m_size;
        std::vector<std::uint32_t> copy(std::size_t(size.width()) * std::size_t(size.height()));
        const PixelView saved{copy.data(), size.width(), size.height(), size.width()};
        if (old.bits)
            BitBlt(saved, 0, 0, size.width(), size.height(), old, 0, 0, SRCCOPY);
        allocate();
        if (const PixelView now = picture(); now.bits)
            BitBlt(now, 0, 0, size.width(), size.height(), saved, 0, 0, SRCCOPY);
    }
    // Normally the paint after a resize ends the synchronised state. If it has not come, a present
    // 120 ms after the resize, say, ends it here, else the commits would go on waiting for the
    // window's.
    if (m_synced && steadyNow() - m_syncedSince > kLongestSync)
        desync();
    if (m_bufferCount == 0)
        return true;
    if (m_scale > 1) {
        carryOut(waiting);
        // Above a scale of 1 a buffer holds just a stretched copy and is rewritten whole, so the
        // current one serves again once released. A 300x200 picture at scale 2 fills 600x400.
        const int next = !m_buffers[std::size_t(m_current)].busy ? m_current : freeBuffer();
        if (next < 0)
            return false;
        m_current = next;
        const PixelView into = m_buffers[std::size_t(next)].view;
        StretchBlt(into, 0, 0, into.width, into.height, picture(), 0, 0, m_size.width(), m_size.height(),
                   SRCCOPY);
    } else {
        carryOut(waiting);
        if (m_committed)
            return true;
    }
    commit();
    return true;
}

// The current buffer on the screen: attached, wholly damaged, committed
// once, with a frame callback and a presentation feedback.
void WaylandBuffers::commit()
{
    // Needs a current buffer: both callers check m_bufferCount first.
    Buffer& b = m_buffers[std::size_t(m_current)];
    std::lock_guard<std::mutex> lock(m_events->dispatchLock());
    wl_surface_set_buffer_scale(m_surface, m_scale);
    wl_surface_attach(m_surface, b.buffer, 0, 0);
    if (m_compositorVersion >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION)
        wl_surface_damage_buffer(m_surface, 0, 0, INT32_MAX, INT32_MAX);
    else
        wl_surface_damage(m_surface, 0, 0, INT32_MAX, INT32_MAX);
    // One callback at a time: a commit made while one is outstanding, as after a resize, adds
    // none, and m_callbackAskedAt keeps the time of the first.
    if (!m_frameCallback) {
        m_frameCallback = wl_surface_frame(m_surface);
        wl_callback_add_listener(m_frameCallback, &kFrameListener, this);
        m_callbackPending = true;
        m_callbackAskedAt = steadyNow();
    }
    if (m_presentation) {
        struct wp_presentation_feedback* f = wp_presentation_feedback(m_presentation, m_surface);
        wp_presentation_feedback_add_listener(f, &kFeedbackListener, this);
        m_feedbacks.push_back(f);
    }
    // Attach, damage, frame and feedback requests apply to the commit that follows them, so they
    // all come before it.
    wl_surface_commit(m_surface);
    // Marked under the dispatch lock, so that the events thread cannot handle this buffer's
    // release first and have it overwritten, which would leave the buffer busy for good.
    b.busy = true;
    m_committed = true;
    wl_display_flush(m_events->display());
}

// Returns true in both cases, since this surface paces the presents itself. The word may come from
// inside the call; PresentPacer::frameDue puts such a one off to the event loop.
bool WaylandBuffers::askFrame()
{
    // No commit waits for its frame callback: the next present may go.
    bool waits = false;
    {
        std::lock_guard<std::mutex> lock(m_events->dispatchLock());
        waits = m_frameCallback != nullptr;
    }
    if (!waits) {
        m_start.events.frameDue();
        return true;
    }
    // frameDone runs on this thread from the event loop, so it cannot slip in between the test
    // above and this line.
    m_wantFrame = true;
    return true;
}

void WaylandBuffers::onFrameDone(void* data, wl_callback* callback, std::uint32_t)
{
    auto* self = static_cast<WaylandBuffers*>(data);
    wl_callback_destroy(callback);
    // A callback fires once; with the pointer null the next commit asks for a new one, and
    // askFrame sees that nothing is waited for.
    self->m_frameCallback = nullptr;
    self->m_callbackPending = false;
    QMetaObject::invokeMethod(self, [self] { self->frameDone(); }, Qt::QueuedConnection);
}

bool WaylandBuffers::withheld() const
{
    // Synchronised, the callback waits for Qt's commit of the window, not
    // for the compositor to show the surface.
    if (m_synced)
        return false;
    // Noticed when asked, not by a timer, and it sticks: the answer stays true until frameDone
    // hears the late callback, for instance one asked for 450 ms ago.
    if (m_callbackPending && steadyNow() - m_callbackAskedAt > kWithheld)
        m_wasWithheld = true;
    return m_wasWithheld;
}

void WaylandBuffers::frameDone()
{
    // The surface is shown again after being hidden: shownAgain is told in place of frameDue, and
    // the frame wanted before is forgotten.
    if (m_wasWithheld) {
        m_wasWithheld = false;
        m_wantFrame = false;
        m_start.events.shownAgain();
        return;
    }
    if (!m_wantFrame)
        return;
    m_wantFrame = false;
    m_start.events.frameDue();
}

void WaylandBuffers::onPresented(void* data, struct wp_presentation_feedback* feedback, std::uint32_t secondsHigh,
                                 std::uint32_t secondsLow, std::uint32_t nanoseconds, std::uint32_t refresh,
                                 std::uint32_t, std::uint32_t, std::uint32_t)
{
    auto* self = static_cast<WaylandBuffers*>(data);
    std::erase(self->m_feedbacks, feedback);
    wp_presentation_feedback_destroy(feedback);
    if (!self->m_clockKnown)
        return;
    // On the compositor's clock (weston's is CLOCK_MONOTONIC_RAW), moved
    // onto the steady clock by reading both now.
    const std::int64_t seconds = std::int64_t((std::uint64_t(secondsHigh) << 32) | secondsLow);
    timespec now{};
    ::clock_gettime(clockid_t(self->m_clock.load()), &now);
    const std::int64_t then = seconds * 1'000'000'000 + nanoseconds;
    // The age of the present on the compositor's clock, taken off the steady clock. Presented at
    // 5.000 s there and read at 5.004 s, it is 4 ms old; with the steady clock at 90.010 s, at is
    // 90.006 s.
    const std::int64_t at = steadyNow() - (std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec - then);
    QMetaObject::invokeMethod(self, [self, at, refresh] { self->presented(at, refresh); }, Qt::QueuedConnection);
}

void WaylandBuffers::onDiscarded(void* data, struct wp_presentation_feedback* feedback)
{
    auto* self = static_cast<WaylandBuffers*>(data);
    // This commit's content never reached the screen, so there is no time to pass on.
    std::erase(self->m_feedbacks, feedback);
    wp_presentation_feedback_destroy(feedback);
}

void WaylandBuffers::presented(std::int64_t at, std::int64_t period)
{
    if (m_start.events.presented)
        m_start.events.presented(at, period);
}

// ------------------------------------------------------------------ the window

QSize WaylandBuffers::inWindow(QSize size) const
{
    const QSize window = m_start.widget->window()->size();
    // A compositor does not clip a subsurface to its parent, so the size is cut here. In a window
    // 800 wide, a display 200 wide at x 700 keeps 100; at x 900 the difference is -100 and it
    // keeps 0.
    return {std::clamp(window.width() - m_place.x(), 0, size.width()),
            std::clamp(window.height() - m_place.y(), 0, size.height())};
}

void WaylandBuffers::clip()
{
    if (inWindow(m_fullSize) == m_size)
        return;
    // New buffers mean a new picture filled with back, so this is done only when the visible part
    // has changed.
    resize(m_fullSize, m_back);
}

void WaylandBuffers::resize(QSize size, std::uint32_t back)
{
    m_back = back;
    m_fullSize = size;
    m_size = inWindow(size);
    m_scale = scaleNow();
    // Synchronised: the new size shows with the window's next commit, as Qt
    // paints the window at its new size.
    wl_subsurface_set_sync(m_subsurface);
    m_synced = true;
    m_syncedSince = steadyNow();
    allocate();
    if (m_bufferCount == 0) {
        std::lock_guard<std::mutex> lock(m_events->dispatchLock());
        // With no buffer attached the commit takes the surface's content away, so the old picture
        // does not stay on at the old size.
        wl_surface_attach(m_surface, nullptr, 0, 0);
        wl_surface_commit(m_surface);
        return;
    }
    // The blank picture is committed right away, so that the window's commit has a buffer of the
    // new size to show with it.
    commit();
}

void WaylandBuffers::desync()
{
    if (!m_synced)
        return;
    m_synced = false;
    // A callback asked for while synchronised is waited for afresh.
    m_callbackAskedAt = steadyNow();
    wl_subsurface_set_desync(m_subsurface);
    wl_display_flush(m_events->display());
}

void WaylandBuffers::place(const QRect& inWindow)
{
    m_place = inWindow;
    // The window's surface begins at its frame where Qt draws the
    // decorations itself.
    const QWindow* window = windowOf(m_start);
    const QMargins margins = window ? window->frameMargins() : QMargins();
    // The position is the parent's state and takes effect at the window's next commit, even when
    // the subsurface is desynchronised.
    wl_subsurface_set_position(m_subsurface, inWindow.x() + margins.left(), inWindow.y() + margins.top());
    wl_display_flush(m_events->display());
    // After m_place is set, as the visible part depends on it.
    clip();
}

// The frames waiting are left in the queue: they reach the screen through present, not through
// Qt's paint.
bool WaylandBuffers::paint(QPainter& painter, const QRect& area, const WindowPixels&, FrameQueue&,
                           std::uint32_t back)
{
    // Under the subsurface: never seen, but opaque.
    painter.fillRect(area, QColor::fromRgb(back));
    // Qt commits the window as this paint ends: the subsurface, resized
    // with it, goes on by itself after that.
    if (m_synced)
        QTimer::singleShot(0, this, [this] { desync(); });
    return true;
}

QImage WaylandBuffers::snapshot(QWidget&, FrameQueue& waiting)
{
    settle();
    // Frames carried out here are not committed; the next present still shows them.
    carryOut(waiting);
    const PixelView view = picture();
    if (!view.bits)
        return {};
    QImage shown(view.width, view.height, QImage::Format_RGB32);
    // Row by row, since the image's lines and the view's may have different strides.
    for (int y = 0; y < view.height; ++y)
        std::memcpy(shown.scanLine(y), view.row(y), std::size_t(view.width) * 4);
    return shown;
}

} // namespace platform
