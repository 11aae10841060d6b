#pragma once

// Hands the demo window's mouse to Dear ImGui: the platform layer's input state becomes ImGui's
// mouse position, buttons and wheel. (ImGui's own platform backends assume other window
// systems; this is the whole of what the panel needs.)

#include "platform/input_state.h"

class ImGuiBridge {
  public:
    // For every event, after the input state has taken it: notes presses and wheel turns, so
    // that a press and release within one frame still reach ImGui as a click.
    void observe(const Zeph::Input::InputState& input);
    // Before ImGui::NewFrame: the display size, the time since the last frame and the mouse.
    void begin_frame(const Zeph::Input::InputState& input, int width, int height, double seconds);

  private:
    // ImGui's button order: left, right, middle.
    static constexpr int BUTTONS = 3;
    bool pressed_since_frame_[BUTTONS] = {};
    float wheel_ = 0;
    float wheel_horizontal_ = 0;
};
