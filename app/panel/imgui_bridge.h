#pragma once

// Hands the demo window's mouse and keyboard to Dear ImGui: the platform layer's input state
// becomes ImGui's mouse position, buttons, wheel, keys and modifiers, and typed characters its
// text input. (ImGui's own platform backends assume other window systems; this is the whole of
// what the panel needs.)

#include <cstdint>
#include <set>

#include "platform/input_state.h"

class ImGuiBridge {
  public:
    // For every event, after the input state has taken it: notes presses and wheel turns, so
    // that a press and release within one frame still reach ImGui as a click, at the press.
    void observe(const Zeph::Input::InputState& input);
    // For every key-down: a key pressed and released within one frame is still down for it.
    void key_pressed(std::uint32_t key);
    // For every character typed, one UTF-16 unit.
    void typed(char16_t unit);
    // Before ImGui::NewFrame: the display size, the time since the last frame, the mouse and
    // the keys.
    void begin_frame(const Zeph::Input::InputState& input, int width, int height, double seconds);

  private:
    // ImGui's button order: left, right, middle.
    static constexpr int BUTTONS = 3;
    bool pressed_since_frame_[BUTTONS] = {};
    // The buttons as the last event left them, and where the first press since the last frame
    // was made: ImGui samples the pointer once a frame, so that frame is given the press's place.
    bool down_[BUTTONS] = {};
    bool press_since_frame_ = false;
    int press_x_ = 0;
    int press_y_ = 0;
    float wheel_ = 0;
    float wheel_horizontal_ = 0;
    std::set<std::uint32_t> keys_pressed_since_frame_;
};
