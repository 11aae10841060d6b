// The bridge from the window's input state to Dear ImGui, on an ImGui context without a renderer:
// what one frame of ImGui sees of the mouse.

#include "app/panel/imgui_bridge.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/key_codes.h"

namespace {

class ImGuiBridgeTest : public ::testing::Test {
  protected:
    ImGuiBridgeTest() { ImGui::CreateContext(); }
    ~ImGuiBridgeTest() override { ImGui::DestroyContext(); }

    ImGuiBridge bridge;
    Zeph::Input::InputState input;
};

// A press and release between two frames is still a click: down for the next frame, once.
TEST_F(ImGuiBridgeTest, PressReleasedWithinAFrameReachesImGuiOnce) {
    const ImGuiIO& io = ImGui::GetIO();
    input.right_down = true;
    bridge.observe(input);
    input.right_down = false;
    bridge.observe(input);
    bridge.begin_frame(input, 640, 480, 0.02);
    EXPECT_FALSE(io.MouseDown[0]);
    EXPECT_TRUE(io.MouseDown[1]) << "right, in ImGui's order";
    EXPECT_FALSE(io.MouseDown[2]);
    bridge.begin_frame(input, 640, 480, 0.02);
    EXPECT_FALSE(io.MouseDown[1]) << "released by the following frame";

    input.left_down = true;
    input.middle_down = true;
    bridge.begin_frame(input, 640, 480, 0.02);
    EXPECT_TRUE(io.MouseDown[0] && io.MouseDown[2]) << "held buttons stay down";
}

// Every wheel event is one notch whatever its amount, summed until the frame takes them.
TEST_F(ImGuiBridgeTest, WheelEventsAreNotchesUntilTheFrameTakesThem) {
    const ImGuiIO& io = ImGui::GetIO();
    for (int amount : {240, 120, -120, 360}) {
        input.scroll_y = amount;
        bridge.observe(input);
    }
    input.scroll_y = 0;
    input.scroll_x = -120;
    bridge.observe(input);
    bridge.begin_frame(input, 640, 480, 0.02);
    EXPECT_EQ(io.MouseWheel, 2.0f);
    EXPECT_EQ(io.MouseWheelH, -1.0f);
    bridge.begin_frame(input, 640, 480, 0.02);
    EXPECT_EQ(io.MouseWheel, 0.0f);
    EXPECT_EQ(io.MouseWheelH, 0.0f);
}

// The display, the pointer and the frame's time; a frame not yet timed counts as 1/60 s.
TEST_F(ImGuiBridgeTest, DisplayPointerAndTimeOfTheFrame) {
    const ImGuiIO& io = ImGui::GetIO();
    input.x = 17;
    input.y = 23;
    bridge.begin_frame(input, 800, 600, 0.025);
    EXPECT_EQ(io.DisplaySize.x, 800.0f);
    EXPECT_EQ(io.DisplaySize.y, 600.0f);
    EXPECT_EQ(io.MousePos.x, 17.0f);
    EXPECT_EQ(io.MousePos.y, 23.0f);
    EXPECT_FLOAT_EQ(io.DeltaTime, 0.025f);
    bridge.begin_frame(input, 800, 600, 0.0);
    EXPECT_FLOAT_EQ(io.DeltaTime, 1.0f / 60);
}

}  // namespace

// What a key types into a text field, US keyboard: letters, digits and punctuation, with and
// without Shift; keys that type nothing give 0.
TEST(ImGuiBridgeTypingTest, KeysTypeTheirCharacters) {
    struct Case {
        std::uint32_t key;
        bool shift;
        char typed;
    };
    const Case cases[] = {
        {'A', false, 'a'},
        {'Z', true, 'Z'},
        {'0', false, '0'},
        {'9', true, '('},
        {'2', true, '@'},
        {Zeph::Input::KEY_SLASH, false, '/'},
        {Zeph::Input::KEY_PERIOD, false, '.'},
        {Zeph::Input::KEY_MINUS, true, '_'},
        {Zeph::Input::KEY_SPACE, false, ' '},
        {Zeph::Input::KEY_BACKSLASH, false, '\\'},
        {Zeph::Input::KEY_F1, false, 0},
        {Zeph::Input::KEY_BACKSPACE, false, 0},
        {Zeph::Input::KEY_SHIFT, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImGuiBridge::typed_character(c.key, c.shift), c.typed) << c.key << " " << c.shift;
    }
}

// Typed characters reach ImGui's queue, and Backspace is down for the next frame only.
TEST_F(ImGuiBridgeTest, TypedKeysReachTheNextFrame) {
    const ImGuiIO& io = ImGui::GetIO();
    bridge.type_key('B', false);
    bridge.type_key(Zeph::Input::KEY_PERIOD, false);
    bridge.type_key(Zeph::Input::KEY_BACKSPACE, false);
    ASSERT_EQ(io.InputQueueCharacters.Size, 2);
    EXPECT_EQ(io.InputQueueCharacters[0], 'b');
    EXPECT_EQ(io.InputQueueCharacters[1], '.');
    bridge.begin_frame(input, 640, 480, 0.02);
    EXPECT_TRUE(io.KeysDown[io.KeyMap[ImGuiKey_Backspace]]);
    bridge.begin_frame(input, 640, 480, 0.02);
    EXPECT_FALSE(io.KeysDown[io.KeyMap[ImGuiKey_Backspace]]);
}
