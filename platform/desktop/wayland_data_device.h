// Offers on Wayland, read through a data device of the program's own on Qt's
// connection to the compositor, with an event queue of its own that a worker
// thread dispatches: the clipboard's offer and a drop's are read there, off
// the GUI thread, with one deadline and the cap counted as bytes arrive.
//
// Qt's connection, because the compositor tells only the client that has
// the keyboard what the clipboard holds, and only the client under the
// pointer what is dragged; the first seat, as Qt's is, since a data device
// belongs to one.
//
//   us (worker)                       the compositor
//   get_data_device(seat)       ----> data_offer(offer), offer(type)...,
//                               <---- selection(offer)            (focus)
//                               <---- data_offer, enter(offer)    (a drag)
//   receive(offer, type, pipe)  ----> hands the pipe to the owner,
//   read the pipe to its end          which writes into it
//
// A drag goes to one data device of a client on weston and mutter (the
// newest, so ours), to the oldest on kwin (Qt's) and to all of them on
// wlroots compositors (sway). Where Qt's device sees it, Qt keeps the drag
// protocol and delivers the drop to the window, and the drop's data is read
// from our device's offer of the same drag. Where only ours sees it, ours
// answers the drag (a copy, as the window takes every drop) and reads the
// drop itself. Which of the two holds is learnt per drag: once our device has
// seen a drag enter, a round trip on Qt's own queue shows whether Qt's
// device had it too (its drag reaches the window before the round trip's
// answer does). On wlroots the drag's offers of one client share their
// source: the first destroyed before the drop is read (Qt destroys its own
// at the leave that follows the drop) ends the source, so our device asks
// for the data from within Qt's drop handler (readDrop()).
#pragma once

#include "platform/desktop/offer_read.h"

#include <QObject>
#include <QStringList>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct wl_callback;
struct wl_callback_listener;
struct wl_data_device;
struct wl_data_device_listener;
struct wl_data_device_manager;
struct wl_data_offer;
struct wl_data_offer_listener;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_registry_listener;
struct wl_seat;
struct wl_surface;

namespace platform {

class WaylandDataDevice : public QObject {
    Q_OBJECT
public:
    // The program's one data device on Qt's connection: one, since a drag
    // goes to a single device of a client on most compositors. Null where the
    // GUI is not on Wayland, or the compositor has no seat or no data
    // device manager.
    static std::shared_ptr<WaylandDataDevice> forApplication();
    ~WaylandDataDevice() override;

    // Called on the GUI thread with what was read.
    using Done = std::function<void(const offers::Fetched&)>;

    // The clipboard's offer, as the compositor last told it.
    void readSelection(const OfferBounds& bounds, std::shared_ptr<offers::Cancel> cancel, Done done);
    // The offer of the drag Qt has just dropped on the window, matched by
    // the types it offers; Unavailable where our device did not see it.
    // Called from Qt's drop handler, before it returns: the data is asked
    // for before this returns, read after.
    void readDrop(const QStringList& types, const OfferBounds& bounds, Done done);

signals:
    // A drop our device answered and read itself, Qt's not having seen it.
    void dropped(const platform::offers::Fetched& fetched);

protected:
    // Notes whether Qt's device has a drag (DragEnter to DragLeave or Drop).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What an offer of our device has named, as its events come.
    struct Offer {
        std::vector<std::string> types;
        uint32_t sourceActions = 0;
    };
    // The drag our device has seen enter, and who answers it.
    enum class DragRole { Undecided, Qt, Ours };
    struct Drag {
        wl_data_offer* offer = nullptr;
        uint32_t serial = 0;
        DragRole role = DragRole::Undecided;
        bool dropped = false;
    };

    explicit WaylandDataDevice(wl_display* display);
    bool ready() const { return m_device != nullptr; }

    // The worker: dispatches our queue and runs the jobs posted to it.
    void run();
    void post(std::function<void()> job);
    // On the worker: a round trip on our queue, so that what the compositor
    // said before it has been dispatched.
    offers::Outcome roundtrip(offers::Clock::time_point deadline, int cancelFd);
    offers::Fetched readOffer(wl_data_offer* offer, const OfferBounds& bounds, int cancelFd);
    // Whether the drag our device has is the one Qt dropped, by its types.
    bool isQtsDrag(const QStringList& types);
    // Asks at once for each type of offer that is read (the uri list, the
    // first picture type), through a pipe each, by the index of
    // offers::wantedTypes(); -1 where not asked. readAsked() reads them.
    std::vector<int> askAtOnce(wl_data_offer* offer);
    offers::Fetched readAsked(wl_data_offer* offer, std::vector<int>& pipes, const OfferBounds& bounds);
    void forget(wl_data_offer* offer);
    void forgetDrag();
    // Answers the drag that entered with serial, where Qt's device has none.
    void answerDrag(uint32_t serial);
    void readDragOurselves();

    // On the GUI thread: whether Qt's device had the drag that entered ours.
    void decideDrag(uint32_t serial);
    void onGui(std::function<void()> call);

    // Events of the registry, of our device and of its offers, on the worker
    // (the registry's on the GUI thread, at the start).
    static void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    static void onDataOffer(void* data, wl_data_device* device, wl_data_offer* offer);
    static void onEnter(void* data, wl_data_device* device, uint32_t serial, wl_surface* surface, int32_t x,
                        int32_t y, wl_data_offer* offer);
    static void onLeave(void* data, wl_data_device* device);
    static void onMotion(void* data, wl_data_device* device, uint32_t time, int32_t x, int32_t y);
    static void onDrop(void* data, wl_data_device* device);
    static void onSelection(void* data, wl_data_device* device, wl_data_offer* offer);
    static void onOfferType(void* data, wl_data_offer* offer, const char* type);
    static void onSourceActions(void* data, wl_data_offer* offer, uint32_t actions);
    static void onOfferAction(void*, wl_data_offer*, uint32_t) {}
    // The answer to the round trip of decideDrag(), on the GUI thread.
    static void onDragChecked(void* data, wl_callback* callback, uint32_t time);
    static const wl_registry_listener kRegistryListener;
    static const wl_data_device_listener kDeviceListener;
    static const wl_data_offer_listener kOfferListener;
    static const wl_callback_listener kDragCheckListener;

    // The device forApplication() hands out, while one holds it.
    static std::weak_ptr<WaylandDataDevice> s_forApplication;

    wl_display* m_display;                     // Qt's
    wl_event_queue* m_queue = nullptr;         // ours
    wl_display* m_displayOnQueue = nullptr;    // a wrapper of Qt's display on our queue
    wl_seat* m_seat = nullptr;                 // ours, of the seat Qt's is
    wl_registry* m_registry = nullptr;
    wl_data_device_manager* m_manager = nullptr;
    wl_data_device* m_device = nullptr;

    // Worker only.
    std::map<wl_data_offer*, Offer> m_offers;
    wl_data_offer* m_selection = nullptr;
    Drag m_drag;

    // GUI thread only.
    bool m_qtDragging = false;
    std::map<wl_callback*, uint32_t> m_pendingChecks; // round trips on Qt's queue, by drag serial

    std::mutex m_mutex;
    std::deque<std::function<void()>> m_jobs; // under m_mutex
    bool m_stopping = false;                  // under m_mutex
    int m_wake = -1;                          // eventfd: a job or the stop
    int m_stop = -1;                          // eventfd: the stop, for readings under way
    std::thread m_thread;
};

} // namespace platform
