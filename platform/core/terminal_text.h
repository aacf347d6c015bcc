// Text from outside (a file name, what the decoder or another program said)
// made safe to write to a terminal.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// bytes as a terminal shows them without obeying any of them: every
// character that is valid UTF-8 and no control character passes as it is;
// a C0 control (newline and tab too), DEL, a C1 control (U+0080 to U+009F)
// and every byte that is no part of valid UTF-8 are written as \xNN, one
// for each of their bytes (ESC is \x1b, U+009B is \xc2\x9b, a lone 0x9b
// byte \x9b). No escape sequence, title, colour or cursor movement that
// bytes holds reaches the terminal, and a name cannot start a line of its
// own.
std::string terminalSafe(std::string_view bytes);

} // namespace platform
