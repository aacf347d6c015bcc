/*
 * Turns a clipboard's content or a drop into a PictureOffer without freezing the window, by a
 * route settled at construction: a worker thread, the Wayland data device, or Qt on the GUI
 * thread. The readers' results pass through offerOf() and Qt's data through throughQt(), so both
 * are judged by offeredPicture(). A fetch ends in deliver(), which emits fetched(), or in
 * cancel(). Both raise m_fetchNumber on the GUI thread, and an answer carrying an older number is
 * dropped. Drops are waited for in a local event loop, so other events, further drops among them,
 * can arrive meanwhile.
 */
#include "platform/desktop/offer_fetch.h"

#include "platform/desktop/data_control_selection.h"
#include "platform/desktop/wayland_data_device.h"
#include "platform/desktop/x11_selection.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <qguiapplication_platform.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

namespace platform {

namespace {

using offers::Clock;
using offers::Fetched;
using offers::Outcome;
using offers::wantedTypes;

// Why an offer is refused, in the program's translations.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(PictureOffer)
};
QString megabytes(std::int64_t bytes)
{
    // The shift divides by 1048576 and drops the remainder: 5767168 bytes, 5.5 of these units,
    // read as 5.
    return QString::number(bytes >> 20);
}

// The reason for an offer that could not be read, in the words of where it
// comes from.
QString reasonFor(Outcome outcome, OfferSource source, const OfferBounds& bounds)
{
    // Two significant digits, with no trailing zeros: 2000 ms reads as 2 and 1500 ms as 1.5.
    const QString seconds = QString::number(bounds.deadlineMs / 1000.0, 'g', 2);
    const bool drop = source == OfferSource::Drop;
    switch (outcome) {
    case Outcome::Silent:
        return drop ? Text::tr("The program it was dropped from did not answer within %1 s.").arg(seconds)
                    : Text::tr("The program holding the clipboard did not answer within %1 s.").arg(seconds);
    case Outcome::Stalled:
        return drop ? Text::tr("The program it was dropped from did not hand over the whole picture within %1 s.")
                          .arg(seconds)
                    : Text::tr("The program holding the clipboard did not hand over the whole picture within %1 s.")
                          .arg(seconds);
    case Outcome::TooLarge:
        return drop ? Text::tr("What was dropped is larger than %1 MB, the most a picture may have.")
                          .arg(megabytes(bounds.maxBytes))
                    : Text::tr("What the clipboard holds is larger than %1 MB, the most a picture may have.")
                          .arg(megabytes(bounds.maxBytes));
    case Outcome::Unreachable:
        return Text::tr("The clipboard cannot be read: there is no connection to the display.");
    // These yield an empty reason. The callers here send Unavailable on to Qt's reading, and the
    // worker discards Cancelled before an offer is made of it.
    case Outcome::Complete:
    case Outcome::Unavailable:
    case Outcome::Cancelled:
        break;
    }
    return {};
}

PictureOffer refusedOffer(const QString& reason)
{
    PictureOffer offer;
    offer.reason = reason;
    return offer;
}

// What was fetched is put back into a QMimeData, so that offeredPicture() applies the same rules
// to it as to an offer Qt hands over. An outcome other than Complete becomes a refusal, and bytes
// already fetched are left out.
PictureOffer offerOf(const Fetched& fetched, OfferSource source, const OfferBounds& bounds)
{
    if (fetched.outcome != Outcome::Complete)
        return refusedOffer(reasonFor(fetched.outcome, source, bounds));
    QMimeData mime;
    if (fetched.hasUriList)
        mime.setData(QStringLiteral("text/uri-list"), fetched.uriList);
    // The type is empty when no picture type was fetched or its data came empty. Then no picture
    // format is set, and offeredPicture() decides on the uri list alone, or on nothing.
    if (!fetched.type.isEmpty())
        mime.setData(fetched.type, fetched.bytes);
    return offeredPicture(mime, source);
}

} // namespace

// A reading on a worker thread of its own, cancelled and joined when it is
// destroyed.
class OfferWorker {
public:
    template <typename Work>
    explicit OfferWorker(Work work)
    {
        // Started in the constructor's body, when m_cancel already exists, since the thread uses
        // its descriptor at once.
        m_thread = std::thread([this, work] { work(m_cancel.fd()); });
    }
    ~OfferWorker()
    {
        // The trigger must precede the join: it wakes a reading that waits on the descriptor,
        // where the join alone would hold the calling thread until the reading ended by itself.
        m_cancel.trigger();
        m_thread.join();
    }

private:
    // Declared before the thread and so destroyed after it, which keeps the descriptor open for as
    // long as the work may poll it.
    offers::Cancel m_cancel;
    std::thread m_thread;
};

