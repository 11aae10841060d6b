#include "app/panel/panel.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

DemoPanel::DemoPanel() {
    ImGui::CreateContext();
    // The demo writes no files: no saved window layout.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplOpenGL3_Init("#version 400 core");
}

DemoPanel::~DemoPanel() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

std::optional<std::string> DemoPanel::take_load_request() {
    if (!arm_file_.load_requested) {
        return std::nullopt;
    }
    arm_file_.load_requested = false;
    return arm_file_.path.data();
}

bool DemoPanel::wants_keyboard() const {
    return ImGui::GetIO().WantTextInput;
}

bool DemoPanel::wants_mouse() const {
    return ImGui::GetIO().WantCaptureMouse;
}

void DemoPanel::draw(const Zeph::Input::InputState& input, int width, int height,
                     const PanelView& view) {
    const double* history = view.limiter != nullptr ? view.limiter->history() : nullptr;
    bridge_.begin_frame(input, width, height, history != nullptr ? history[0] : 0.0);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();

    // In the top-right corner, clear of the arm, which stands near the middle.
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(width) - 10, 10), ImGuiCond_FirstUseEver,
                            ImVec2(1, 0));
    ImGui::Begin("Inverse kinematics", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    // A loaded robot is named first; without one the section that loads it comes last, closed.
    if (view.loaded_arm != nullptr) {
        panel_robot_section(view.loaded_arm, arm_file_);
    }
    panel_solver_section(view.watch, view.solving.paused(), view.loaded_arm);
    panel_method_section(view.solver_settings, view.solving);
    panel_jacobian_section(view.jacobian);
    if (view.loaded_arm != nullptr) {
        panel_robot_joints_section(*view.loaded_arm);
    } else {
        panel_joints_section(view.skeleton);
    }
    panel_timing_section(view.watch, view.limiter);
    panel_controls_section();
    if (view.loaded_arm == nullptr) {
        panel_robot_section(nullptr, arm_file_);
    }
    ImGui::End();

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}
