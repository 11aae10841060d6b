#pragma once

// The backend over a browser's canvas, private to platform/web/: windows, which all draw into
// the page's one canvas, and WebGL2 contexts (web_backend.cpp); the canvas' and the document's
// events turned into window messages (web_events.cpp).

#include <emscripten/html5.h>

#include <cstdint>
#include <deque>
#include <set>

#include "platform/native.h"

namespace Zeph::Native::Web {

// The selector of the page's canvas.
constexpr const char* kCanvas = "#canvas";

class WebBackend final : public Backend {
  public:
    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // One format, the one WebGL2 gives: RGBA8 with a 24-bit depth and an 8-bit stencil buffer.
    int pixel_format_count(WindowHandle) override { return 1; }
    bool describe_pixel_format(WindowHandle, int index,
                               PixelFormatDescription& description) override;

    WindowHandle create_window(std::uint32_t ex_style, const std::u16string& class_name,
                               const std::u16string& title, std::uint32_t style, int x, int y,
                               int width, int height, WindowHandle parent,
                               const PixelFormatRule& choose_pixel_format) override;
    void destroy_window(WindowHandle window) override;
    std::uint32_t window_style(WindowHandle) override { return 0; }
    Rect adjust_window_rect(const Rect& client, std::uint32_t, std::uint32_t, bool) override {
        return client;
    }
    // The page sizes the canvas: a move reports the canvas' size back instead.
    void move_window(WindowHandle window, int x, int y, int width, int height, bool) override;
    void set_window_text(WindowHandle window, const std::u16string& text) override;
    void show_window(WindowHandle window, std::int32_t command) override;
    void animate_window(WindowHandle window, std::int32_t, std::uint32_t flags) override;

    bool peek_message(Message& message) override;
    std::int64_t default_window_procedure(const Message&) override { return 0; }

    // The browser shows the canvas when the frame's callback returns.
    void finish() override {}
    void swap_buffers(WindowHandle) override {}

    // WebGL has one context per canvas: both ways of asking give it, and it lives until the
    // last handle given out is deleted.
    ContextHandle create_context(WindowHandle window) override;
    bool supports_context_attribs() override { return true; }
    ContextHandle create_context_attribs(WindowHandle window, ContextHandle, const int*) override {
        return create_context(window);
    }
    bool make_current(WindowHandle window, ContextHandle context) override;
    void delete_context(ContextHandle context) override;
    // requestAnimationFrame paces the frames.
    void set_swap_interval(int) override {}

    // Posts a message to the shown window, the one the canvas' events go to; none while no
    // window is shown.
    void post(std::uint32_t number, std::uint64_t wparam, std::int64_t lparam);
    // WM_SIZE with the canvas' size in CSS pixels, after fitting its drawing buffer to it.
    void post_canvas_size();
    // Whether the key went down before without coming up; records it as down.
    bool press_key(std::uint32_t key) { return !keys_down_.insert(key).second; }
    // Whether the key was down.
    bool release_key(std::uint32_t key) { return keys_down_.erase(key) > 0; }
    void release_keys() { keys_down_.clear(); }

  private:
    // Registers the canvas' and the document's event callbacks (web_events.cpp).
    void listen();

    WindowHandle next_window_ = 1;
    std::set<WindowHandle> windows_;
    WindowHandle shown_ = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    int context_users_ = 0;
    std::deque<Message> pending_;
    std::set<std::uint32_t> keys_down_;
};

}  // namespace Zeph::Native::Web
