#include "app/panel/imgui_bridge.h"

#include <imgui.h>

#include "platform/key_codes.h"

namespace {

namespace Keys = Zeph::Input;

// ImGui's editing keys and the platform's codes for them; ImGui reads them by those codes.
struct EditKey {
    ImGuiKey imgui;
    std::uint32_t key;
};
const EditKey EDIT_KEYS[] = {
    {ImGuiKey_Backspace, Keys::KEY_BACKSPACE}, {ImGuiKey_Delete, Keys::KEY_DELETE},
    {ImGuiKey_LeftArrow, Keys::KEY_LEFT},      {ImGuiKey_RightArrow, Keys::KEY_RIGHT},
    {ImGuiKey_Home, Keys::KEY_HOME},           {ImGuiKey_End, Keys::KEY_END},
    {ImGuiKey_Enter, Keys::KEY_RETURN},        {ImGuiKey_Escape, Keys::KEY_ESCAPE},
};

// The punctuation keys of a US keyboard: unshifted and shifted.
struct PunctuationKey {
    std::uint32_t key;
    char plain;
    char shifted;
};
const PunctuationKey PUNCTUATION[] = {
    {Keys::KEY_SPACE, ' ', ' '},         {Keys::KEY_SEMICOLON, ';', ':'},
    {Keys::KEY_EQUALS, '=', '+'},        {Keys::KEY_COMMA, ',', '<'},
    {Keys::KEY_MINUS, '-', '_'},         {Keys::KEY_PERIOD, '.', '>'},
    {Keys::KEY_SLASH, '/', '?'},         {Keys::KEY_GRAVE, '`', '~'},
    {Keys::KEY_LEFT_BRACKET, '[', '{'},  {Keys::KEY_BACKSLASH, '\\', '|'},
    {Keys::KEY_RIGHT_BRACKET, ']', '}'}, {Keys::KEY_APOSTROPHE, '\'', '"'},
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
    for (const EditKey& edit : EDIT_KEYS) {
        io.KeyMap[edit.imgui] = static_cast<int>(edit.key);
        // A key pressed and released within one frame still counts as down for it, once.
        io.KeysDown[edit.key] = input.is_key_down(edit.key) || edit_pressed_[edit.key];
        edit_pressed_[edit.key] = false;
    }
    io.MouseWheel = wheel_;
    io.MouseWheelH = wheel_horizontal_;
    wheel_ = 0;
    wheel_horizontal_ = 0;
}

void ImGuiBridge::type_key(std::uint32_t key, bool shift) {
    if (const char character = typed_character(key, shift); character != 0) {
        ImGui::GetIO().AddInputCharacter(static_cast<unsigned char>(character));
        return;
    }
    for (const EditKey& edit : EDIT_KEYS) {
        if (edit.key == key) {
            edit_pressed_[key] = true;
        }
    }
}

char ImGuiBridge::typed_character(std::uint32_t key, bool shift) {
    if (key >= 'A' && key <= 'Z') {
        return static_cast<char>(shift ? key : key - 'A' + 'a');
    }
    if (key >= '0' && key <= '9') {
        return shift ? ")!@#$%^&*("[key - '0'] : static_cast<char>(key);
    }
    for (const PunctuationKey& punctuation : PUNCTUATION) {
        if (punctuation.key == key) {
            return shift ? punctuation.shifted : punctuation.plain;
        }
    }
    return 0;
}
