#include "platform/x11/x11_backend.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/key_codes.h"
#include "platform/message_parameters.h"
#include "platform/x11/text_encoding.h"
#include "platform/x11/virtual_keys.h"
#include "platform/x11/x_property.h"

namespace Zeph::Native::X11 {

using Input::KEY_F10;
using Input::KEY_MENU;

namespace {

// X has no wheel events: the wheels are buttons too, pressed (and at once released) once per
// notch, the vertical wheel as buttons 4 and 5, the horizontal one as 6 and 7.
constexpr unsigned int BUTTON_WHEEL_LEFT = 6;
constexpr unsigned int BUTTON_WHEEL_RIGHT = 7;

// The messages of each X button. A wheel gives one message per press, with the notch in the
// high word of the first parameter; away from the user and to the right are positive.
struct ButtonMessages {
    unsigned int button;
    std::uint32_t press;
    std::uint32_t release;  // 0: none
    std::int32_t notch;
};

constexpr ButtonMessages button_messages[] = {
    {Button1, WM_LBUTTONDOWN, WM_LBUTTONUP, 0},
    {Button2, WM_MBUTTONDOWN, WM_MBUTTONUP, 0},
    {Button3, WM_RBUTTONDOWN, WM_RBUTTONUP, 0},
    {Button4, WM_MOUSEWHEEL, 0, WHEEL_DELTA},
    {Button5, WM_MOUSEWHEEL, 0, -WHEEL_DELTA},
    {BUTTON_WHEEL_LEFT, WM_MOUSEHWHEEL, 0, -WHEEL_DELTA},
    {BUTTON_WHEEL_RIGHT, WM_MOUSEHWHEEL, 0, WHEEL_DELTA},
};

// Keysyms of Unicode characters beyond Latin-1 are the code point with this prefix.
constexpr KeySym UNICODE_KEYSYM_MASK = 0xFF000000;
constexpr KeySym UNICODE_KEYSYM = 0x01000000;
constexpr char16_t DELETE_CHARACTER = 0x7F;

// As on Windows, F10, the Alt key itself and keys pressed or released while Alt is held
// without Control are system keys, left to default processing.
bool is_system_key(std::uint32_t virtual_key, unsigned int state) {
    if (virtual_key == KEY_F10) {
        return true;
    }
    const bool alt = virtual_key == KEY_MENU || (state & Mod1Mask) != 0;
    return alt && (state & ControlMask) == 0;
}

}  // namespace

void X11Backend::post(Window window, std::uint32_t number, std::uint64_t wparam,
                      std::int64_t lparam) {
    pending_.push_back(Message{static_cast<WindowHandle>(window), number, wparam, lparam});
}

void X11Backend::post_size(Window window, WindowRecord& record) {
    const std::uint64_t kind = record.maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
    post(window, WM_SIZE, kind, pack_words(record.width, record.height));
}

// The client area's position in root coordinates and its size, reported when they change.
void X11Backend::check_geometry(Window window, WindowRecord& record) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes)) {
        return;
    }
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
    if (x != record.x || y != record.y) {
        record.x = x;
        record.y = y;
        post(window, WM_MOVE, 0, pack_words(x, y));
    }
    if (attributes.width != record.width || attributes.height != record.height) {
        record.width = attributes.width;
        record.height = attributes.height;
        if (!record.iconic) {
            post_size(window, record);
        }
    }
}

// ICCCM's WM_STATE says whether the window manager shows the window as an icon.
void X11Backend::check_wm_state(Window window, WindowRecord& record) {
    const std::vector<unsigned long> state =
        read_property(display_, window, wm_state_, wm_state_, 2);
    // A missing or unreadable WM_STATE leaves the window as it was.
    const bool iconic = state.empty() ? record.iconic : state[0] == IconicState;
    if (iconic == record.iconic) {
        return;
    }
    record.iconic = iconic;
    if (iconic) {
        post(window, WM_SIZE, SIZE_MINIMIZED, 0);
    } else {
        post_size(window, record);
    }
}

void X11Backend::check_net_wm_state(Window window, WindowRecord& record) {
    const std::vector<unsigned long> atoms =
        read_property(display_, window, net_wm_state_, XA_ATOM, 64);
    const auto has = [&](Atom state) {
        return std::find(atoms.begin(), atoms.end(), state) != atoms.end();
    };
    const bool maximized = has(net_wm_state_maximized_vert_) && has(net_wm_state_maximized_horz_);
    if (maximized == record.maximized) {
        return;
    }
    record.maximized = maximized;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes)) {
        record.width = attributes.width;
        record.height = attributes.height;
    }
    if (!record.iconic) {
        post_size(window, record);
    }
}