OfferChannel defaultOfferChannel()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return OfferChannel::X11;
    // A prefix is enough here, because Qt also has Wayland platform names with a suffix, such as
    // wayland-egl.
    if (platform.startsWith(QLatin1String("wayland")))
        return OfferChannel::Wayland;
    return OfferChannel::Qt;
}

OfferFetch::OfferFetch(QObject* parent) : OfferFetch(defaultOfferChannel(), OfferBounds{}, parent) {}

OfferFetch::OfferFetch(OfferChannel channel, OfferBounds bounds, QObject* parent)
    : QObject(parent), m_channel(channel), m_bounds(bounds)
{
    if (m_channel == OfferChannel::Wayland) {
        // This may give nothing. The channel then stays Wayland, but the clipboard is read by the
        // data-control worker and drops go through Qt.
        m_dataDevice = WaylandDataDevice::forApplication();
        if (m_dataDevice)
            connect(m_dataDevice.get(), &WaylandDataDevice::dropped, this, [this](const Fetched& fetched) {
                emit dropped(offerOf(fetched, OfferSource::Drop, m_bounds));
            });
        return;
    }
    if (m_channel == OfferChannel::X11)
        watchDropMessages();
}

void OfferFetch::watchDropMessages()
{
    // A drop's data is asked for with the time stamp of its drop message,
    // which Qt does not hand on: it is read off the message on its way in.
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = gui ? gui->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Without the X11 interface m_dropTime stays 0, which makes takeDrop() read through Qt.
    if (!x11)
        return;
    xcb_connection_t* c = x11->connection();
    // The 0 has the server create the atom if it does not exist yet, and 8 is the name's length. A
    // failed reply leaves m_dropAtom at 0, which also tells the destructor that no filter was
    // installed.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 8, "XdndDrop"), nullptr);
    m_dropAtom = reply ? reply->atom : 0;
    std::free(reply);
    if (m_dropAtom)
        gui->installNativeEventFilter(this);
}

OfferFetch::~OfferFetch()
{
    if (m_dropAtom && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    // The worker's code holds this object's pointer, so its thread has to be joined before the
    // members go.
    cancel();
}

bool OfferFetch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client, as drop messages are. Without the mask it
    // would keep them from matching.
    if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
        const auto* m = static_cast<const xcb_client_message_event_t*>(message);
        // Only with format 32 are the data 32-bit words; in an XdndDrop message the third of them
        // is the time stamp.
        if (m->type == m_dropAtom && m->format == 32)
            m_dropTime = m->data.data32[2];
    }
    // The message is only looked at: true would keep it from Qt, which still has to handle the
    // drop.
    return false;
}

PictureOffer OfferFetch::capped(PictureOffer offer, OfferSource source) const
{
    // It has come whole, so its size is known: said as it came.
    if (offer.kind == OfferKind::Data && offer.bytes.size() > m_bounds.maxBytes) {
        const QString came = megabytes(offer.bytes.size());
        const QString most = megabytes(m_bounds.maxBytes);
        return refusedOffer(source == OfferSource::Drop
                                ? Text::tr("What was dropped is %1 MB, more than the %2 MB a picture may have.")
                                      .arg(came, most)
                                : Text::tr("What the clipboard holds is %1 MB, more than the %2 MB a picture may have.")
                                      .arg(came, most));
    }
    return offer;
}

PictureOffer OfferFetch::takeDrop(const QMimeData& data, bool fromThisProcess)
{
    // While another drop is being waited for, this step is passed over and the drop is read
    // through Qt below, so readDrop() is not entered a second time from within its own wait.
    if (m_dataDevice && !fromThisProcess && m_dropState == DropState::NoDrop) {
        Fetched taken = takeDropFromDataDevice(data.formats());
        if (taken.outcome != Outcome::Unavailable)
            return offerOf(taken, OfferSource::Drop, m_bounds);
        // Our device did not see this drag (kwin gives it to Qt's alone).
    }
    // A time of 0 means that no drop message was noted, so there is no time stamp to ask the owner
    // with.
    if (m_channel != OfferChannel::X11 || fromThisProcess || m_dropTime == 0)
        return throughQt(data, OfferSource::Drop);
    // A drop that comes while one is read is a program sending drops of its
    // own accord, not a person dragging.
    if (m_dropState == DropState::TakingDrop)
        return refusedOffer(Text::tr("What was dropped is not a picture."));
    return takeDropFromX11(data.formats());
}

