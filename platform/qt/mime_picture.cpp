/*
 * Turns the content of a drop or the clipboard into one offer: the path of a single local file,
 * else the bytes of a picture type, else a refusal with a translated reason.
 */
#include "platform/qt/mime_picture.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QUrl>

namespace platform {

namespace {

PictureOffer refused(const QString& reason)
{
    PictureOffer offer;
    offer.reason = reason;
    return offer;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("platform::PictureOffer", text);
}

} // namespace

PictureOffer offeredPicture(const QMimeData& offer, OfferSource source)
{
    const QList<QUrl> urls = offer.hasUrls() ? offer.urls() : QList<QUrl>();
    // This comes before the data test, so several addresses are refused even if picture data came
    // with them.
    if (urls.size() > 1)
        return refused(tr("Only one picture can be imported at a time, and %1 files were given.").arg(urls.size()));
    if (urls.size() == 1 && urls.front().isLocalFile()) {
        PictureOffer file;
        file.kind = OfferKind::File;
        file.path = urls.front().toLocalFile();
        return file;
    }
    // The first listed type that the offer has wins, so the table's order is the order of
    // preference. A lone remote address gets here too and is refused only if no such data came
    // with it.
    for (const char* type : kPictureDataTypes) {
        const QString mime = QString::fromLatin1(type);
        if (!offer.hasFormat(mime))
            continue;
        PictureOffer data;
        data.kind = OfferKind::Data;
        data.bytes = offer.data(mime);
        data.type = mime;
        return data;
    }
    if (urls.size() == 1)
        return refused(tr("Only a picture on this computer can be imported; this one is at %1.")
                           .arg(urls.front().toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
    return refused(source == OfferSource::Drop ? tr("What was dropped is not a picture.")
                                               : tr("The clipboard holds no picture."));
}

} // namespace platform
