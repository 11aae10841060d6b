/*
 * Implements the backend over the page's single canvas: windows are only numbers kept in a set,
 * and the last one shown receives every message. The event callbacks registered by listen call
 * post and post_canvas_size, which queue messages that peek_message hands out in order. One WebGL2
 * context is shared between create_context and delete_context by a count of users.
 */
#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <string>

#include "platform/message_parameters.h"
#include "platform/web/open_backend.h"

namespace Zeph::Native::Web {

WebBackend::WebBackend() {
    listen();
}

WebBackend::~WebBackend() {
    emscripten_html5_remove_all_event_listeners();
    if (context_ != 0) {
        emscripten_webgl_destroy_context(context_);
    }
}

bool WebBackend::describe_pixel_format(WindowHandle, int index,
                                       PixelFormatDescription& description) {
    // Only index 1 exists, matching pixel_format_count; any other index reports failure.
    if (index != 1) {
        return false;
    }
    description.flags = PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    description.pixel_type = PFD_TYPE_RGBA;
    description.red_bits = description.green_bits = description.blue_bits = 8;
    description.alpha_bits = 8;
    description.depth_bits = 24;
    description.stencil_bits = 8;
    return true;
}

WindowHandle WebBackend::create_window(std::uint32_t, const std::u16string&, const std::u16string&,
                                       std::uint32_t, int, int, int, int, WindowHandle,
                                       const PixelFormatRule& choose_pixel_format) {
    // No drawable exists yet, so the rule gets 0 and its choice is ignored. Handles count up from
    // 1, so 0 never names a window and serves as "none" for shown_.
    choose_pixel_format(0);
    const WindowHandle window = next_window_++;
    windows_.insert(window);
    return window;
}

void WebBackend::destroy_window(WindowHandle window) {
    windows_.erase(window);
    // Later posts are dropped until another window is shown.
    if (shown_ == window) {
        shown_ = 0;
    }
}

void WebBackend::move_window(WindowHandle window, int, int, int, int, bool) {
    if (window == shown_) {
        post_canvas_size();
    }
}

void WebBackend::set_window_text(WindowHandle, const std::u16string& text) {
    std::string title;
    for (const char16_t unit : text) {
        title += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    emscripten_set_window_title(title.c_str());
}

void WebBackend::show_window(WindowHandle window, std::int32_t command) {
    if (windows_.count(window) == 0) {
        return;
    }
    // Hiding a window that is not the shown one changes nothing.
    if (command == SW_HIDE || command == SW_MINIMIZE || command == SW_SHOWMINNOACTIVE) {
        if (shown_ == window) {
            shown_ = 0;
        }
        return;
    }
    // Any other command makes this window the one events go to, replacing the previous one, and
    // its first queued message is WM_SIZE.
    shown_ = window;
    post_canvas_size();
}

void WebBackend::animate_window(WindowHandle window, std::int32_t, std::uint32_t flags) {
    show_window(window, (flags & AW_HIDE) != 0 ? SW_HIDE : SW_SHOW);
}

bool WebBackend::peek_message(Message& message) {
    if (pending_.empty()) {
        return false;
    }
    message = pending_.front();
    pending_.pop_front();
    return true;
}

void WebBackend::post(std::uint32_t number, std::uint64_t wparam, std::int64_t lparam) {
    if (shown_ != 0) {
        // The target is fixed when posting, so queued messages still reach a window hidden
        // afterwards.
        pending_.push_back(Message{shown_, number, wparam, lparam});
    }
}

void WebBackend::post_canvas_size() {
    double css_width = 0;
    double css_height = 0;
    emscripten_get_element_css_size(kCanvas, &css_width, &css_height);
    // Sizes below one clamp to 1 and fractions drop: a CSS size of 800.6 by 0.4 gives 800 by 1.
    const int width = css_width < 1 ? 1 : static_cast<int>(css_width);
    const int height = css_height < 1 ? 1 : static_cast<int>(css_height);
    // One drawing-buffer pixel per CSS pixel, so that the pointer's positions are pixels.
    emscripten_set_canvas_element_size(kCanvas, width, height);
    post(WM_SIZE, SIZE_RESTORED, pack_words(width, height));
}

ContextHandle WebBackend::create_context(WindowHandle) {
    // Only the first request creates the context; later ones reuse it and add a user.
    if (context_ == 0) {
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        attributes.minorVersion = 0;
        attributes.alpha = false;
        attributes.depth = true;
        attributes.stencil = true;
        // The scene is drawn multisampled off screen and copied to the canvas.
        attributes.antialias = false;
        // The picture stays readable after the frame, for saving it.
        attributes.preserveDrawingBuffer = true;
        context_ = emscripten_webgl_create_context(kCanvas, &attributes);
        // A failed creation stores 0 and counts no user, so the next call tries again.
        if (context_ <= 0) {
            context_ = 0;
            return 0;
        }
    }
    ++context_users_;
    return static_cast<ContextHandle>(context_);
}

bool WebBackend::make_current(WindowHandle, ContextHandle context) {
    if (context == 0) {
        return emscripten_webgl_make_context_current(0) == EMSCRIPTEN_RESULT_SUCCESS;
    }
    return emscripten_webgl_make_context_current(
               static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context)) == EMSCRIPTEN_RESULT_SUCCESS;
}

void WebBackend::delete_context(ContextHandle context) {
    // Handles other than the live context are ignored. Example: two create_context calls followed
    // by two deletes destroy the context on the second delete.
    if (context == 0 || context != static_cast<ContextHandle>(context_)) {
        return;
    }
    if (--context_users_ == 0) {
        emscripten_webgl_destroy_context(context_);
        context_ = 0;
    }
}

std::unique_ptr<Backend> open_backend() {
    return std::make_unique<WebBackend>();
}

}  // namespace Zeph::Native::Web
