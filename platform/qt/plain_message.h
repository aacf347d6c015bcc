// Message boxes whose texts hold names and words from outside: a file's
// name, a reason the decoder or another program gave.
#pragma once

#include "platform/picture/isolate.h"

#include <QString>

class QMessageBox;

namespace platform {

// Gives box its text and informative text as plain text, never markup, so
// that a file named "<img src=z>.png" is shown as it is and Qt loads no z.
// Each of the box's labels is plain text before it gets its text, since a
// label parses markup as soon as it is given some. No informative text when
// informative is empty.
void setPlainTexts(QMessageBox& box, const QString& text, const QString& informative = {});

// A sentence set after a colon inside another ("... could not be imported:
// it is not a picture."): its capital stays where the language of the
// translation keeps one there (German) and goes where it does not (English,
// French). A word of capitals (JPEG) keeps them.
QString afterColon(const QString& sentence);

} // namespace platform
