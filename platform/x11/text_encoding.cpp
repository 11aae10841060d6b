/*
 * Converts text between UTF-16 strings, UTF-8, single code points and Latin-1; each function
 * stands alone with no shared state.
 */
#include "platform/x11/text_encoding.h"

#include <cstdint>

namespace Zeph::Native::X11 {

std::string to_utf8(const std::u16string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        // A high surrogate followed by a low one merges into one code point; an unpaired surrogate
        // is encoded as itself.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string to_utf16(std::uint32_t code_point) {
    if (code_point < 0x10000) {
        return std::u16string(1, static_cast<char16_t>(code_point));
    }
    // Example: U+1F600 gives offset 0xF600, so the units are D83D and DE00.
    const std::uint32_t offset = code_point - 0x10000;
    return {static_cast<char16_t>(0xD800 + (offset >> 10)),
            static_cast<char16_t>(0xDC00 + (offset & 0x3FF))};
}

std::string to_latin1(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        // Each UTF-16 unit maps to one byte, so a surrogate pair becomes two question marks.
        out += c < 0x100 ? static_cast<char>(c) : '?';
    }
    return out;
}

}  // namespace Zeph::Native::X11
