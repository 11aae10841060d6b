/*
 * Routes each window message to the frame that owns the window. The frame registry maps the window
 * to a frame; the message updates that frame's position, size or InputState; then a matching event
 * is dispatched to the frame. Handled messages answer 0, while unknown messages and windows
 * without a frame go to the backend's default processing. process_messages drives the same
 * procedure from the backend's queue one message at a time, so each message's events are
 * dispatched before the next message is taken. Motion and scroll amounts in InputState hold only
 * while their event is being dispatched.
 */
#include "platform/window_procedure.h"

#include "platform/events.h"
#include "platform/frame_base.h"
#include "platform/message_parameters.h"
#include "platform/registry.h"

namespace Zeph::Input {

using Native::high_word_signed;
using Native::high_word_unsigned;
using Native::low_word_signed;
using Native::low_word_unsigned;

namespace {

// What WM_SIZE tells every window when another one is restored or maximized; both count as
// a maximize.
constexpr std::uint64_t SIZE_MAXSHOW = 3;
constexpr std::uint64_t SIZE_MAXHIDE = 4;

void mouse_move(Frame::FrameBase& frame, InputState& input, std::int32_t x, std::int32_t y) {
    input.previous_x = input.x;
    input.previous_y = input.y;
    input.x = x;
    input.y = y;
    // For example, a stored x of 100 and a new x of 104 give this event a dx of 4.
    input.dx = x - input.previous_x;
    input.dy = y - input.previous_y;
    Events::EventMouseMove(x, y, input.dx, input.dy).dispatch(frame);
    // Reset so that a general handler that sums dx and dy counts each motion once.
    input.dx = 0;
    input.dy = 0;
}

// A button message carries the pointer's position: the window may have come back under a
// pointer that moved meanwhile, with no move to report it, and the next move's motion must
// count from where the press happened.
void take_button_position(InputState& input, std::int64_t lparam) {
    // Signed, because a position left of or above the client area is negative. previous_x and dx
    // are left as they are, so no motion is reported for the jump.
    input.x = low_word_signed(lparam);
    input.y = high_word_signed(lparam);
}

// The releases of whatever is held go to another window once this one has lost the focus
// (or was minimised or hidden), so nothing may stay held.
void release_everything(InputState& input) {
    input.left_down = false;
    input.middle_down = false;
    input.right_down = false;
    // Only keys already present are cleared; none are added.
    for (auto& [key, down] : input.keys) {
        down = false;
    }
}

void scroll(Frame::FrameBase& frame, InputState& input, std::int32_t horizontal,
            std::int32_t vertical) {
    input.scroll_x = horizontal;
    input.scroll_y = vertical;
    Events::EventMouseScroll(horizontal, vertical).dispatch(frame);
    // Cleared after dispatch, like dx and dy, so the values belong to this one event.
    input.scroll_x = 0;
    input.scroll_y = 0;
}

// One notch (120) gives 14400: the wheel delta is multiplied by 120, not divided.
std::int32_t wheel_amount(std::uint64_t wparam) {
    // The delta is the signed high word of wparam: one notch toward the user, -120, gives -14400.
    return high_word_signed(static_cast<std::int64_t>(wparam)) * Native::WHEEL_DELTA;
}

}  // namespace

std::int64_t window_procedure(Native::WindowHandle window, std::uint32_t message,
                              std::uint64_t wparam, std::int64_t lparam) {
    Native::Backend& backend = Native::backend();
    FrameRegistry* frames = frame_registry();
    // The default iterator is never compared, because with no registry the test below stops at the
    // null check.
    const auto found = frames != nullptr ? frames->find(window) : FrameRegistry::iterator();
    if (frames == nullptr || found == frames->end()) {
        return backend.default_window_procedure(Native::Message{window, message, wparam, lparam});
    }
    Frame::FrameBase& frame = *found->second;
    InputState& input = frame.input_state();

    switch (message) {
        case Native::WM_MOVE: {
            const std::int32_t x = low_word_signed(lparam);
            const std::int32_t y = high_word_signed(lparam);
            // Stored before dispatch so that handlers read the new position.
            frame.x_ = x;
            frame.y_ = y;
            Events::EventFrameMove(x, y).dispatch(frame);
            return 0;
        }
        case Native::WM_SIZE: {
            // Read as unsigned halves, so each dimension spans 0 to 65535.
            const std::int32_t width = low_word_unsigned(lparam);
            const std::int32_t height = high_word_unsigned(lparam);
            switch (wparam) {
                case Native::SIZE_RESTORED:
                    break;
                case Native::SIZE_MINIMIZED:
                    Events::EventFrameMinimize().dispatch(frame);
                    break;
                case Native::SIZE_MAXIMIZED:
                case SIZE_MAXSHOW:
                case SIZE_MAXHIDE:
                    Events::EventFrameMaximize().dispatch(frame);
                    break;
                // Any other kind returns without touching the stored size and without dispatching
                // a resize.
                default:
                    return 0;
            }
            // Minimize and maximize events come before the resize, and the size is stored before
            // it, so resize handlers see the new width and height.
            frame.width_ = width;
            frame.height_ = height;
            Events::EventFrameResize(width, height).dispatch(frame);
            return 0;
        }
        case Native::WM_KILLFOCUS:
            // No release events are dispatched; the state is only cleared.
            release_everything(input);
            return 0;
        case Native::WM_CLOSE:
            // The window stays: closing is the application's decision.
            Events::EventFrameClose().dispatch(frame);
            return 0;
        case Native::WM_GETMINMAXINFO: {
            // Lets the window grow far beyond the screen.
            auto* info = reinterpret_cast<Native::MinMaxInfo*>(lparam);
            if (info != nullptr) {
                // For example, a maximum width of 1936 becomes 1982464.
                info->max_size.x *= 1024;
                info->max_size.y *= 1024;
                info->max_track_size.x *= 1024;
                info->max_track_size.y *= 1024;
            }
            return 0;
        }
        case Native::WM_KEYDOWN: {
            const auto key = static_cast<std::uint32_t>(wparam);
            // Indexed by wparam's virtual-key code, which equals the named key code; the entry
            // appears on the key's first press.
            input.keys[key] = true;
            Events::EventKeyDown(static_cast<std::int32_t>(key), Native::key_was_down(lparam))
                .dispatch(frame);
            return 0;
        }
        case Native::WM_KEYUP: {
            const auto key = static_cast<std::uint32_t>(wparam);
            input.keys[key] = false;
            Events::EventKeyUp(static_cast<std::int32_t>(key)).dispatch(frame);
            return 0;
        }
        case Native::WM_CHAR:
            // The low 16 bits of wparam carry one UTF-16 code unit.
            Events::EventCharacter(static_cast<char16_t>(wparam & 0xFFFFu)).dispatch(frame);
            return 0;
        case Native::WM_COMMAND: {
            const auto identifier = static_cast<std::int32_t>(wparam & 0xFFFFFFFFu);
            std::pair<std::uintptr_t, std::uintptr_t> item{0, 0};
            // Looks up what was registered under the identifier; with no registry the event
            // carries 0 and 0.
            if (MenuItemRegistry* items = menu_item_registry()) {
                item = (*items)[identifier];
            }
            Events::EventFrameMenuItem(item.first, item.second).dispatch(frame);
            return 0;
        }
        case Native::WM_MOUSEMOVE:
            mouse_move(frame, input, low_word_signed(lparam), high_word_signed(lparam));
            return 0;
        case Native::WM_LBUTTONDOWN:
            take_button_position(input, lparam);
            input.left_down = true;
            Events::EventMouseButtonLeftDown().dispatch(frame);
            return 0;
        case Native::WM_LBUTTONUP:
            take_button_position(input, lparam);
            input.left_down = false;
            Events::EventMouseButtonLeftUp().dispatch(frame);
            return 0;
        case Native::WM_RBUTTONDOWN:
            take_button_position(input, lparam);
            input.right_down = true;
            Events::EventMouseButtonRightDown().dispatch(frame);
            return 0;
        case Native::WM_RBUTTONUP:
            take_button_position(input, lparam);
            input.right_down = false;
            Events::EventMouseButtonRightUp().dispatch(frame);
            return 0;
        case Native::WM_MBUTTONDOWN:
            take_button_position(input, lparam);
            input.middle_down = true;
            Events::EventMouseButtonMiddleDown().dispatch(frame);
            return 0;
        case Native::WM_MBUTTONUP:
            take_button_position(input, lparam);
            input.middle_down = false;
            Events::EventMouseButtonMiddleUp().dispatch(frame);
            return 0;
        case Native::WM_MOUSEWHEEL:
            // The vertical wheel fills scroll_y and the horizontal wheel fills scroll_x, with the
            // other amount staying 0.
            scroll(frame, input, 0, wheel_amount(wparam));
            return 0;
        case Native::WM_MOUSEHWHEEL:
            scroll(frame, input, wheel_amount(wparam), 0);
            return 0;
        default:
            return backend.default_window_procedure(
                Native::Message{window, message, wparam, lparam});
    }
}

void process_messages() {
    // The backends translate key presses to characters themselves.
    Native::Backend& backend = Native::backend();
    Native::Message message;
    // Never waits: the loop ends as soon as the backend finds nothing pending.
    while (backend.peek_message(message)) {
        // The result is dropped, because a posted message has no sender waiting for an answer.
        window_procedure(message.window, message.message, message.wparam, message.lparam);
    }
}

}  // namespace Zeph::Input
