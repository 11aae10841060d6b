#pragma once

// Hands the demo window's mouse and keys to Dear ImGui: the platform layer's input state becomes
// ImGui's mouse position, buttons and wheel, and key presses the characters typed into a text
// field and its editing keys. (ImGui's own platform backends assume other window systems; this
// is the whole of what the panel needs.)

#include <cstdint>

#include "platform/input_state.h"

class ImGuiBridge {
  public:
    // For every event, after the input state has taken it: notes presses and wheel turns, so
    // that a press and release within one frame still reach ImGui as a click.
    void observe(const Zeph::Input::InputState& input);
    // Before ImGui::NewFrame: the display size, the time since the last frame and the mouse.
    void begin_frame(const Zeph::Input::InputState& input, int width, int height, double seconds);
    // A key pressed while ImGui takes the keyboard: the character it types, or the editing key
    // it is (Backspace, Delete, the arrows, Home, End, Return), reaches ImGui's next frame.
    void type_key(std::uint32_t key, bool shift);

    // The character a key types on a US keyboard (the platform layer's key codes are that
    // keyboard's), or 0 for a key that types none.
    static char typed_character(std::uint32_t key, bool shift);

  private:
    // ImGui's button order: left, right, middle.
    static constexpr int BUTTONS = 3;
    bool pressed_since_frame_[BUTTONS] = {};
    float wheel_ = 0;
    float wheel_horizontal_ = 0;
    // Editing keys pressed since the last frame, by key code.
    bool edit_pressed_[256] = {};
};
