// Drop and paste: a picture dropped on the window or pasted with Ctrl+V. What
// is offered is read without stopping the window, within a deadline and a
// cap (platform::OfferFetch), and decided (platform::offeredPicture), then
// taken: one local file is imported as the "i" button imports the file its
// dialog gives, the bytes of a picture go to the decoder as they are. Several
// files, a remote address or what is no picture get the import's message with
// the reason, and nothing changes.
#pragma once

#include "platform/desktop/offer_fetch.h"
#include "platform/picture/mime_picture.h"

#include <QObject>

class Form1;

class DropAndPaste : public QObject {
    Q_OBJECT
public:
    explicit DropAndPaste(Form1& form);

    // What the clipboard offers now; taken once it has been read.
    void paste();
    // What a drop or the clipboard offered, taken as said above; failed is
    // the first half of the message of a refusal (Form1::importData()).
    void takePicture(const platform::PictureOffer& offer, const QString& failed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Form1& m_form;
    platform::OfferFetch m_pasted;
    platform::OfferFetch m_dropped;
};
