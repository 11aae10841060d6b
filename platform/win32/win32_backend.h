#pragma once

// The backend over Win32 and WGL, private to platform/win32/: windows and their device contexts
// (win32_windows.cpp), the message queue and the window procedure that hands messages to the
// logic (win32_messages.cpp), pixel formats and GL contexts (wgl_contexts.cpp).

// The seam comes first: windows.h defines its names (WS_POPUP, WM_SIZE, ...) as macros, which
// would otherwise rewrite the seam's constants of the same names. Code after windows.h uses
// the macros.
#include "platform/native.h"

#include "platform/win32/windows_api.h"

#include <cstdint>
#include <map>
#include <string>

namespace Zeph::Native::Win32 {

inline HWND to_hwnd(WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}

inline WindowHandle to_handle(HWND window) {
    return reinterpret_cast<WindowHandle>(window);
}

inline HGLRC to_hglrc(ContextHandle context) {
    return reinterpret_cast<HGLRC>(context);
}

inline ContextHandle to_handle(HGLRC context) {
    return reinterpret_cast<ContextHandle>(context);
}

// What the backend keeps of each window it created.
struct WindowRecord {
    // The class asks for a private device context: obtained once, kept until destruction.
    HDC device_context = nullptr;
    std::wstring class_name;
};

// The procedure of every window class: hands each message to the logic's window procedure.
LRESULT CALLBACK forward_to_window_procedure(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam);

class Win32Backend final : public Backend {
  public:
    Win32Backend() = default;
    ~Win32Backend() override;
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    int pixel_format_count(WindowHandle drawable) override;
    bool describe_pixel_format(WindowHandle drawable, int index,
                               PixelFormatDescription& description) override;

    WindowHandle create_window(std::uint32_t ex_style, const std::u16string& class_name,
                               const std::u16string& title, std::uint32_t style, int x, int y,
                               int width, int height, WindowHandle parent,
                               const PixelFormatRule& choose_pixel_format) override;
    void destroy_window(WindowHandle window) override;
    std::uint32_t window_style(WindowHandle window) override;
    Rect adjust_window_rect(const Rect& client, std::uint32_t style, std::uint32_t ex_style,
                            bool has_menu) override;
    void move_window(WindowHandle window, int x, int y, int width, int height,
                     bool repaint) override;
    void set_window_text(WindowHandle window, const std::u16string& text) override;
    void show_window(WindowHandle window, std::int32_t command) override;
    void animate_window(WindowHandle window, std::int32_t time_ms, std::uint32_t flags) override;

    bool peek_message(Message& message) override;
    std::int64_t default_window_procedure(const Message& message) override;

    void finish() override;
    void swap_buffers(WindowHandle window) override;

    ContextHandle create_context(WindowHandle window) override;
    bool supports_context_attribs() override;
    ContextHandle create_context_attribs(WindowHandle window, ContextHandle share,
                                         const int* attributes) override;
    bool make_current(WindowHandle window, ContextHandle context) override;
    void delete_context(ContextHandle context) override;
    void set_swap_interval(int interval) override;

  private:
    // The window's device context; none for a window this backend did not create.
    HDC device_context(WindowHandle window) const;

    std::map<HWND, WindowRecord> windows_;
};

}  // namespace Zeph::Native::Win32
