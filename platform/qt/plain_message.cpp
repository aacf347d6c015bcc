#include "platform/qt/plain_message.h"

#include <QLabel>
#include <QMessageBox>

namespace platform {

void setPlainTexts(QMessageBox& box, const QString& text, const QString& informative)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    if (informative.isEmpty())
        return;
    // The box's setTextFormat reaches its main label only (Qt 6.4): the
    // label the informative text makes is set plain once it is there, over
    // a blank, and only then given the text.
    box.setInformativeText(QStringLiteral(" "));
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    box.setInformativeText(informative);
}

} // namespace platform