Fetched OfferFetch::takeDropFromDataDevice(const QStringList& types)
{
    // Set before the loop runs, as the loop may bring in another drop and takeDrop() must then see
    // this state.
    m_dropState = DropState::TakingDrop;
    Fetched taken;
    QEventLoop wait;
    m_dataDevice->readDrop(types, m_bounds, [&taken, &wait](const Fetched& fetched) {
        taken = fetched;
        wait.quit();
    });
    // Returns once the callback has quit the loop; until then the locals it refers to stay alive
    // on this stack.
    wait.exec();
    m_dropState = DropState::NoDrop;
    return taken;
}

PictureOffer OfferFetch::takeDropFromX11(const QStringList& types)
{
    m_dropState = DropState::TakingDrop;
    PictureOffer taken;
    QEventLoop wait;
    // Connected before the fetch starts. The worker's answer is queued to this thread, so it
    // cannot be emitted before the loop below runs.
    const QMetaObject::Connection c = connect(this, &OfferFetch::fetched, &wait, [&](const PictureOffer& offer) {
        taken = offer;
        wait.quit();
    });
    fetchDrop(types, m_dropTime);
    wait.exec();
    disconnect(c);
    m_dropState = DropState::NoDrop;
    return taken;
}

void OfferFetch::fetchClipboard()
{
    // Comes first because it raises m_fetchNumber: the number noted for the new fetch has to be
    // the one after it.
    cancel();
    if (m_dataDevice)
        return fetchClipboardFromDataDevice();
    // Reached on X11, and on Wayland without a data device. The clipboard request has no event to
    // take a time from, hence the current time, and the empty type list is not passed on.
    if (m_channel != OfferChannel::Qt)
        return readOnWorker(OfferSource::Clipboard, {}, XCB_CURRENT_TIME);
    m_fetchState = FetchState::Fetching;
    const unsigned number = m_fetchNumber;
    // Qt's clipboard is read right here, while the lambda is being built. Only the delivery is
    // queued, so that fetched() comes after this method has returned, as on the other routes.
    QMetaObject::invokeMethod(
        this,
        [this, number, offer = clipboardThroughQt()] {
            if (number == m_fetchNumber)
                deliver(offer);
        },
        Qt::QueuedConnection);
}

void OfferFetch::fetchClipboardFromDataDevice()
{
    m_fetchState = FetchState::Fetching;
    m_dataDeviceCancel = std::make_shared<offers::Cancel>();
    // The callback belongs to the data device's reading and may run after this object is gone, so
    // the pointer is tested before the number.
    const QPointer<OfferFetch> self(this);
    const unsigned number = m_fetchNumber;
    m_dataDevice->readSelection(m_bounds, m_dataDeviceCancel, [self, number](const Fetched& fetched) {
        if (self && number == self->m_fetchNumber)
            self->deliver(fetched.outcome == Outcome::Unavailable
                              ? self->clipboardThroughQt()
                              : offerOf(fetched, OfferSource::Clipboard, self->m_bounds));
    });
}

PictureOffer OfferFetch::clipboardThroughQt() const
{
    // Takes the place of a null clipboard, so that offeredPicture() still gets an object and gives
    // its answer for an empty offer.
    const QMimeData none;
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    return throughQt(clipboard ? *clipboard : none, OfferSource::Clipboard);
}

