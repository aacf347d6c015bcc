#include "platform/desktop/wayland_data_device.h"

#include "platform/desktop/qt_data_device.h"
#include "platform/desktop/wayland_roundtrip.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <algorithm>
#include <cstring>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <wayland-client.h>

namespace platform {

using offers::Clock;
using offers::Fetched;
using offers::Outcome;

namespace {

// Version 3 has the drag's actions (copy, move), which weston and mutter
// need answered before they drop.
constexpr uint32_t kManagerVersion = 3;

// How long Qt's drop handler waits for our requests of a drop's data to
// go out: the worker sends them at once unless it is in the middle of a
// reading of the clipboard.
constexpr int kAskDropWithinMs = 500;

// Whether types hold one that is read: a file's address or a picture type.
bool offersWanted(const std::vector<std::string>& types)
{
    for (const QByteArray& wanted : offers::wantedTypes()) {
        if (std::find(types.begin(), types.end(), wanted.toStdString()) != types.end())
            return true;
    }
    return false;
}

void ignoreGlobalRemoved(void*, wl_registry*, uint32_t) {}

} // namespace

const wl_registry_listener WaylandDataDevice::kRegistryListener{onGlobal, ignoreGlobalRemoved};
const wl_data_device_listener WaylandDataDevice::kDeviceListener{onDataOffer, onEnter,  onLeave,
                                                                 onMotion,    onDrop,   onSelection};
const wl_data_offer_listener WaylandDataDevice::kOfferListener{onOfferType, onSourceActions, onOfferAction};
const wl_callback_listener WaylandDataDevice::kDragCheckListener{onDragChecked};
std::weak_ptr<WaylandDataDevice> WaylandDataDevice::s_forApplication;

std::shared_ptr<WaylandDataDevice> WaylandDataDevice::forApplication()
{
    if (std::shared_ptr<WaylandDataDevice> device = s_forApplication.lock())
        return device;
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
    if (!display)
        return nullptr;
    std::shared_ptr<WaylandDataDevice> device(new WaylandDataDevice(display));
    if (!device->ready())
        return nullptr;
    s_forApplication = device;
    return device;
}

WaylandDataDevice::WaylandDataDevice(wl_display* display) : m_display(display)
{
    m_queue = wl_display_create_queue(m_display);
    m_displayOnQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(m_display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(m_displayOnQueue), m_queue);

    m_registry = wl_display_get_registry(m_displayOnQueue);
    wl_registry_add_listener(m_registry, &kRegistryListener, this);
    // At the start, on the GUI thread: the compositor answers at once.
    if (wl_display_roundtrip_queue(m_display, m_queue) < 0 || !m_manager || !m_seat)
        return;

    m_device = wl_data_device_manager_get_data_device(m_manager, m_seat);
    wl_data_device_add_listener(m_device, &kDeviceListener, this);
    wl_display_flush(m_display);

    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_stop = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    QCoreApplication::instance()->installEventFilter(this);
    m_thread = std::thread([this] { run(); });
}

void WaylandDataDevice::onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
                                 uint32_t version)
{
    auto* self = static_cast<WaylandDataDevice*>(data);
    // The first seat, as Qt's default one. Bound here rather than asked of
    // Qt, which has none to give where the compositor has no seat (weston
    // headless), and fails there.
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->m_seat)
        self->m_seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, wl_data_device_manager_interface.name) == 0 && !self->m_manager)
        self->m_manager = static_cast<wl_data_device_manager*>(
            wl_registry_bind(registry, name, &wl_data_device_manager_interface, std::min(version, kManagerVersion)));
}

WaylandDataDevice::~WaylandDataDevice()
{
    if (m_thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        const uint64_t one = 1;
        if (::write(m_stop, &one, sizeof one) < 0 || ::write(m_wake, &one, sizeof one) < 0) {
            // Both are eventfds of ours: a write fails only past 2^64 - 1.
        }
        m_thread.join();
    }
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    for (auto& [check, serial] : m_pendingChecks)
        wl_callback_destroy(check);
    for (auto& [offer, described] : m_offers)
        wl_data_offer_destroy(offer);
    if (m_device) {
        if (wl_data_device_get_version(m_device) >= WL_DATA_DEVICE_RELEASE_SINCE_VERSION)
            wl_data_device_release(m_device);
        else
            wl_data_device_destroy(m_device);
    }
    if (m_manager)
        wl_data_device_manager_destroy(m_manager);
    if (m_registry)
        wl_registry_destroy(m_registry);
    if (m_seat)
        wl_seat_destroy(m_seat);
    wl_proxy_wrapper_destroy(m_displayOnQueue);
    wl_display_flush(m_display);
    wl_event_queue_destroy(m_queue);
    if (m_wake >= 0)
        ::close(m_wake);
    if (m_stop >= 0)
        ::close(m_stop);
}

