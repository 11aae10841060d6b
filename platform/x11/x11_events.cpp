#include "platform/x11/x11_backend.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/x11/virtual_keys.h"
#include "platform/x11/x_property.h"

namespace Zeph::Native::X11 {

namespace {

// Two signed 16-bit values packed as the low and high words of a message parameter.
std::int64_t pack_words(int low, int high) {
    return static_cast<std::int64_t>((static_cast<std::uint32_t>(low) & 0xFFFFu) |
                                     ((static_cast<std::uint32_t>(high) & 0xFFFFu) << 16));
}

constexpr std::uint32_t VK_MENU = 0x12;
constexpr std::uint32_t VK_F10 = 0x79;

// As on Windows, F10, the Alt key itself and keys pressed or released while Alt is held
// without Control are system keys, left to default processing.
bool is_system_key(std::uint32_t virtual_key, unsigned int state) {
    if (virtual_key == VK_F10) {
        return true;
    }
    const bool alt = virtual_key == VK_MENU || (state & Mod1Mask) != 0;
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
// key down/up, mouse move, the three buttons and both wheels. The maximum-size query has no
// counterpart: X sets no upper limit on a window's size.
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
            if (event.xproperty.atom == wm_state_) {
                check_wm_state(window, *record);
            } else if (event.xproperty.atom == net_wm_state_) {
                check_net_wm_state(window, *record);
            }
            break;
        case ClientMessage:
            if (event.xclient.message_type == wm_protocols_ &&
                static_cast<Atom>(event.xclient.data.l[0]) == wm_delete_window_) {
                post(window, WM_CLOSE, 0, 0);
            }
            break;
        case KeyPress:
        case KeyRelease: {
            const XKeyEvent& key = event.xkey;
            const std::uint32_t virtual_key = virtual_key_of(display_, key);
            if (virtual_key != 0) {
                const bool press = event.type == KeyPress;
                bool system = is_system_key(virtual_key, key.state);
                if (press && !system) {
                    plain_keys_down_.insert(key.keycode);
                } else if (!press && plain_keys_down_.erase(key.keycode) > 0) {
                    system = false;
                }
                const std::uint32_t number = system ? (press ? WM_SYSKEYDOWN : WM_SYSKEYUP)
                                                    : (press ? WM_KEYDOWN : WM_KEYUP);
                post(window, number, virtual_key, key.keycode << 16 | 1);
            }
            break;
        }
        case FocusOut: {
            // A keyboard grab (the window manager's key bindings, Alt+Tab) leaves the focus
            // where it is until the grab ends; the pointer leaving under focus-follows-pointer
            // (no window manager) ends no drag, whose releases still come here.
            const bool grab = event.xfocus.mode == NotifyGrab || event.xfocus.mode == NotifyUngrab;
            const bool kept =
                event.xfocus.detail == NotifyInferior || event.xfocus.detail == NotifyPointer;
            if (!grab && !kept) {
                post(window, WM_KILLFOCUS, 0, 0);
            }
            break;
        }
        case UnmapNotify:
            // Minimised or hidden: nothing pressed now reaches the window.
            post(window, WM_KILLFOCUS, 0, 0);
            break;
        case MotionNotify:
            post(window, WM_MOUSEMOVE, 0, pack_words(event.xmotion.x, event.xmotion.y));
            break;
        case ButtonPress:
        case ButtonRelease: {
            const bool press = event.type == ButtonPress;
            const std::int64_t position = pack_words(event.xbutton.x, event.xbutton.y);
            // One wheel notch in the high word of the first parameter; away from the user and
            // to the right are positive.
            const auto wheel = [&](std::uint32_t number, int delta) {
                if (press) {
                    post(window, number, static_cast<std::uint64_t>(pack_words(0, delta)),
                         position);
                }
            };
            switch (event.xbutton.button) {
                case 1:
                    post(window, press ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0, position);
                    break;
                case 2:
                    post(window, press ? WM_MBUTTONDOWN : WM_MBUTTONUP, 0, position);
                    break;
                case 3:
                    post(window, press ? WM_RBUTTONDOWN : WM_RBUTTONUP, 0, position);
                    break;
                case 4:
                    wheel(WM_MOUSEWHEEL, WHEEL_DELTA);
                    break;
                case 5:
                    wheel(WM_MOUSEWHEEL, -WHEEL_DELTA);
                    break;
                case 6:
                    wheel(WM_MOUSEHWHEEL, -WHEEL_DELTA);
                    break;
                case 7:
                    wheel(WM_MOUSEHWHEEL, WHEEL_DELTA);
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            break;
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
