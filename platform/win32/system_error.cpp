#include "platform/win32/system_error.h"

#include <cstdio>

#include "math/precondition.h"
#include "platform/win32/wide_text.h"

#include "platform/win32/windows_api.h"

using IkMath::check_precondition;

namespace Zeph::Native::Win32 {

std::string system_message(std::uint32_t code) {
    // Some failures set no error (wine's SetPixelFormat): "The operation completed
    // successfully." would mislead.
    if (code == ERROR_SUCCESS) {
        return "the system gives no reason";
    }
    wchar_t* buffer = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument receives the address of a buffer
    // the system allocates, to be freed with LocalFree.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0 || buffer == nullptr) {
        char fallback[32];
        std::snprintf(fallback, sizeof fallback, "error 0x%08lX", static_cast<unsigned long>(code));
        return fallback;
    }
    std::wstring text(buffer, length);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
        text.pop_back();
    }
    return to_utf8(text);
}

void report_failed_call(const char* call, const std::string& what) {
    const DWORD code = GetLastError();
    check_precondition(false, "%s failed for %s: %s", call, what.c_str(),
                       system_message(code).c_str());
}

}  // namespace Zeph::Native::Win32
