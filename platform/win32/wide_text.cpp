/*
 * Converts the seam's UTF-16 strings to Win32 wide strings unit for unit, and converts wide text
 * to UTF-8 by asking Windows first for the byte count and then for the bytes.
 */
#include "platform/win32/wide_text.h"

#include "platform/win32/windows_api.h"

namespace Zeph::Native::Win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 wide characters are UTF-16 units");

std::wstring to_wide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

std::string to_utf8(const std::wstring& text) {
    if (text.empty()) {
        return "";
    }
    const int wide_length = static_cast<int>(text.size());
    // With no output buffer the call only counts bytes: a lone U+00E9 needs 2.
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), wide_length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wide_length, utf8.data(), length, nullptr,
                        nullptr);
    return utf8;
}

}  // namespace Zeph::Native::Win32
