#pragma once

// The encodings X window properties carry titles and class names in.

#include <cstdint>
#include <string>

namespace Zeph::Native::X11 {

// UTF-16 to UTF-8; a surrogate pair becomes one four-byte sequence.
std::string to_utf8(const std::u16string& text);

// One code point as its UTF-16 units: two surrogates beyond the basic plane.
std::u16string to_utf16(std::uint32_t code_point);

// WM_NAME is Latin-1; characters beyond it become '?'.
std::string to_latin1(const std::u16string& text);

}  // namespace Zeph::Native::X11
