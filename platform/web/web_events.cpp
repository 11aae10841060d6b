#include <emscripten/html5.h>

#include <cstring>

#include "platform/key_codes.h"
#include "platform/message_parameters.h"
#include "platform/web/web_backend.h"

namespace Zeph::Native::Web {

namespace {

WebBackend& backend_of(void* user_data) {
    return *static_cast<WebBackend*>(user_data);
}

// The browsers' key codes are Windows' virtual-key codes, save for three keys Firefox numbers
// otherwise.
std::uint32_t virtual_key(unsigned long key_code) {
    switch (key_code) {
        case 59:
            return Input::KEY_SEMICOLON;
        case 61:
            return Input::KEY_EQUALS;
        case 173:
            return Input::KEY_MINUS;
        default:
            return static_cast<std::uint32_t>(key_code);
    }
}

// Decodes the UTF-8 text of a key that types one character into UTF-16 units; none for keys
// that type nothing, whose names ("Enter", "Shift") are longer than one character.
std::u16string typed_units(const char* key) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(key);
    const std::size_t length = std::strlen(key);
    char32_t code = 0;
    std::size_t size = 0;
    if (length == 1 && bytes[0] >= 0x20 && bytes[0] < 0x7F) {
        code = bytes[0];
        size = 1;
    } else if (length == 2 && (bytes[0] & 0xE0) == 0xC0) {
        code = ((bytes[0] & 0x1Fu) << 6) | (bytes[1] & 0x3Fu);
        size = 2;
    } else if (length == 3 && (bytes[0] & 0xF0) == 0xE0) {
        code = ((bytes[0] & 0x0Fu) << 12) | ((bytes[1] & 0x3Fu) << 6) | (bytes[2] & 0x3Fu);
        size = 3;
    } else if (length == 4 && (bytes[0] & 0xF8) == 0xF0) {
        code = ((bytes[0] & 0x07u) << 18) | ((bytes[1] & 0x3Fu) << 12) | ((bytes[2] & 0x3Fu) << 6) |
               (bytes[3] & 0x3Fu);
        size = 4;
    }
    if (size == 0) {
        return {};
    }
    if (code < 0x10000) {
        return std::u16string(1, static_cast<char16_t>(code));
    }
    code -= 0x10000;
    return {static_cast<char16_t>(0xD800 + (code >> 10)),
            static_cast<char16_t>(0xDC00 + (code & 0x3FF))};
}

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* event, void* user_data) {
    WebBackend& backend = backend_of(user_data);
    // The browser's own shortcuts (reload, close, copy) stay the browser's; Ctrl and Shift
    // themselves are the demo's drag modifiers, whichever goes down first.
    const bool browser_shortcut = event->ctrlKey && event->keyCode != Input::KEY_CONTROL &&
                                  event->keyCode != Input::KEY_SHIFT;
    const std::uint32_t key = virtual_key(event->keyCode);
    if (type == EMSCRIPTEN_EVENT_KEYUP) {
        // A key pressed before Ctrl and let go under it was the demo's: it would stay held
        // otherwise (a Backspace repeating in the panel's field).
        if (backend.release_key(key) || !browser_shortcut) {
            backend.post(WM_KEYUP, key, key_parameter(0, true));
        }
        return browser_shortcut ? EM_FALSE : EM_TRUE;
    }
    if (browser_shortcut) {
        return EM_FALSE;
    }
    const bool was_down = backend.press_key(key) || event->repeat;
    backend.post(WM_KEYDOWN, key, key_parameter(0, was_down));
    for (const char16_t unit : typed_units(event->key)) {
        backend.post(WM_CHAR, unit, key_parameter(0, was_down));
    }
    // Space, the arrows and Tab would otherwise scroll the page or move the focus.
    return EM_TRUE;
}

// The messages of each mouse button, as the browser numbers them.
constexpr std::uint32_t button_presses[] = {WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
constexpr std::uint32_t button_releases[] = {WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP};

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* event, void* user_data) {
    WebBackend& backend = backend_of(user_data);
    const std::int64_t position = pack_words(static_cast<std::int32_t>(event->targetX),
                                             static_cast<std::int32_t>(event->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        backend.post(WM_MOUSEMOVE, 0, position);
        return EM_TRUE;
    }
    if (event->button > 2) {
        return EM_FALSE;
    }
    const std::uint32_t* messages =
        type == EMSCRIPTEN_EVENT_MOUSEDOWN ? button_presses : button_releases;
    backend.post(messages[event->button], 0, position);
    return EM_TRUE;
}

// One message per wheel event, a notch each, whatever the amount; away from the user and to the
// right are positive, as on the desktop.
EM_BOOL on_wheel(int, const EmscriptenWheelEvent* event, void* user_data) {
    WebBackend& backend = backend_of(user_data);
    if (event->deltaY != 0) {
        const std::int32_t notch = event->deltaY < 0 ? WHEEL_DELTA : -WHEEL_DELTA;
        backend.post(WM_MOUSEWHEEL, static_cast<std::uint64_t>(pack_words(0, notch)), 0);
    }
    if (event->deltaX != 0) {
        const std::int32_t notch = event->deltaX > 0 ? WHEEL_DELTA : -WHEEL_DELTA;
        backend.post(WM_MOUSEHWHEEL, static_cast<std::uint64_t>(pack_words(0, notch)), 0);
    }
    return EM_TRUE;
}

EM_BOOL on_resize(int, const EmscriptenUiEvent*, void* user_data) {
    backend_of(user_data).post_canvas_size();
    return EM_FALSE;
}

// Keys released while the page had no focus never report it: none may stay held.
EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void* user_data) {
    WebBackend& backend = backend_of(user_data);
    backend.release_keys();
    backend.post(WM_KILLFOCUS, 0, 0);
    return EM_FALSE;
}

}  // namespace

void WebBackend::listen() {
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, this, true, on_key);
    emscripten_set_keyup_callback(window, this, true, on_key);
    emscripten_set_mousedown_callback(kCanvas, this, true, on_mouse);
    // A drag let go outside the window sends its release to the page's root, not the canvas.
    // The canvas fills the window from its top left corner, so the window's positions are its.
    emscripten_set_mouseup_callback(window, this, true, on_mouse);
    emscripten_set_mousemove_callback(kCanvas, this, true, on_mouse);
    emscripten_set_wheel_callback(kCanvas, this, true, on_wheel);
    emscripten_set_resize_callback(window, this, true, on_resize);
    emscripten_set_blur_callback(window, this, true, on_blur);
}

}  // namespace Zeph::Native::Web