// ---------------------------------------------------------------------------
// The worker.
//
// Qt's own thread reads the same connection; libwayland shares it out: each
// reader prepares to read, polls, and reads, and each queue's events go to
// that queue, dispatched by whoever owns it. Ours is dispatched here only.

void WaylandDataDevice::run()
{
    const int fd = wl_display_get_fd(m_display);
    for (;;) {
        std::deque<std::function<void()>> jobs;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping)
                return;
            jobs.swap(m_jobs);
        }
        for (auto& job : jobs)
            job();

        while (wl_display_prepare_read_queue(m_display, m_queue) != 0)
            wl_display_dispatch_queue_pending(m_display, m_queue);
        wl_display_flush(m_display);
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_wake, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) {
            wl_display_cancel_read(m_display);
            return;
        }
        if (fds[0].revents & POLLIN) {
            if (wl_display_read_events(m_display) != 0)
                return; // the connection is gone; Qt ends the program
        } else {
            wl_display_cancel_read(m_display);
            if (fds[0].revents & (POLLERR | POLLHUP))
                return;
        }
        wl_display_dispatch_queue_pending(m_display, m_queue);
        if (fds[1].revents & POLLIN) {
            uint64_t count;
            if (::read(m_wake, &count, sizeof count) < 0) {
                // Nonblocking: another wake-up has taken the count.
            }
        }
    }
}

void WaylandDataDevice::post(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    const uint64_t one = 1;
    if (::write(m_wake, &one, sizeof one) < 0) {
        // Nonblocking eventfd: it is readable already.
    }
}

void WaylandDataDevice::onGui(std::function<void()> call)
{
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

Outcome WaylandDataDevice::roundtrip(Clock::time_point deadline, int cancelFd)
{
    const offers::Waited waited = offers::roundtripWithin(m_display, m_queue, m_displayOnQueue, deadline, cancelFd);
    if (waited == offers::Waited::Arrived)
        return Outcome::Complete;
    // The compositor itself does not answer: its owners are what may stall.
    return waited == offers::Waited::DeadlinePassed ? Outcome::Unreachable : offers::endedBy(waited);
}

Fetched WaylandDataDevice::readOffer(wl_data_offer* offer, const OfferBounds& bounds, int cancelFd)
{
    const offers::ReadingLimits limits(bounds, cancelFd);
    const std::vector<QByteArray> wanted = offers::wantedTypes();
    return offers::fetchWanted(offers::offeredAmong(m_offers[offer].types), [&](std::size_t i, QByteArray& bytes) {
        const auto ask = [&](int writeEnd) {
            wl_data_offer_receive(offer, wanted[i].constData(), writeEnd);
            wl_display_flush(m_display);
        };
        return offers::receiveThroughPipe(ask, limits, bytes);
    });
}

void WaylandDataDevice::forget(wl_data_offer* offer)
{
    if (!offer)
        return;
    m_offers.erase(offer);
    wl_data_offer_destroy(offer);
}

void WaylandDataDevice::forgetDrag()
{
    if (m_drag.offer && m_drag.offer != m_selection)
        forget(m_drag.offer);
    m_drag = Drag{};
}

void WaylandDataDevice::readSelection(const OfferBounds& bounds, std::shared_ptr<offers::Cancel> cancel, Done done)
{
    post([this, bounds, cancel, done] {
        Fetched fetched;
        fetched.outcome = roundtrip(Clock::now() + std::chrono::milliseconds(bounds.deadlineMs), cancel->fd());
        if (fetched.outcome == Outcome::Complete && m_selection) {
            fetched = readOffer(m_selection, bounds, cancel->fd());
            // weston hands the owner only the pipe of the last offer it made
            // of a selection, and closes the others at once: that offer is
            // Qt's, its device being older than ours. Nothing at all from an
            // offer that names what was asked is left to Qt's reading, where
            // Qt has a device.
            if (fetched.outcome == Outcome::Complete && !fetched.hasUriList && fetched.type.isEmpty() &&
                offersWanted(m_offers[m_selection].types) && !qtsDataDeviceIsOff())
                fetched.outcome = Outcome::Unavailable;
        }
        if (fetched.outcome != Outcome::Cancelled)
            onGui([done, fetched] { done(fetched); });
    });
}

bool WaylandDataDevice::isQtsDrag(const QStringList& types)
{
    if (!m_drag.offer || m_drag.role == DragRole::Ours)
        return false;
    // What is read of it is offered alike by both.
    const std::vector<std::string>& ours = m_offers[m_drag.offer].types;
    for (const QByteArray& type : offers::wantedTypes()) {
        const bool inOurs = std::find(ours.begin(), ours.end(), type.toStdString()) != ours.end();
        if (inOurs != types.contains(QString::fromLatin1(type)))
            return false;
    }
    return true;
}

std::vector<int> WaylandDataDevice::askAtOnce(wl_data_offer* offer)
{
    const std::vector<QByteArray> wanted = offers::wantedTypes();
    const std::vector<bool> offered = offers::offeredAmong(m_offers[offer].types);
    std::vector<int> pipes(wanted.size(), -1);
    bool pictureAsked = false;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (!offered[i] || (i > 0 && pictureAsked))
            continue;
        int writeEnd = -1;
        pipes[i] = offers::openPipe(writeEnd);
        if (pipes[i] < 0)
            continue;
        wl_data_offer_receive(offer, wanted[i].constData(), writeEnd);
        offers::closePipe(writeEnd);
        pictureAsked = i > 0;
    }
    wl_display_flush(m_display);
    return pipes;
}

