#include <cstddef>

#include "platform/win32/win32_backend.h"

namespace Zeph::Native::Win32 {

// The window procedure reads WM_GETMINMAXINFO's record through the seam's layout.
static_assert(sizeof(MINMAXINFO) == sizeof(MinMaxInfo));
static_assert(offsetof(MINMAXINFO, ptMaxSize) == offsetof(MinMaxInfo, max_size));
static_assert(offsetof(MINMAXINFO, ptMaxTrackSize) == offsetof(MinMaxInfo, max_track_size));

LRESULT CALLBACK forward_to_window_procedure(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
    return static_cast<LRESULT>(
        send_to_window_procedure(Message{to_handle(window), message, wparam, lparam}));
}

bool Win32Backend::peek_message(Message& message) {
    MSG queued;
    while (PeekMessageW(&queued, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&queued);
        if (windows_.count(queued.hwnd) == 0) {
            // Thread messages and windows of others keep their own procedures.
            DispatchMessageW(&queued);
            continue;
        }
        message = Message{to_handle(queued.hwnd), queued.message, queued.wParam, queued.lParam};
        return true;
    }
    return false;
}

std::int64_t Win32Backend::default_window_procedure(const Message& message) {
    return DefWindowProcW(to_hwnd(message.window), message.message,
                          static_cast<WPARAM>(message.wparam), static_cast<LPARAM>(message.lparam));
}

}  // namespace Zeph::Native::Win32
