#include "app/panel/imgui_bridge.h"

#include <imgui.h>

namespace {

void buttons_of(const Zeph::Input::InputState& input, bool (&down)[3]) {
    down[0] = input.left_down;
    down[1] = input.right_down;
    down[2] = input.middle_down;
}

// One wheel event is one notch, whatever its amount; away from the user scrolls up.
float notches(int amount) {
    return amount > 0 ? 1.0f : amount < 0 ? -1.0f : 0.0f;
}

}  // namespace

void ImGuiBridge::observe(const Zeph::Input::InputState& input) {
    bool down[BUTTONS];
    buttons_of(input, down);
    for (int i = 0; i < BUTTONS; ++i) {
        pressed_since_frame_[i] = pressed_since_frame_[i] || down[i];
    }
    wheel_ += notches(input.scroll_y);
    wheel_horizontal_ += notches(input.scroll_x);
}

void ImGuiBridge::begin_frame(const Zeph::Input::InputState& input, int width, int height,
                              double seconds) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DeltaTime = seconds > 0 ? static_cast<float>(seconds) : 1.0f / 60;
    io.MousePos = ImVec2(static_cast<float>(input.x), static_cast<float>(input.y));
    bool down[BUTTONS];
    buttons_of(input, down);
    for (int i = 0; i < BUTTONS; ++i) {
        // A press released before this frame still counts as down for it, once.
        io.MouseDown[i] = down[i] || pressed_since_frame_[i];
        pressed_since_frame_[i] = false;
    }
    io.MouseWheel = wheel_;
    io.MouseWheelH = wheel_horizontal_;
    wheel_ = 0;
    wheel_horizontal_ = 0;
}
