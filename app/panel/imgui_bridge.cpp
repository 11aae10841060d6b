#include "app/panel/imgui_bridge.h"

#include <imgui.h>

#include <iterator>

#include "platform/key_codes.h"

namespace {

using namespace Zeph::Input;

// The keys ImGui's widgets read, as the virtual-key codes the platform layer reports (the
// keypad's Enter reports Return's code).
struct KeyPair {
    ImGuiKey imgui;
    std::uint32_t key;
};

constexpr KeyPair key_map[] = {
    {ImGuiKey_Tab, KEY_TAB},
    {ImGuiKey_LeftArrow, KEY_LEFT},
    {ImGuiKey_RightArrow, KEY_RIGHT},
    {ImGuiKey_UpArrow, KEY_UP},
    {ImGuiKey_DownArrow, KEY_DOWN},
    {ImGuiKey_PageUp, KEY_PAGE_UP},
    {ImGuiKey_PageDown, KEY_PAGE_DOWN},
    {ImGuiKey_Home, KEY_HOME},
    {ImGuiKey_End, KEY_END},
    {ImGuiKey_Insert, KEY_INSERT},
    {ImGuiKey_Delete, KEY_DELETE},
    {ImGuiKey_Backspace, KEY_BACKSPACE},
    {ImGuiKey_Space, KEY_SPACE},
    {ImGuiKey_Enter, KEY_RETURN},
    {ImGuiKey_Escape, KEY_ESCAPE},
    {ImGuiKey_KeyPadEnter, KEY_RETURN},
    {ImGuiKey_A, 'A'},
    {ImGuiKey_C, 'C'},
    {ImGuiKey_V, 'V'},
    {ImGuiKey_X, 'X'},
    {ImGuiKey_Y, 'Y'},
    {ImGuiKey_Z, 'Z'},
};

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
        if (down[i] && !down_[i] && !press_since_frame_) {
            press_since_frame_ = true;
            press_x_ = input.x;
            press_y_ = input.y;
        }
        down_[i] = down[i];
        pressed_since_frame_[i] = pressed_since_frame_[i] || down[i];
        // A modifier held at a press counts for the frame that takes the press (Ctrl + click),
        // even when it is released before that frame.
        if (down[i]) {
            for (const std::uint32_t modifier : {KEY_CONTROL, KEY_SHIFT, KEY_MENU}) {
                if (input.is_key_down(modifier)) {
                    keys_pressed_since_frame_.insert(modifier);
                }
            }
        }
    }
    wheel_ += notches(input.scroll_y);
    wheel_horizontal_ += notches(input.scroll_x);
}

void ImGuiBridge::key_pressed(std::uint32_t key) {
    keys_pressed_since_frame_.insert(key);
}

void ImGuiBridge::typed(char16_t unit) {
    ImGui::GetIO().AddInputCharacterUTF16(unit);
}

void ImGuiBridge::begin_frame(const Zeph::Input::InputState& input, int width, int height,
                              double seconds) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DeltaTime = seconds > 0 ? static_cast<float>(seconds) : 1.0f / 60;
    // A press since the last frame is seen where it was made; the pointer's moves after it
    // reach ImGui with the next frame, as a drag from there.
    const int x = press_since_frame_ ? press_x_ : input.x;
    const int y = press_since_frame_ ? press_y_ : input.y;
    press_since_frame_ = false;
    io.MousePos = ImVec2(static_cast<float>(x), static_cast<float>(y));
    bool down[BUTTONS];
    buttons_of(input, down);
    for (int i = 0; i < BUTTONS; ++i) {
        // A press released before this frame still counts as down for it, once.
        io.MouseDown[i] = down[i] || pressed_since_frame_[i];
        pressed_since_frame_[i] = false;
    }
    const auto key_slots = static_cast<std::uint32_t>(std::size(io.KeysDown));
    for (const KeyPair& pair : key_map) {
        io.KeyMap[pair.imgui] = static_cast<int>(pair.key);
    }
    for (std::uint32_t key = 0; key < key_slots; ++key) {
        io.KeysDown[key] = input.is_key_down(key) || keys_pressed_since_frame_.count(key) > 0;
    }
    keys_pressed_since_frame_.clear();
    io.KeyCtrl = io.KeysDown[KEY_CONTROL];
    io.KeyShift = io.KeysDown[KEY_SHIFT];
    io.KeyAlt = io.KeysDown[KEY_MENU];
    io.MouseWheel = wheel_;
    io.MouseWheelH = wheel_horizontal_;
    wheel_ = 0;
    wheel_horizontal_ = 0;
}
