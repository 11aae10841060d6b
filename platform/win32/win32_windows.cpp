/*
 * Creates each window with a class of its own. It registers the class with a private device
 * context, creates the window, records that context in windows_, lets the caller's pixel-format
 * rule choose a format on it, and sets that format. destroy_window undoes these steps in reverse
 * order. The other methods pass the handle straight to their Win32 call without looking in
 * windows_. Failures are reported through report_failed_call.
 */
#include <string>

#include "platform/win32/system_error.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_backend.h"

namespace Zeph::Native::Win32 {

WindowHandle Win32Backend::create_window(std::uint32_t ex_style, const std::u16string& class_name,
                                         const std::u16string& title, std::uint32_t style, int x,
                                         int y, int width, int height, WindowHandle parent,
                                         const PixelFormatRule& choose_pixel_format) {
    WindowRecord record;
    record.class_name = to_wide(class_name);
    // Built once, up front, so that every failure message names the class in UTF-8.
    const std::string class_text = "window class " + to_utf8(record.class_name);

    WNDCLASSW window_class{};
    // CS_OWNDC gives the window one device context for its whole life, so the context stored below
    // and the pixel format set on it stay valid until destruction.
    window_class.style = CS_OWNDC;
    window_class.lpfnWndProc = forward_to_window_procedure;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    window_class.lpszClassName = record.class_name.c_str();
    // Each call below starts from no error, so that a failure that sets none reports no
    // stale one. A class of that name registered before is used as it is.
    SetLastError(ERROR_SUCCESS);
    if (RegisterClassW(&window_class) == 0) {
        report_failed_call("RegisterClassW", class_text);
    }

    const std::wstring wide_title = to_wide(title);
    // Messages sent while the window is being created reach the window procedure before any
    // frame owns the window, so they get default processing.
    SetLastError(ERROR_SUCCESS);
    const HWND window =
        CreateWindowExW(ex_style, record.class_name.c_str(), wide_title.c_str(), style, x, y, width,
                        height, to_hwnd(parent), nullptr, nullptr, nullptr);
    if (window == nullptr) {
        report_failed_call("CreateWindowExW", class_text);
        // The class goes with the failed window, just as destroy_window removes it together with a
        // destroyed one.
        UnregisterClassW(record.class_name.c_str(), nullptr);
        return 0;
    }
    record.device_context = GetDC(window);
    // Recorded before the rule runs: the rule's calls to pixel_format_count and
    // describe_pixel_format find the device context through windows_, and without this entry they
    // would answer 0 and false.
    windows_[window] = record;

    // Pixel formats are listed per device context: the rule runs on the new window's.
    const int pixel_format = choose_pixel_format(to_handle(window));
    PIXELFORMATDESCRIPTOR description{};
    // SetPixelFormat is given the chosen format's own description.
    DescribePixelFormat(record.device_context, pixel_format, sizeof description, &description);
    SetLastError(ERROR_SUCCESS);
    if (!SetPixelFormat(record.device_context, pixel_format, &description)) {
        report_failed_call("SetPixelFormat", "pixel format " + std::to_string(pixel_format));
    }
    // The window is returned even when SetPixelFormat failed.
    return to_handle(window);
}

void Win32Backend::destroy_window(WindowHandle handle) {
    const auto found = windows_.find(to_hwnd(handle));
    if (found == windows_.end()) {
        return;
    }
    const HWND window = found->first;
    // Copied because erasing invalidates found and the record it refers to.
    const WindowRecord record = found->second;
    windows_.erase(found);
    ReleaseDC(window, record.device_context);
    DestroyWindow(window);
    // Comes after DestroyWindow, since a class cannot be unregistered while a window of it still
    // exists.
    UnregisterClassW(record.class_name.c_str(), nullptr);
}

std::uint32_t Win32Backend::window_style(WindowHandle window) {
    return static_cast<std::uint32_t>(GetWindowLongW(to_hwnd(window), GWL_STYLE));
}

Rect Win32Backend::adjust_window_rect(const Rect& client, std::uint32_t style,
                                      std::uint32_t ex_style, bool has_menu) {
    RECT rectangle{client.left, client.top, client.right, client.bottom};
    // Grows the client rectangle outward by the frame that the styles and the menu imply.
    AdjustWindowRectEx(&rectangle, style, has_menu ? TRUE : FALSE, ex_style);
    return Rect{rectangle.left, rectangle.top, rectangle.right, rectangle.bottom};
}

void Win32Backend::move_window(WindowHandle window, int x, int y, int width, int height,
                               bool repaint) {
    MoveWindow(to_hwnd(window), x, y, width, height, repaint ? TRUE : FALSE);
}

void Win32Backend::set_window_text(WindowHandle window, const std::u16string& text) {
    const std::wstring wide = to_wide(text);
    SetWindowTextW(to_hwnd(window), wide.c_str());
}

void Win32Backend::show_window(WindowHandle window, std::int32_t command) {
    ShowWindow(to_hwnd(window), command);
}

void Win32Backend::animate_window(WindowHandle window, std::int32_t time_ms, std::uint32_t flags) {
    AnimateWindow(to_hwnd(window), static_cast<DWORD>(time_ms), flags);
}

}  // namespace Zeph::Native::Win32
