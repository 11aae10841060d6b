/*
 * Implements a frame's window-side behaviour: construction creates the native window and registers
 * the frame under its handle, and the setters store geometry, title and show state and push them
 * to the backend. Both geometry setters end in move_native_window, which turns the stored client
 * rectangle into the outer window rectangle before moving. Show-state changes look up a 5x5 table
 * of platform commands, indexed by the stored and the requested state, and send either an
 * immediate show or a blended animation. redraw pairs the virtual draw with a finish-and-swap on
 * the window.
 */
#include "platform/frame_base.h"

#include "math/precondition.h"
#include "platform/registry.h"

using IkMath::check_precondition;

namespace Zeph::Frame {

namespace {

// Both sentinels are negative, so they never collide with a real show command or with AW_HIDE.
constexpr std::int32_t SAME_STATE = -1;
constexpr std::int32_t NOT_IMPLEMENTED = -2;
constexpr std::int32_t HIDE = static_cast<std::int32_t>(Native::AW_HIDE);

// Rows: current state; columns: requested state.
constexpr std::int32_t show_commands[5][5] = {
    {SAME_STATE, HIDE, Native::SW_MINIMIZE, Native::SW_MAXIMIZE, NOT_IMPLEMENTED},
    {Native::SW_SHOW, SAME_STATE, Native::SW_SHOWMINNOACTIVE, Native::SW_SHOWMINNOACTIVE,
     NOT_IMPLEMENTED},
    {Native::SW_RESTORE, Native::SW_RESTORE, SAME_STATE, Native::SW_MAXIMIZE, NOT_IMPLEMENTED},
    {Native::SW_RESTORE, Native::SW_RESTORE, Native::SW_MINIMIZE, SAME_STATE, NOT_IMPLEMENTED},
    {NOT_IMPLEMENTED, NOT_IMPLEMENTED, NOT_IMPLEMENTED, NOT_IMPLEMENTED, NOT_IMPLEMENTED},
};

bool is_show_state(std::int32_t state) {
    return state >= SHOW_NORMAL && state <= SHOW_RESERVED;
}

}  // namespace

// The range check keeps both indices within the table's 0 to 4; for example, from SHOW_HIDDEN (1)
// to SHOW_NORMAL (0) reads row 1, column 0, which is SW_SHOW.
std::int32_t show_command(std::int32_t from, std::int32_t to) {
    if (!is_show_state(from) || !is_show_state(to)) {
        return NOT_IMPLEMENTED;
    }
    return show_commands[from][to];
}

// The window is created from x_, y_, width_ and height_ before the body runs; they already hold
// their defaults (118 by 33 at 0,0) because they are declared before native_window_.
FrameBase::FrameBase(FrameBase* parent, const Flags::Style& style, const Flags::Button& buttons)
    : input_state_(std::make_unique<Input::InputState>()),
      native_window_(
          std::make_unique<NativeWindow>(style, buttons, parent, x_, y_, width_, height_)) {
    // Records this frame under the new window's handle only when a registry exists; otherwise
    // nothing is recorded.
    if (FrameRegistry* frames = frame_registry()) {
        (*frames)[native_window_->handle()] = this;
    }
}

// Releases the native window first, then the input state, both before the remaining members are
// destroyed.
FrameBase::~FrameBase() {
    native_window_.reset();
    input_state_.reset();
}

void FrameBase::set_size(std::int32_t width, std::int32_t height) {
    check_precondition(width >= 1 && height >= 1, "Frame size must be positive (got (%d,%d))!",
                       width, height);
    width_ = width;
    height_ = height;
    move_native_window();
}

void FrameBase::set_position(std::int32_t x, std::int32_t y) {
    x_ = x;
    y_ = y;
    move_native_window();
}

// Each call sends the whole stored geometry; a client rectangle of (0,0)-(118,33) is widened by
// the borders and title bar before the move.
void FrameBase::move_native_window() {
    Native::Backend& backend = Native::backend();
    const Native::WindowHandle handle = native_window_->handle();
    const Native::Rect client{x_, y_, x_ + width_, y_ + height_};
    // The extended style counts too: a tool window's title bar is lower than a normal one's.
    const Native::Rect outer = backend.adjust_window_rect(
        client, backend.window_style(handle), native_window_->extended_style(), has_menu_);
    // Width and height come from the adjusted rectangle, so the outer window includes its
    // decorations while the client area keeps the stored size.
    backend.move_window(handle, outer.left, outer.top, outer.right - outer.left,
                        outer.bottom - outer.top, false);
}

// Each byte is widened on its own, so an ASCII title comes through exactly, while a two-byte UTF-8
// character such as "é" becomes two char16_t units.
void FrameBase::set_title(const std::string& title) {
    std::u16string wide;
    for (char c : title) {
        // Going through unsigned char maps bytes 0x80 to 0xFF to 128 to 255 instead of
        // sign-extending them.
        wide += static_cast<char16_t>(static_cast<unsigned char>(c));
    }
    Native::backend().set_window_text(native_window_->handle(), wide);
}

void FrameBase::set_show_state(std::int32_t state, std::int32_t blending_ms) {
    check_precondition(blending_ms >= 0, "Blending time must be nonnegative!");
    const std::int32_t command = show_command(show_state_, state);
    check_precondition(command != SAME_STATE, "Implementation error!");
    check_precondition(command != NOT_IMPLEMENTED, "Not implemented!");
    Native::Backend& backend = Native::backend();
    if (command == SAME_STATE || command == NOT_IMPLEMENTED) {
        // No platform command exists for these; the window stays as it is.
    } else if (blending_ms == 0) {
        // AW_HIDE is no show command: hiding at once is SW_HIDE.
        backend.show_window(native_window_->handle(), command == HIDE ? Native::SW_HIDE : command);
    } else {
        // The show command is or-ed with AW_BLEND; for a hide, the AW_HIDE entry gives AW_HIDE |
        // AW_BLEND, a fade-out.
        backend.animate_window(native_window_->handle(), blending_ms,
                               static_cast<std::uint32_t>(command) | Native::AW_BLEND);
    }
    // The requested state is stored even when no command was sent.
    show_state_ = state;
}

void FrameBase::redraw(bool swap) {
    draw();
    if (swap) {
        swap_buffers();
    }
}

void FrameBase::swap_buffers() {
    Native::Backend& backend = Native::backend();
    backend.finish();
    backend.swap_buffers(native_window_->handle());
}

}  // namespace Zeph::Frame
