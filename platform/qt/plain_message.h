// Message boxes whose texts hold names and words from outside: a file's
// name, a reason the decoder or another program gave.
#pragma once

#include <QString>

class QMessageBox;

namespace platform {

// Gives box its text and informative text as plain text, never markup, so
// that a file named "<img src=z>.png" is shown as it is and Qt loads no z.
// Each of the box's labels is plain text before it gets its text, since a
// label parses markup as soon as it is given some. No informative text when
// informative is empty.
void setPlainTexts(QMessageBox& box, const QString& text, const QString& informative = {});

// outside set off as a Unicode isolate (U+2068 FIRST STRONG ISOLATE before
// it, U+2069 POP DIRECTIONAL ISOLATE after it), to be put into a sentence of
// the program's: its own direction is found from its first strong letter,
// and no override or embedding it holds (U+202E in a file named
// "x\u202Egnp.exe.png") runs on past it to turn the sentence around.
QString isolated(const QString& outside);

// The two marks in UTF-8, for text written out as bytes.
inline constexpr char kIsolateStart[] = "\xe2\x81\xa8";
inline constexpr char kIsolateEnd[] = "\xe2\x81\xa9";

} // namespace platform
