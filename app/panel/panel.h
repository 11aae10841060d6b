#pragma once

// The on-screen panel: a Dear ImGui window over the scene with the controls and the solver's
// state, drawn into the window after the scene and before the swap.

#include <optional>
#include <string>

#include "app/panel/imgui_bridge.h"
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
    // True while the mouse belongs to the panel: the pointer is over it, or a press began on it.
    bool wants_mouse() const;
    // True while a text field of the panel is being edited: keys then type into it.
    bool wants_keyboard() const;
    void type_key(std::uint32_t key, bool shift) { bridge_.type_key(key, shift); }
    // Lays the panel out for this frame and draws it into the framebuffer bound for drawing.
    void draw(const Zeph::Input::InputState& input, int width, int height, const PanelView& view);

    // The path in the robot section's field when Load was pressed since the last call; the
    // caller loads it and reports the outcome with show_load_result.
    std::optional<std::string> take_load_request();
    // Why the file could not be shown, or an empty string when it was.
    void show_load_result(const std::string& error) { arm_file_.error = error; }

  private:
    ImGuiBridge bridge_;
    ArmFileField arm_file_;
};
