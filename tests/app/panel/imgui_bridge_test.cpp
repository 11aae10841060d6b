// The bridge from the window's input state to Dear ImGui, on an ImGui context without a renderer:
// what one frame of ImGui sees of the mouse.

#include "app/panel/imgui_bridge.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/key_codes.h"

namespace {

class ImGuiBridgeTest : public ::testing::Test {
  protected:
    // The test's own context, which reads and writes no file in the working folder that tests
    // running side by side share.
    ImGuiBridgeTest() : context_(ImGui::CreateContext()) {
        ImGui::GetIO().IniFilename = nullptr;
        ImGui::GetIO().LogFilename = nullptr;
    }
    ~ImGuiBridgeTest() override { ImGui::DestroyContext(context_); }

    ImGuiContext* context_;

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

// A press is seen where it was made, even when the pointer has moved on before the frame takes
// it (a quick drag on a slow frame): ImGui sees the drag from the press on the next frame.
TEST_F(ImGuiBridgeTest, PressIsSeenWhereItWasMade) {
    const ImGuiIO& io = ImGui::GetIO();
    input.x = 10;
    input.y = 20;
    bridge.begin_frame(input, 640, 480, 0.02);
    input.x = 100;
    input.y = 120;
    input.left_down = true;
    bridge.observe(input);
    input.x = 300;
    input.y = 200;
    bridge.observe(input);
    bridge.begin_frame(input, 640, 480, 0.02);
    EXPECT_TRUE(io.MouseDown[0]);
    EXPECT_EQ(io.MousePos.x, 100);
    EXPECT_EQ(io.MousePos.y, 120);
    bridge.begin_frame(input, 640, 480, 0.02);
    EXPECT_TRUE(io.MouseDown[0]);
    EXPECT_EQ(io.MousePos.x, 300) << "the held button's drag, from the next frame";
    EXPECT_EQ(io.MousePos.y, 200);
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

// Held keys and modifiers are down; a key tapped between two frames is down for the next one.
TEST_F(ImGuiBridgeTest, KeysReachImGuiAndATapWithinAFrameOnce) {
    const ImGuiIO& io = ImGui::GetIO();
    input.keys[Zeph::Input::KEY_CONTROL] = true;
    bridge.key_pressed(Zeph::Input::KEY_RETURN);
    bridge.begin_frame(input, 640, 480, 0.02);
    EXPECT_TRUE(io.KeyCtrl);
    EXPECT_FALSE(io.KeyShift);
    EXPECT_TRUE(io.KeysDown[io.KeyMap[ImGuiKey_Enter]]);
    EXPECT_TRUE(io.KeysDown[io.KeyMap[ImGuiKey_KeyPadEnter]]);
    EXPECT_FALSE(io.KeysDown[io.KeyMap[ImGuiKey_Backspace]]);

    input.keys[Zeph::Input::KEY_CONTROL] = false;
    input.keys[Zeph::Input::KEY_BACKSPACE] = true;
    bridge.begin_frame(input, 640, 480, 0.02);
    EXPECT_FALSE(io.KeyCtrl);
    EXPECT_FALSE(io.KeysDown[io.KeyMap[ImGuiKey_Enter]]) << "released by the following frame";
    EXPECT_TRUE(io.KeysDown[io.KeyMap[ImGuiKey_Backspace]]);
}

// Ctrl held at a press counts for the frame that takes the press, released or not by then.
TEST_F(ImGuiBridgeTest, ModifierHeldAtAPressCountsForItsFrame) {
    const ImGuiIO& io = ImGui::GetIO();
    input.keys[Zeph::Input::KEY_CONTROL] = true;
    bridge.begin_frame(input, 640, 480, 0.02);
    input.left_down = true;
    bridge.observe(input);
    input.keys[Zeph::Input::KEY_CONTROL] = false;
    bridge.observe(input);
    input.left_down = false;
    bridge.observe(input);
    bridge.begin_frame(input, 640, 480, 0.02);
    EXPECT_TRUE(io.MouseDown[0]);
    EXPECT_TRUE(io.KeyCtrl) << "Ctrl + click";
    bridge.begin_frame(input, 640, 480, 0.02);
    EXPECT_FALSE(io.KeyCtrl);
}

// Typed units reach ImGui's text input, a surrogate pair as one character.
TEST_F(ImGuiBridgeTest, TypedUnitsBecomeImGuiCharacters) {
    const ImGuiIO& io = ImGui::GetIO();
    for (const char16_t unit : u"2.5\U0001F600") {
        if (unit != 0) {
            bridge.typed(unit);
        }
    }
    ASSERT_EQ(io.InputQueueCharacters.Size, 4);
    EXPECT_EQ(io.InputQueueCharacters[0], '2');
    EXPECT_EQ(io.InputQueueCharacters[2], '5');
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
