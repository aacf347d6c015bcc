// Text from outside (a file's name, an address another program offered) put
// into a sentence of the program's, as shown in a message box and written
// to stderr.
#pragma once

#include <QChar>
#include <QString>

namespace platform {

// outside set off as a Unicode isolate (U+2068 FIRST STRONG ISOLATE before
// it, U+2069 POP DIRECTIONAL ISOLATE after it): its own direction is found
// from its first strong letter, and no override or embedding it holds
// (U+202E in a file named "x\u202Egnp.exe.png") runs on past it to turn
// the sentence around.
inline QString isolated(const QString& outside)
{
    return QChar(0x2068) + outside + QChar(0x2069);
}

// The two marks in UTF-8, for text written out as bytes.
inline constexpr char kIsolateStart[] = "\xe2\x81\xa8";
inline constexpr char kIsolateEnd[] = "\xe2\x81\xa9";

} // namespace platform
