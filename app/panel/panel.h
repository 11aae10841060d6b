#pragma once

// The on-screen panel: a Dear ImGui window over the scene with the controls and the solver's
// state, drawn into the window after the scene and before the swap.

#include <optional>
#include <string>

#include "app/panel/imgui_bridge.h"
#include "app/panel/panel_goal_orientation.h"
#include "app/panel/panel_robot_solve.h"
#include "app/panel/panel_sections.h"
#include "platform/input_state.h"

class DemoPanel {
  public:
    // Needs the rendering context current: creates ImGui's context and its OpenGL renderer.
    DemoPanel();
    ~DemoPanel();
    DemoPanel(const DemoPanel&) = delete;
    DemoPanel& operator=(const DemoPanel&) = delete;

    // For every event of the window.
    void observe(const Zeph::Input::InputState& input) { bridge_.observe(input); }
    // For every key-down and every character typed.
    void key_pressed(std::uint32_t key) { bridge_.key_pressed(key); }
    void typed(char16_t unit) { bridge_.typed(unit); }
    // True while a text field of the panel has the keyboard (the robot file's path, or a
    // slider's after Ctrl + click).
    bool typing() const;
    // Starts the panel's frame with this frame's pointer, buttons and display, before the
    // scene reads wants_mouse.
    void begin_frame(const Zeph::Input::InputState& input, int width, int height, double seconds);
    // True while the mouse belongs to the panel: the pointer is over it, or a press began on it.
    bool wants_mouse() const;
    // Lays the panel out for the frame begun and draws it into the framebuffer bound for drawing.
    void draw(const PanelView& view);

    // The path in the robot section's field when Load was pressed since the last call; the
    // caller loads it and reports the outcome with show_load_result.
    std::optional<std::string> take_load_request();
    // The axis the robot section's choice asked to stand the shown robot along since the last
    // call; the caller loads the robot again so and reports with show_load_result.
    std::optional<UpAxis> take_up_request();
    // Asks for the file at path to be loaded as Load does with the field holding it.
    void request_load(const std::string& path);
    // Why the file could not be shown, or an empty string when it was.
    void show_load_result(const std::string& error) { arm_file_.error = error; }

  private:
    // The panel's window with its sections.
    void lay_out(const PanelView& view);

    ImGuiBridge bridge_;
    // Whether the panel's window has been laid out once.
    bool laid_out_ = false;
    GoalOrientationSection goal_orientation_;
    RobotSolveRow robot_solve_;
    ArmFileField arm_file_;
};
