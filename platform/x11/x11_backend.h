#pragma once

// The backend over Xlib and GLX, private to platform/x11/: its construction and the display it
// owns (x11_backend.cpp), windows (x11_windows.cpp), the translation of X events into window
// messages (x11_events.cpp) and pixel formats and GL contexts (glx_contexts.cpp).

// GLX is called straight from libGL here, never through an extension loader's pointers: the
// frame-buffer configurations are needed before any context is current.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/native.h"

namespace Zeph::Native::X11 {

struct WindowRecord {
    GLXFBConfig config = nullptr;
    Colormap colormap = 0;
    std::uint32_t style = 0;
    bool mapped = false;
    bool iconic = false;
    bool maximized = false;
    // The client area last reported through WM_MOVE and WM_SIZE.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class X11Backend final : public Backend {
  public:
    explicit X11Backend(Display* display);
    ~X11Backend() override;

    // The formats are the display's, whatever the drawable.
    int pixel_format_count(WindowHandle) override { return static_cast<int>(configs_.size()); }
    bool describe_pixel_format(WindowHandle, int index,
                               PixelFormatDescription& description) override;

    WindowHandle create_window(std::uint32_t ex_style, const std::u16string& class_name,
                               const std::u16string& title, std::uint32_t style, int x, int y,
                               int width, int height, WindowHandle parent,
                               const PixelFormatRule& choose_pixel_format) override;
    void destroy_window(WindowHandle window) override;
    std::uint32_t window_style(WindowHandle window) override;
    Rect adjust_window_rect(const Rect& client, std::uint32_t, std::uint32_t, bool) override {
        return client;
    }
    void move_window(WindowHandle window, int x, int y, int width, int height, bool) override;
    void set_window_text(WindowHandle window, const std::u16string& text) override;
    void show_window(WindowHandle window, std::int32_t command) override;
    void animate_window(WindowHandle window, std::int32_t time_ms, std::uint32_t flags) override;

    bool peek_message(Message& message) override;
    std::int64_t default_window_procedure(const Message&) override { return 0; }

    void finish() override { glFinish(); }
    void swap_buffers(WindowHandle window) override;

    ContextHandle create_context(WindowHandle window) override;
    bool supports_context_attribs() override;
    ContextHandle create_context_attribs(WindowHandle window, ContextHandle share,
                                         const int* attributes) override;
    bool make_current(WindowHandle window, ContextHandle context) override;
    void delete_context(ContextHandle context) override;
    void set_swap_interval(int interval) override;

  private:
    Atom atom(const char* name) { return XInternAtom(display_, name, False); }
    WindowRecord* find(WindowHandle window);
    GLXFBConfig config_of(WindowHandle window);
    // Whether the window manager announces both maximized states.
    bool wm_supports_maximizing();
    void set_size_hints(Window window, const WindowRecord& record, int x, int y, int width,
                        int height);
    void set_decorations(Window window, std::uint32_t style);
    void map(Window window, WindowRecord& record, long initial_state);
    void change_maximized(Window window, long action);
    void set_opacity(Window window, double opacity);
    // Turns one X event into the messages it means, by kind.
    void translate(const XEvent& event);
    void on_property(const XPropertyEvent& event, WindowRecord& record);
    void on_client_message(const XClientMessageEvent& event);
    void on_key(const XKeyEvent& key);
    // The characters a plain key press types, one WM_CHAR per UTF-16 unit.
    void post_typed_text(const XKeyEvent& key, std::int64_t key_data);
    void on_focus_out(const XFocusChangeEvent& focus);
    void lose_focus(Window window);
    void on_button(const XButtonEvent& button);
    void post(Window window, std::uint32_t number, std::uint64_t wparam, std::int64_t lparam);
    void check_geometry(Window window, WindowRecord& record);
    void check_wm_state(Window window, WindowRecord& record);
    void check_net_wm_state(Window window, WindowRecord& record);
    void post_size(Window window, WindowRecord& record);
    // After SIGINT or SIGTERM: WM_CLOSE to every shown window.
    void post_close_requests();

    Display* display_;
    int screen_;
    Window root_;
    std::vector<GLXFBConfig> configs_;
    GLXFBConfig* config_list_ = nullptr;
    std::map<Window, WindowRecord> windows_;
    std::deque<Message> pending_;
    // Keys whose press went out as a plain key down: their release is a plain key up even
    // with Alt held by then, so that no key stays down in a frame's input state.
    std::set<unsigned int> plain_keys_down_;
    // Keys pressed and not released since the window last had the focus: their next press is
    // an auto-repeat.
    std::set<unsigned int> keys_down_;
    GLXDrawable current_drawable_ = 0;
    // The standard arrow, shown over every window as the window class asks.
    Cursor arrow_cursor_;

    Atom wm_protocols_;
    Atom wm_delete_window_;
    Atom wm_state_;
    Atom net_wm_name_;
    Atom utf8_string_;
    Atom net_wm_state_;
    Atom net_wm_state_maximized_vert_;
    Atom net_wm_state_maximized_horz_;
    Atom net_supported_;
    Atom motif_wm_hints_;
    Atom net_wm_window_type_;
    Atom net_wm_window_type_utility_;
    Atom net_wm_window_opacity_;
};

}  // namespace Zeph::Native::X11
