#pragma once

// A frame: one top-level window that OpenGL draws into, with its input state and the handler
// slots an application overrides to react to input. All default handlers do nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "events.h"
#include "flags.h"
#include "input_state.h"
#include "native.h"
#include "native_window.h"

namespace Zeph::Input {
std::int64_t window_procedure(Native::WindowHandle window, std::uint32_t message,
                              std::uint64_t wparam, std::int64_t lparam);
}

namespace Zeph::Frame {

enum ShowState : std::int32_t {
    SHOW_NORMAL = 0,
    SHOW_HIDDEN = 1,
    SHOW_MINIMIZED = 2,
    SHOW_MAXIMIZED = 3,
    SHOW_RESERVED = 4,
};

// The platform command for a transition between show states: a show command, AW_HIDE, -1 for
// a transition to the current state, -2 for one into or out of SHOW_RESERVED (and, as no
// command exists for them, for values outside the enumeration).
std::int32_t show_command(std::int32_t from, std::int32_t to);

class FrameBase {
  public:
    // Creates the hidden window, titled "[default title]", and registers the frame as its
    // owner. parent may be nullptr.
    FrameBase(FrameBase* parent, const Flags::Style& style, const Flags::Button& buttons);
    virtual ~FrameBase();
    FrameBase(const FrameBase&) = delete;
    FrameBase& operator=(const FrameBase&) = delete;

    virtual void on_frame_resize(const Input::Events::EventFrameResize&) {}
    virtual void on_frame_move(const Input::Events::EventFrameMove&) {}
    virtual void on_frame_maximize(const Input::Events::EventFrameMaximize&) {}
    virtual void on_frame_minimize(const Input::Events::EventFrameMinimize&) {}
    virtual void on_frame_close(const Input::Events::EventFrameClose&) {}
    virtual void on_frame_menu_item(const Input::Events::EventFrameMenuItem&) {}
    virtual void on_frame_event(const Input::Events::EventFrameBase&) {}
    virtual void on_mouse_move(const Input::Events::EventMouseMove&) {}
    virtual void on_mouse_scroll(const Input::Events::EventMouseScroll&) {}
    virtual void on_mouse_right_up(const Input::Events::EventMouseButtonRightUp&) {}
    virtual void on_mouse_right_down(const Input::Events::EventMouseButtonRightDown&) {}
    virtual void on_mouse_right(const Input::Events::EventMouseButtonRightBase&) {}
    virtual void on_mouse_middle_up(const Input::Events::EventMouseButtonMiddleUp&) {}
    virtual void on_mouse_middle_down(const Input::Events::EventMouseButtonMiddleDown&) {}
    virtual void on_mouse_middle(const Input::Events::EventMouseButtonMiddleBase&) {}
    virtual void on_mouse_left_up(const Input::Events::EventMouseButtonLeftUp&) {}
    virtual void on_mouse_left_down(const Input::Events::EventMouseButtonLeftDown&) {}
    virtual void on_mouse_left(const Input::Events::EventMouseButtonLeftBase&) {}
    virtual void on_mouse_button(const Input::Events::EventMouseButtonBase&) {}
    virtual void on_mouse_event(const Input::Events::EventMouseBase&) {}
    virtual void on_key_up(const Input::Events::EventKeyUp&) {}
    virtual void on_key_down(const Input::Events::EventKeyDown&) {}
    virtual void on_key_event(const Input::Events::EventKeyBase&) {}
    virtual void on_character(const Input::Events::EventCharacter&) {}
    virtual void on_event(const Input::Events::EventBase&) {}
    // Draws the frame's contents.
    virtual void draw() {}

    // The client area's size; the window moves so that the client area gets it.
    void set_size(std::int32_t width, std::int32_t height);
    // The client area's top-left corner in screen pixels.
    void set_position(std::int32_t x, std::int32_t y);
    // Each byte of title becomes one character.
    void set_title(const std::string& title);
    // blending_ms > 0 fades the window in or out over that time.
    void set_show_state(std::int32_t state, std::int32_t blending_ms);
    // draw(), then swap_buffers() if swap is true.
    void redraw(bool swap);
    // Waits for the drawing to complete, then shows the back buffer.
    void swap_buffers();

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    // What was last requested through set_show_state.
    std::int32_t show_state() const { return show_state_; }
    Input::InputState& input_state() { return *input_state_; }
    const Input::InputState& input_state() const { return *input_state_; }
    NativeWindow& native_window() { return *native_window_; }
    const NativeWindow& native_window() const { return *native_window_; }

  private:
    // Move and size messages update the stored geometry without moving the window again.
    friend std::int64_t Input::window_procedure(Native::WindowHandle, std::uint32_t, std::uint64_t,
                                                std::int64_t);

    void move_native_window();

    std::int32_t width_ = 118;
    std::int32_t height_ = 33;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::int32_t show_state_ = SHOW_HIDDEN;
    std::unique_ptr<Input::InputState> input_state_;
    bool has_menu_ = false;
    std::unique_ptr<NativeWindow> native_window_;
};

}  // namespace Zeph::Frame
