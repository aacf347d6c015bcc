#include "platform/core/terminal_text.h"

#include <cstdint>

namespace platform {

namespace {

// The length of the valid UTF-8 sequence at the start of rest (RFC 3629:
// no overlong form, no surrogate, nothing past U+10FFFF), with its code
// point; 0 where the first byte starts none.
std::size_t utf8Sequence(std::string_view rest, char32_t& point)
{
    const auto byte = [&](std::size_t i) { return std::uint8_t(rest[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    char32_t least = 0; // the smallest code point of that length
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (rest.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        point = (point << 6) | (byte(i) & 0x3F);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}

bool isControl(char32_t point)
{
    return point < 0x20 || point == 0x7F || (point >= 0x80 && point <= 0x9F);
}

void appendEscaped(std::string& out, std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char c : bytes) {
        const auto b = std::uint8_t(c);
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
}

} // namespace

std::string terminalSafe(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        char32_t point = 0;
        const std::size_t length = utf8Sequence(bytes, point);
        if (length == 0)
            appendEscaped(out, bytes.substr(0, 1));
        else if (isControl(point))
            appendEscaped(out, bytes.substr(0, length));
        else
            out.append(bytes.substr(0, length));
        bytes.remove_prefix(length == 0 ? 1 : length);
    }
    return out;
}

} // namespace platform
