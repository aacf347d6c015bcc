/*
 * Sorts what a drop or the clipboard holds into a local file, raw picture bytes or a refusal
 * worded for a person. The first check that fits returns, so a local file wins over picture data
 * offered beside it, while a web address that comes with picture data is taken for its data and
 * not refused.
 */
#include "platform/picture/mime_picture.h"
#include "platform/picture/isolate.h"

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

// The reasons of a refused offer, in the program's translations.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(PictureOffer)
};

} // namespace

PictureOffer offeredPicture(const QMimeData& offer, OfferSource source)
{
    const QList<QUrl> urls = offer.hasUrls() ? offer.urls() : QList<QUrl>();
    if (urls.size() > 1)
        return refused(Text::tr("Only one picture can be imported at a time, but %1 files were given.").arg(urls.size()));
    if (urls.size() == 1 && urls.front().isLocalFile()) {
        PictureOffer file;
        file.kind = OfferKind::File;
        file.path = urls.front().toLocalFile();
        return file;
    }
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
    // Reached only when the address brought no picture data along. User name, password and query
    // are cut from what is shown, as they can carry private details.
    if (urls.size() == 1)
        return refused(Text::tr("Only a picture on this computer can be imported; this one is at %1.")
                           .arg(isolated(urls.front().toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery))));
    return refused(source == OfferSource::Drop ? Text::tr("What was dropped is not a picture.")
                                               : Text::tr("The clipboard holds no picture."));
}

} // namespace platform