// The messages this backend produces: move, size (restored, minimized with 0 x 0, maximized),
// close (also after SIGINT and SIGTERM), focus loss (also on unmapping), key down/up and system
// key down/up, the characters typed, mouse move, the three buttons and both wheels. The
// maximum-size query has no counterpart: X sets no upper limit on a window's size.
void X11Backend::translate(const XEvent& event) {
    if (event.type == MappingNotify) {
        // The keyboard's layout changed (setxkbmap, a layout switcher).
        XMappingEvent mapping = event.xmapping;
        XRefreshKeyboardMapping(&mapping);
        return;
    }
    const Window window = event.xany.window;
    WindowRecord* record = find(static_cast<WindowHandle>(window));
    if (record == nullptr) {
        return;
    }
    switch (event.type) {
        case ConfigureNotify:
        case ReparentNotify:
            check_geometry(window, *record);
            break;
        case PropertyNotify:
            on_property(event.xproperty, *record);
            break;
        case ClientMessage:
            on_client_message(event.xclient);
            break;
        case KeyPress:
        case KeyRelease:
            on_key(event.xkey);
            break;
        case FocusOut:
            on_focus_out(event.xfocus);
            break;
        case UnmapNotify:
            // Minimised or hidden: nothing pressed now reaches the window.
            lose_focus(window);
            break;
        case MotionNotify:
            post(window, WM_MOUSEMOVE, 0, pack_words(event.xmotion.x, event.xmotion.y));
            break;
        case ButtonPress:
        case ButtonRelease:
            on_button(event.xbutton);
            break;
        default:
            break;
    }
}

void X11Backend::on_property(const XPropertyEvent& event, WindowRecord& record) {
    if (event.atom == wm_state_) {
        check_wm_state(event.window, record);
    } else if (event.atom == net_wm_state_) {
        check_net_wm_state(event.window, record);
    }
}

// The window manager's close box and other requests to close: a request, never a destroy.
void X11Backend::on_client_message(const XClientMessageEvent& event) {
    if (event.message_type == wm_protocols_ &&
        static_cast<Atom>(event.data.l[0]) == wm_delete_window_) {
        post(event.window, WM_CLOSE, 0, 0);
    }
}

void X11Backend::on_key(const XKeyEvent& key) {
    const std::uint32_t virtual_key = virtual_key_of(display_, key);
    if (virtual_key == 0) {
        // No key message, but the key may type a character all the same (a layout's own
        // letters, a keysym naming its code point).
        if (key.type == KeyPress && !is_system_key(0, key.state)) {
            post_typed_text(key, key_parameter(key.keycode, false));
        }
        return;
    }
    const bool press = key.type == KeyPress;
    bool system = is_system_key(virtual_key, key.state);
    if (press && !system) {
        plain_keys_down_.insert(key.keycode);
    } else if (!press && plain_keys_down_.erase(key.keycode) > 0) {
        system = false;
    }
    // With detectable auto-repeat a held key repeats its press alone: a press of a key that
    // is down already is a repeat, marked as Win32 marks it.
    const bool was_down =
        press ? !keys_down_.insert(key.keycode).second : keys_down_.erase(key.keycode) > 0;
    const std::uint32_t number =
        system ? (press ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (press ? WM_KEYDOWN : WM_KEYUP);
    const std::int64_t key_data = key_parameter(key.keycode, was_down);
    post(key.window, number, virtual_key, key_data);
    if (press && !system) {
        post_typed_text(key, key_data);
    }
}

// What Windows' TranslateMessage makes of a key-down. XLookupString gives the text in Latin-1
// (Shift, Caps Lock and Num Lock applied, Control making control characters); a keysym beyond
// Latin-1 carries its code point (the older keysyms of other scripts type nothing). The Delete
// key types nothing, as on Windows.
void X11Backend::post_typed_text(const XKeyEvent& key, std::int64_t key_data) {
    XKeyEvent copy = key;
    char latin1[16];
    KeySym keysym = NoSymbol;
    const int count = XLookupString(&copy, latin1, sizeof latin1, &keysym, nullptr);
    std::u16string units;
    for (int i = 0; i < count; ++i) {
        units += static_cast<char16_t>(static_cast<unsigned char>(latin1[i]));
    }
    if (count == 0 && (keysym & UNICODE_KEYSYM_MASK) == UNICODE_KEYSYM) {
        units = to_utf16(static_cast<std::uint32_t>(keysym & ~UNICODE_KEYSYM_MASK));
    }
    for (const char16_t unit : units) {
        if (unit != DELETE_CHARACTER) {
            post(key.window, WM_CHAR, unit, key_data);
        }
    }
}

void X11Backend::on_focus_out(const XFocusChangeEvent& focus) {
    // A keyboard grab (the window manager's key bindings, Alt+Tab) leaves the focus where it
    // is until the grab ends; the pointer leaving under focus-follows-pointer (no window
    // manager) ends no drag, whose releases still come here.
    const bool grab = focus.mode == NotifyGrab || focus.mode == NotifyUngrab;
    const bool kept = focus.detail == NotifyInferior || focus.detail == NotifyPointer;
    if (!grab && !kept) {
        lose_focus(focus.window);
    }
}

// The releases of what is held now go elsewhere: the next press of any key is a new one.
void X11Backend::lose_focus(Window window) {
    keys_down_.clear();
    post(window, WM_KILLFOCUS, 0, 0);
}

// A button message carries the pointer's position in the client area.
void X11Backend::on_button(const XButtonEvent& button) {
    for (const ButtonMessages& messages : button_messages) {
        if (messages.button != button.button) {
            continue;
        }
        const std::uint32_t number = button.type == ButtonPress ? messages.press : messages.release;
        if (number != 0) {
            post(button.window, number, static_cast<std::uint64_t>(pack_words(0, messages.notch)),
                 pack_words(button.x, button.y));
        }
        return;
    }
}

bool X11Backend::peek_message(Message& message) {
    post_close_requests();
    while (pending_.empty() && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        translate(event);
    }
    if (pending_.empty()) {
        return false;
    }
    message = pending_.front();
    pending_.pop_front();
    return true;
}

}  // namespace Zeph::Native::X11