PictureOffer OfferFetch::throughQt(const QMimeData& offer, OfferSource source) const
{
    // offeredPicture() asks for the uri list and one picture type at most.
    const Clock::time_point start = Clock::now();
    const PictureOffer picture = capped(offeredPicture(offer, source), source);
    const Clock::duration took = Clock::now() - start;
    // Qt's Wayland reading gives up on a piece after 1 s without a byte and
    // hands back nothing, not even what had come: nothing after that long,
    // of a type the owner named, is the owner's silence, not an empty
    // offer; after longer still, the owner wrote for a while and stopped.
    constexpr auto qtPieceWait = std::chrono::milliseconds(1000);
    constexpr auto wroteFirst = std::chrono::milliseconds(400); // more than a silent owner's reading takes past 1 s
    const std::vector<QByteArray> wanted = wantedTypes();
    const bool named = std::any_of(wanted.begin(), wanted.end(),
                                   [&](const QByteArray& type) { return offer.hasFormat(QString::fromLatin1(type)); });
    // A refusal counts as nothing too, since offeredPicture() may answer missing data that way.
    const bool nothing = picture.kind == OfferKind::Refused || (picture.kind == OfferKind::Data && picture.bytes.isEmpty());
    // The 100 ms allow for a wait measured slightly short. On Wayland, with a wanted type named
    // and nothing brought, 700 ms returns the picture as it is, 950 or 1200 ms counts as silence,
    // and 1400 ms or more as stopping partway.
    if (m_channel != OfferChannel::Wayland || !nothing || !named || took < qtPieceWait - std::chrono::milliseconds(100))
        return picture;
    // The bounds are made up for the message: it should name Qt's wait of 1 s, not this object's
    // own deadline.
    if (took < qtPieceWait + wroteFirst)
        return refusedOffer(reasonFor(Outcome::Silent, source, OfferBounds{1000, m_bounds.maxBytes}));
    return refusedOffer(source == OfferSource::Drop
                            ? Text::tr("The program it was dropped from stopped partway through the picture: "
                                       "nothing more came for 1 s.")
                            : Text::tr("The program holding the clipboard stopped partway through the picture: "
                                       "nothing more came for 1 s."));
}

void OfferFetch::fetchDrop(const QStringList& types, quint32 time)
{
    cancel();
    readOnWorker(OfferSource::Drop, types, time);
}

void OfferFetch::readOnWorker(OfferSource source, const QStringList& types, quint32 time)
{
    // The worker gets copies, as the GUI thread may change m_fetchNumber while the reading runs.
    // It uses the object's pointer only to post the answer back.
    const OfferBounds bounds = m_bounds;
    const unsigned number = m_fetchNumber;
    const bool wayland = m_channel == OfferChannel::Wayland;
    m_fetchState = FetchState::Fetching;
    m_worker = std::make_unique<OfferWorker>([this, bounds, number, source, types, time, wayland](int cancelFd) {
        const bool drop = source == OfferSource::Drop;
        const Fetched fetched = wayland ? offers::readDataControlSelection(bounds, cancelFd)
                                        : offers::readX11Selection(drop ? "XdndSelection" : "CLIPBOARD", time,
                                                                   drop ? &types : nullptr, bounds, cancelFd);
        // Whoever cancelled has already moved on to another number, so there is nobody to answer.
        if (fetched.outcome == Outcome::Cancelled)
            return;
        // Posted to the GUI thread because deliver() destroys the worker and joins its thread,
        // which that thread could not do to itself.
        QMetaObject::invokeMethod(
            this,
            [this, number, fetched, bounds, source] {
                // An answer may already be in the queue when cancel() runs; joining the worker
                // does not take it back.
                if (number != m_fetchNumber)
                    return;
                // Where the compositor keeps the selection to itself, Qt
                // reads it, here.
                deliver(fetched.outcome == Outcome::Unavailable ? clipboardThroughQt()
                                                                : offerOf(fetched, source, bounds));
            },
            Qt::QueuedConnection);
    });
}

void OfferFetch::deliver(const PictureOffer& offer)
{
    // State, number and worker are settled before the signal, because a slot may start the next
    // fetch at once. Resetting the worker after the emit would destroy that new fetch's worker.
    // The join is short here: the thread has posted its answer and has nothing left but to return.
    ++m_fetchNumber;
    m_fetchState = FetchState::Idle;
    m_worker.reset();
    emit fetched(offer);
}

void OfferFetch::cancel()
{
    if (m_dataDeviceCancel) {
        m_dataDeviceCancel->trigger();
        m_dataDeviceCancel.reset();
    }
    // Disowns answers that are queued or still to come, so the cancelled fetch emits nothing. With
    // no fetch running it merely skips a number.
    ++m_fetchNumber;
    m_fetchState = FetchState::Idle;
    m_worker.reset();
}

bool OfferFetch::isRunning() const
{
    return m_fetchState == FetchState::Fetching;
}

} // namespace platform
