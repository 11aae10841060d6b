/*
 * Checks at compile time that the seam's key codes, repeat bit and size-limit record match
 * Windows' own, so key and WM_GETMINMAXINFO messages pass through unchanged. Messages reach the
 * logic by two paths. Windows sends some to forward_to_window_procedure, which wraps each in a
 * seam Message. peek_message returns queued ones for the caller to handle. Queued messages for
 * windows the backend did not create are dispatched in place, and whatever the logic leaves goes
 * back to DefWindowProcW.
 */
#include <cstddef>
#include <cstdint>

#include "platform/key_codes.h"
#include "platform/message_parameters.h"
#include "platform/win32/win32_backend.h"

namespace Zeph::Native::Win32 {

namespace {

// Key messages reach the logic as Windows sends them: the named key codes are Windows' own,
// and so is the bit that marks an auto-repeat.
struct KeyCodePair {
    std::uint32_t named;
    int windows;
};

constexpr KeyCodePair key_codes[] = {
    {Input::KEY_BACKSPACE, VK_BACK},
    {Input::KEY_TAB, VK_TAB},
    {Input::KEY_CLEAR, VK_CLEAR},
    {Input::KEY_RETURN, VK_RETURN},
    {Input::KEY_SHIFT, VK_SHIFT},
    {Input::KEY_CONTROL, VK_CONTROL},
    {Input::KEY_MENU, VK_MENU},
    {Input::KEY_PAUSE, VK_PAUSE},
    {Input::KEY_CAPS_LOCK, VK_CAPITAL},
    {Input::KEY_ESCAPE, VK_ESCAPE},
    {Input::KEY_SPACE, VK_SPACE},
    {Input::KEY_PAGE_UP, VK_PRIOR},
    {Input::KEY_PAGE_DOWN, VK_NEXT},
    {Input::KEY_END, VK_END},
    {Input::KEY_HOME, VK_HOME},
    {Input::KEY_LEFT, VK_LEFT},
    {Input::KEY_UP, VK_UP},
    {Input::KEY_RIGHT, VK_RIGHT},
    {Input::KEY_DOWN, VK_DOWN},
    {Input::KEY_PRINT_SCREEN, VK_SNAPSHOT},
    {Input::KEY_INSERT, VK_INSERT},
    {Input::KEY_DELETE, VK_DELETE},
    {Input::KEY_LEFT_WINDOWS, VK_LWIN},
    {Input::KEY_RIGHT_WINDOWS, VK_RWIN},
    {Input::KEY_APPLICATIONS, VK_APPS},
    {Input::KEY_NUMPAD0, VK_NUMPAD0},
    {Input::KEY_MULTIPLY, VK_MULTIPLY},
    {Input::KEY_ADD, VK_ADD},
    {Input::KEY_SEPARATOR, VK_SEPARATOR},
    {Input::KEY_SUBTRACT, VK_SUBTRACT},
    {Input::KEY_DECIMAL, VK_DECIMAL},
    {Input::KEY_DIVIDE, VK_DIVIDE},
    {Input::KEY_F1, VK_F1},
    {Input::KEY_F10, VK_F10},
    {Input::KEY_F12, VK_F12},
    {Input::KEY_NUM_LOCK, VK_NUMLOCK},
    {Input::KEY_SCROLL_LOCK, VK_SCROLL},
    {Input::KEY_SEMICOLON, VK_OEM_1},
    {Input::KEY_EQUALS, VK_OEM_PLUS},
    {Input::KEY_COMMA, VK_OEM_COMMA},
    {Input::KEY_MINUS, VK_OEM_MINUS},
    {Input::KEY_PERIOD, VK_OEM_PERIOD},
    {Input::KEY_SLASH, VK_OEM_2},
    {Input::KEY_GRAVE, VK_OEM_3},
    {Input::KEY_LEFT_BRACKET, VK_OEM_4},
    {Input::KEY_BACKSLASH, VK_OEM_5},
    {Input::KEY_RIGHT_BRACKET, VK_OEM_6},
    {Input::KEY_APOSTROPHE, VK_OEM_7},
};

// Runs during compilation, so one pair whose two codes differ stops the build at the assertion
// below.
constexpr bool key_codes_are_windows_own() {
    for (const KeyCodePair& pair : key_codes) {
        if (pair.named != static_cast<std::uint32_t>(pair.windows)) {
            return false;
        }
    }
    return true;
}

static_assert(key_codes_are_windows_own());
// KF_REPEAT is a flag in the high word of a key message's lparam, so shifting it up 16 bits gives
// the lparam bit that KEY_WAS_DOWN has to equal.
static_assert(KEY_WAS_DOWN == static_cast<std::int64_t>(KF_REPEAT) << 16);

}  // namespace

// The window procedure reads WM_GETMINMAXINFO's record through the seam's layout.
static_assert(sizeof(MINMAXINFO) == sizeof(MinMaxInfo));
// Equal sizes alone would still allow the fields in another order, so the two points the window
// procedure scales are also checked by offset.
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
        // Translated before the filter, so a key press on one of this backend's windows posts a
        // WM_CHAR that a later call returns.
        TranslateMessage(&queued);
        // Thread messages carry no window, so they are never found in windows_.
        if (windows_.count(queued.hwnd) == 0) {
            // Thread messages and windows of others keep their own procedures.
            DispatchMessageW(&queued);
            continue;
        }
        // Returned instead of dispatched: the caller hands it to the logic, and the queue is left
        // alone until the next call.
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
