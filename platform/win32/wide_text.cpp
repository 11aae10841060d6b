#include "platform/win32/wide_text.h"

namespace Zeph::Native::Win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 wide characters are UTF-16 units");

std::wstring to_wide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

}  // namespace Zeph::Native::Win32
