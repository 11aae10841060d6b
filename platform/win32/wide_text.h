#pragma once

// The seam's 16-bit strings as the wide strings of the Win32 API, and wide strings as UTF-8.

#include <string>

namespace Zeph::Native::Win32 {

// Windows' wchar_t holds the same UTF-16 code units as char16_t.
std::wstring to_wide(const std::u16string& text);

// The UTF-8 form of wide text, for messages; unpaired surrogates become U+FFFD.
std::string to_utf8(const std::wstring& text);

}  // namespace Zeph::Native::Win32
