// What a drop on the window or the clipboard offers as a picture: one local
// file to import as the open dialog's choice is imported, the bytes of a
// picture to hand to the decoder as they are, or a reason to refuse it.
//
// The bytes are never decoded here: QMimeData::imageData() would decode them
// in this process, so only the raw data of the picture types below is taken.
#pragma once

#include <QByteArray>
#include <QString>

class QMimeData;

namespace platform {

enum class OfferKind { File, Data, Refused };

struct PictureOffer {
    OfferKind kind = OfferKind::Refused;
    QString path;     // File: the local path
    QByteArray bytes; // Data: the picture's bytes, as offered
    QString type;     // Data: the MIME type they came as, e.g. "image/png"
    QString reason;   // Refused: why, for a person
};

// Where the offer comes from, for the words of a refusal.
enum class OfferSource { Drop, Clipboard };

// The picture types taken as data, in the order they are preferred when
// several are offered.
inline constexpr const char* kPictureDataTypes[] = {"image/png", "image/jpeg", "image/gif", "image/bmp",
                                                    "image/webp"};

// Decides by what is offered, in this order:
//  1. more than one file or address: refused, one picture at a time;
//  2. one local file: that file, whatever its name (the loader decides
//     whether it is a picture);
//  3. data of one of the picture types: those bytes;
//  4. one address elsewhere (http, ...): refused, only this computer's files;
//  5. anything else (text, say): refused, not a picture.
PictureOffer offeredPicture(const QMimeData& offer, OfferSource source);

} // namespace platform
