#include "drop_paste.h"

#include "form1.h"

#include <QDragEnterEvent>
#include <QDropEvent>

DropAndPaste::DropAndPaste(Form1& form) : m_form(form)
{
    connect(&m_pasted, &platform::OfferFetch::fetched, this,
            [this](const platform::PictureOffer& offer) {
                takePicture(offer, tr("The pasted picture could not be imported"));
            });
    // On Wayland a drop may reach us past Qt's drop events (see OfferFetch).
    connect(&m_dropped, &platform::OfferFetch::dropped, this,
            [this](const platform::PictureOffer& offer) {
                takePicture(offer, tr("The dropped picture could not be imported"));
            });
    form.setAcceptDrops(true);
    form.installEventFilter(this);
}

bool DropAndPaste::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != &m_form)
        return QObject::eventFilter(watched, e);
    if (e->type() == QEvent::DragEnter) {
        // Whatever is offered is taken in, so that what is no picture gets
        // its reason too; always as a copy, so the program it comes from
        // never removes a file it took for moved.
        auto* enter = static_cast<QDragEnterEvent*>(e);
        if (enter->possibleActions() & Qt::CopyAction) {
            enter->setDropAction(Qt::CopyAction);
            enter->accept();
        }
        return true;
    }
    if (e->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(e);
        const platform::PictureOffer offer = m_dropped.takeDrop(*drop->mimeData(), drop->source() != nullptr);
        if (offer.kind == platform::OfferKind::Refused) {
            drop->ignore();
        } else {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
        }
        // Once the drop has ended: a message box here would keep the program
        // it came from waiting.
        QMetaObject::invokeMethod(
            this, [this, offer] { takePicture(offer, tr("The dropped picture could not be imported")); },
            Qt::QueuedConnection);
        return true;
    }
    return QObject::eventFilter(watched, e);
}

void DropAndPaste::paste()
{
    m_pasted.fetchClipboard();
}

void DropAndPaste::takePicture(const platform::PictureOffer& offer, const QString& failed)
{
    switch (offer.kind) {
    case platform::OfferKind::File:
        m_form.importFile(offer.path);
        break;
    case platform::OfferKind::Data:
        m_form.importData(offer.bytes, failed);
        break;
    case platform::OfferKind::Refused:
        m_form.showImportFailure(failed, offer.reason);
        break;
    }
}