Fetched WaylandDataDevice::readAsked(wl_data_offer* offer, std::vector<int>& pipes, const OfferBounds& bounds)
{
    const offers::ReadingLimits limits(bounds, m_stop);
    const auto read = [&](std::size_t i, QByteArray& bytes) {
        return pipes[i] < 0 ? Outcome::Unreachable : offers::readPipe(pipes[i], limits, bytes);
    };
    Fetched fetched = offers::fetchWanted(offers::offeredAmong(m_offers[offer].types), read);
    for (int fd : pipes)
        if (fd >= 0)
            offers::closePipe(fd);
    return fetched;
}

void WaylandDataDevice::readDrop(const QStringList& types, const OfferBounds& bounds, Done done)
{
    // Qt's device has the same drag (wlroots gives a drag to every device of
    // the client), and once its drop has been handled, or its leave
    // dispatched in the event loop that waits for us, Qt destroys its offer;
    // wlroots then ends the drag's source, and our offer of it is left
    // with nothing to give. So our requests for the data go out now, before
    // Qt's drop handler returns: this thread waits until the worker has sent
    // them. The worker's queue already holds what came before Qt's drop,
    // since both came on the one connection.
    struct Asked {
        std::mutex mutex;
        std::condition_variable sent;
        bool done = false;
    };
    auto asked = std::make_shared<Asked>();
    post([this, types, bounds, done, asked] {
        wl_display_dispatch_queue_pending(m_display, m_queue);
        const bool qts = isQtsDrag(types);
        std::vector<int> pipes = qts ? askAtOnce(m_drag.offer) : std::vector<int>{};
        {
            std::lock_guard<std::mutex> lock(asked->mutex);
            asked->done = true;
        }
        asked->sent.notify_one();
        Fetched fetched;
        fetched.outcome = Outcome::Unavailable;
        if (qts) {
            fetched = readAsked(m_drag.offer, pipes, bounds);
            forgetDrag();
        }
        onGui([done, fetched] { done(fetched); });
    });
    // Bounded: the worker may be reading the clipboard for a moment.
    std::unique_lock<std::mutex> lock(asked->mutex);
    asked->sent.wait_for(lock, std::chrono::milliseconds(kAskDropWithinMs), [&] { return asked->done; });
}

// ---------------------------------------------------------------------------
// Drags.

void WaylandDataDevice::decideDrag(uint32_t serial)
{
    if (m_qtDragging)
        return post([this, serial] {
            if (m_drag.serial == serial && m_drag.role == DragRole::Undecided)
                m_drag.role = DragRole::Qt;
        });
    // Whatever Qt's device was told of this drag, it was told before the
    // answer to this round trip, on the queue Qt dispatches on this thread.
    wl_callback* check = wl_display_sync(m_display);
    m_pendingChecks[check] = serial;
    wl_callback_add_listener(check, &kDragCheckListener, this);
    wl_display_flush(m_display);
}

void WaylandDataDevice::onDragChecked(void* data, wl_callback* callback, uint32_t)
{
    auto* self = static_cast<WaylandDataDevice*>(data);
    const uint32_t serial = self->m_pendingChecks[callback];
    self->m_pendingChecks.erase(callback);
    wl_callback_destroy(callback);
    const bool qtHasIt = self->m_qtDragging;
    self->post([self, serial, qtHasIt] {
        if (self->m_drag.serial != serial || self->m_drag.role != DragRole::Undecided)
            return;
        if (qtHasIt)
            self->m_drag.role = DragRole::Qt;
        else
            self->answerDrag(serial);
    });
}

