// Reading what another program offers, the clipboard's content or a drop's,
// without ever stopping the window.
//
// Another program answers for its offer, and it may answer slowly, never, in
// part or with gigabytes. OfferFetch chooses the reader, one unit each: on
// X11 the offer is read over a connection of our own to the X server, on a
// thread of its own (x11_selection.h): the owner's types asked once, one
// text/uri-list and one picture type fetched at most, transfers in pieces
// (INCR) followed, all within one deadline, and the bytes counted as they
// come and refused past the cap. On Wayland the clipboard and drops are read
// the same way through a data device of our own on Qt's connection, on a
// worker with its own event queue (wayland_data_device.h); where Qt's
// connection has no seat, the clipboard over a connection of our own with
// the data-control protocol where the compositor has it
// (data_control_selection.h). Elsewhere Qt's clipboard and drop
// data are read on the GUI thread, under the limits Qt keeps there, and the
// cap is applied to what they hand back; so are weston's clipboard and
// kwin's drops where Qt's own device cannot be switched off
// (qt_data_device.h).
//
// What is fetched then goes through offeredPicture(), as what a QMimeData
// offers does: a file, a picture's bytes, or a reason.
#pragma once

#include "platform/desktop/offer_read.h"
#include "platform/picture/mime_picture.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace platform {

// How an offer is read: over our own connection to the X server, through our
// own data device on Qt's Wayland connection, each on a worker thread, or
// through Qt's clipboard and drop data on the GUI thread.
enum class OfferChannel { X11, Wayland, Qt };

// By the platform the GUI runs on: xcb, wayland, or another.
OfferChannel defaultOfferChannel();

class OfferWorker;
class WaylandDataDevice;

// One fetch at a time, without waiting: a fetch returns at once and
// fetched() comes later, from the event loop, exactly once per fetch unless
// cancel() comes first. A new fetch cancels the running one, and so does
// destroying the object.
class OfferFetch : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit OfferFetch(QObject* parent = nullptr);
    OfferFetch(OfferChannel channel, OfferBounds bounds, QObject* parent = nullptr);
    ~OfferFetch() override;

    OfferChannel channel() const { return m_channel; }

    // The clipboard's picture.
    void fetchClipboard();
    // A drop's picture on X11, read from the program it comes from while the
    // drop lasts: the types the drop offers and the time stamp of its drop
    // message, by which that program knows the request.
    void fetchDrop(const QStringList& types, quint32 time);
    void cancel();
    bool isRunning() const;

    // What a drop offers, read while the drop lasts and returned. On X11 the
    // data comes from the program it was dropped from, over our own
    // connection, and on Wayland from our own data device's offer of the
    // same drag, while a local event loop keeps the window going (for the
    // deadline at most); elsewhere (a drag our device did not see), and for
    // a drop from this process, from the drop's own data, with the cap
    // applied to what it hands back.
    PictureOffer takeDrop(const QMimeData& data, bool fromThisProcess);

signals:
    void fetched(const platform::PictureOffer& offer);
    // A drop that came to the window outside Qt's drop events, read
    // (Wayland, where the compositor gave the drag to our data device alone).
    void dropped(const platform::PictureOffer& offer);

private:
    // Notes the time stamp of each drop message as it comes in (X11).
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void watchDropMessages();
    PictureOffer capped(PictureOffer offer, OfferSource source) const;
    offers::Fetched takeDropFromDataDevice(const QStringList& types);
    PictureOffer takeDropFromX11(const QStringList& types);
    void fetchClipboardFromDataDevice();
    void readOnWorker(OfferSource source, const QStringList& types, quint32 time);
    PictureOffer clipboardThroughQt() const;
    // What Qt reads of offer on the GUI thread, capped once it has come, and
    // the reason where it brought nothing: what was seen of the owner.
    PictureOffer throughQt(const QMimeData& offer, OfferSource source) const;
    void deliver(const PictureOffer& offer);

    // What fetching is doing:
    //   Idle     -> Fetching  by fetchClipboard() or fetchDrop()
    //   Fetching -> Idle      by the fetch's answer (fetched() is emitted)
    //                         or by cancel(), which a new fetch calls first
    // Each fetch is numbered; an answer that comes back for another number
    // than m_fetchNumber belongs to a fetch cancelled since, and is dropped.
    enum class FetchState { Idle, Fetching };
    // Whether takeDrop() waits in a local event loop for a drop's data:
    //   NoDrop -> TakingDrop  while the loop runs, and back once it ends.
    // A drop that comes while TakingDrop is not read the same way: on X11
    // it is refused (a program sending drops of its own accord), on Wayland
    // it is read through Qt.
    enum class DropState { NoDrop, TakingDrop };

    OfferChannel m_channel;
    OfferBounds m_bounds;
    std::unique_ptr<OfferWorker> m_worker;
    std::shared_ptr<WaylandDataDevice> m_dataDevice;
    std::shared_ptr<offers::Cancel> m_dataDeviceCancel; // of the data device's reading
    FetchState m_fetchState = FetchState::Idle;
    unsigned m_fetchNumber = 0; // of the fetch whose answer is awaited
    DropState m_dropState = DropState::NoDrop;
    quint32 m_dropAtom = 0; // XdndDrop, where drops are watched
    quint32 m_dropTime = 0; // of the last drop message
};

} // namespace platform
