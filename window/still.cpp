#include "still.h"

#include "form1.h"

#include "platform/picture/picture_saver.h"
#include "platform/qt/plain_message.h"

#include <QDateTime>
#include <QFileInfo>

Still::Still(Form1& form) : CommonDialog2(&form), m_form(form)
{
    CommonDialog2.DialogTitle = tr("Save a Still");
    //: A description and its pattern, parted by |: only the description is
    //: translated.
    CommonDialog2.Filter = tr("PNG Images|*.png");
}

void Still::save()
{
    // The picture of the moment the user asked; the one on the display goes
    // on moving while the dialog is up.
    const QImage still = m_form.Picture2.snapshot();
    if (still.isNull()) {
        m_form.warn(QStringLiteral("SaveFailed"), tr("There is no picture to save."),
                    tr("The window is too small to show one."));
        return;
    }
    CommonDialog2.FileName =
        QStringLiteral("quorvane-%1.png").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    CommonDialog2.ShowSave();
    const QString path = CommonDialog2.FileName;
    if (path.isEmpty())
        return;
    const platform::SaveResult saved = platform::SavePicture(still, path);
    if (!saved.ok())
        m_form.warn(QStringLiteral("SaveFailed"),
                    tr("The still could not be saved as \"%1\".").arg(platform::isolated(QFileInfo(path).fileName())),
                    saved.reason);
}