void WaylandDataDevice::answerDrag(uint32_t serial)
{
    m_drag.role = DragRole::Ours;
    wl_data_offer* offer = m_drag.offer;
    const Offer& described = m_offers[offer];
    const bool actions = wl_data_offer_get_version(offer) >= WL_DATA_OFFER_SET_ACTIONS_SINCE_VERSION;
    // As the window does: every drop is taken in, so that what is no picture
    // gets its reason too, and only as a copy.
    const bool copy = !actions || (described.sourceActions & WL_DATA_DEVICE_MANAGER_DND_ACTION_COPY);
    const char* type = nullptr;
    if (copy && !described.types.empty()) {
        type = described.types.front().c_str();
        for (const QByteArray& wanted : offers::wantedTypes()) {
            auto found = std::find(described.types.begin(), described.types.end(), wanted.toStdString());
            if (found != described.types.end()) {
                type = found->c_str();
                break;
            }
        }
    }
    wl_data_offer_accept(offer, serial, type);
    if (actions && type)
        wl_data_offer_set_actions(offer, WL_DATA_DEVICE_MANAGER_DND_ACTION_COPY,
                                  WL_DATA_DEVICE_MANAGER_DND_ACTION_COPY);
    wl_display_flush(m_display);
}

void WaylandDataDevice::readDragOurselves()
{
    wl_data_offer* offer = m_drag.offer;
    const Fetched fetched = readOffer(offer, OfferBounds{}, m_stop);
    if (fetched.outcome == Outcome::Cancelled)
        return;
    if (wl_data_offer_get_version(offer) >= WL_DATA_OFFER_FINISH_SINCE_VERSION)
        wl_data_offer_finish(offer);
    forgetDrag();
    onGui([this, fetched] { emit dropped(fetched); });
}

bool WaylandDataDevice::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
        m_qtDragging = true;
        break;
    case QEvent::DragLeave:
    case QEvent::Drop:
        m_qtDragging = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Our device's events, dispatched on the worker.

void WaylandDataDevice::onDataOffer(void* data, wl_data_device*, wl_data_offer* offer)
{
    auto* self = static_cast<WaylandDataDevice*>(data);
    Offer& described = self->m_offers[offer];
    // std::map keeps its elements where they are as others come and go.
    wl_data_offer_add_listener(offer, &kOfferListener, &described);
}

void WaylandDataDevice::onOfferType(void* data, wl_data_offer*, const char* type)
{
    static_cast<Offer*>(data)->types.emplace_back(type);
}

void WaylandDataDevice::onSourceActions(void* data, wl_data_offer*, uint32_t actions)
{
    static_cast<Offer*>(data)->sourceActions = actions;
}

void WaylandDataDevice::onEnter(void* data, wl_data_device*, uint32_t serial, wl_surface*, int32_t, int32_t,
                                wl_data_offer* offer)
{
    auto* self = static_cast<WaylandDataDevice*>(data);
    self->forgetDrag();
    if (!offer)
        return; // a drag within one program, without data
    self->m_drag.offer = offer;
    self->m_drag.serial = serial;
    // Without a device of Qt's, the drag is ours to answer.
    if (qtsDataDeviceIsOff())
        return self->answerDrag(serial);
    self->onGui([self, serial] { self->decideDrag(serial); });
}

void WaylandDataDevice::onLeave(void* data, wl_data_device*)
{
    auto* self = static_cast<WaylandDataDevice*>(data);
    // A drop Qt delivers is read after the compositor has left the window.
    if (!self->m_drag.dropped)
        self->forgetDrag();
}

void WaylandDataDevice::onMotion(void*, wl_data_device*, uint32_t, int32_t, int32_t) {}

void WaylandDataDevice::onDrop(void* data, wl_data_device*)
{
    auto* self = static_cast<WaylandDataDevice*>(data);
    if (!self->m_drag.offer)
        return;
    self->m_drag.dropped = true;
    if (self->m_drag.role == DragRole::Ours)
        self->post([self] {
            if (self->m_drag.offer && self->m_drag.role == DragRole::Ours)
                self->readDragOurselves();
        });
}

void WaylandDataDevice::onSelection(void* data, wl_data_device*, wl_data_offer* offer)
{
    auto* self = static_cast<WaylandDataDevice*>(data);
    if (self->m_selection && self->m_selection != self->m_drag.offer)
        self->forget(self->m_selection);
    self->m_selection = offer;
}

} // namespace platform
