// terminalSafe: what reaches a terminal of a name or a text from outside.
#include "platform/core/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Row {
    const char* name;
    // A std::string, not a const char*, so that the row with a NUL inside keeps the bytes after
    // it.
    std::string in;
    std::string out;
};

TEST(TerminalSafe, ControlsAndInvalidBytesAreEscapedTheRestKept)
{
    using namespace std::string_literals;
    // Hex escapes take every hex digit that follows, so literals such as "\x9b" "2J" are split to
    // keep the 2 out of the escape. An input backslash stays single: ESC, backslash, x becomes
    // \x1b\x, so the result cannot be turned back into the input.
    const Row rows[] = {
        {"plain ASCII", "still-20270102.png", "still-20270102.png"},
        {"empty", "", ""},
        {"OSC: a new title for the terminal", "\x1b]0;owned\x07.png", "\\x1b]0;owned\\x07.png"},
        {"OSC ended by ST", "\x1b]2;t\x1b\\x.png", "\\x1b]2;t\\x1b\\x.png"},
        {"CSI: clear the screen, red", "\x1b[2J\x1b[31mred.png", "\\x1b[2J\\x1b[31mred.png"},
        {"newline, tab, carriage return, backspace", "a\nb\tc\rd\be", "a\\x0ab\\x09c\\x0dd\\x08e"},
        {"NUL inside", "a\0b"s, "a\\x00b"},
        {"DEL", "a\x7f" "b", "a\\x7fb"},
        {"C1 as UTF-8: CSI U+009B, NEL U+0085, U+0080, U+009F", "\xc2\x9b" "2J\xc2\x85\xc2\x80\xc2\x9f",
         "\\xc2\\x9b2J\\xc2\\x85\\xc2\\x80\\xc2\\x9f"},
        {"a raw 0x9b byte, as a Latin-1 CSI", "\x9b" "2J.png", "\\x9b2J.png"},
        {"invalid: Latin-1 e acute", "caf\xe9.png", "caf\\xe9.png"},
        {"invalid: a cut sequence at the end", "ab\xe2\x82", "ab\\xe2\\x82"},
        {"invalid: a cut sequence before ASCII", "\xe2\x82" "x", "\\xe2\\x82x"},
        {"invalid: an overlong slash and an overlong ESC", "\xc0\xaf\xc0\x9b", "\\xc0\\xaf\\xc0\\x9b"},
        {"invalid: a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"invalid: past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"invalid: 0xff and 0xfe", "\xff\xfe", "\\xff\\xfe"},
        {"valid non-ASCII is kept", "Größe – 画像 🖼.png", "Größe – 画像 🖼.png"},
        {"U+00A0 and U+FFFD are no controls", "a\xc2\xa0" "b\xef\xbf\xbd", "a\xc2\xa0" "b\xef\xbf\xbd"},
        {"the largest code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string safe = platform::terminalSafe(row.in);
        EXPECT_EQ(safe, row.out);
        // This holds whatever the table expects, but only for single-byte controls: 0x80 to 0x9f
        // also occur inside valid UTF-8, as in the dash e2 80 93, so C1 rests on the rows above.
        for (const char c : safe) {
            // Where char is signed, 0xc3 would be -61, below 0x20, and kept UTF-8 would fail.
            const auto b = static_cast<unsigned char>(c);
            EXPECT_FALSE(b < 0x20 || b == 0x7f) << "a control byte " << int(b) << " got through";
        }
    }
}

} // namespace
