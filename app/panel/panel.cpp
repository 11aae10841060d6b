#include "app/panel/panel.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "app/panel/panel_sections.h"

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

bool DemoPanel::wants_mouse() const {
    return ImGui::GetIO().WantCaptureMouse;
}

void DemoPanel::begin_frame(const Zeph::Input::InputState& input, int width, int height,
                            double seconds) {
    bridge_.begin_frame(input, width, height, seconds);
    ImGui_ImplOpenGL3_NewFrame();
    // Finds the window under the pointer and who owns a press, which wants_mouse reports.
    ImGui::NewFrame();
}

void DemoPanel::draw(const PanelView& view) {
    const float width = ImGui::GetIO().DisplaySize.x;
    // In the top-right corner, clear of the arm, which stands near the middle.
    ImGui::SetNextWindowPos(ImVec2(width - 10, 10), ImGuiCond_FirstUseEver, ImVec2(1, 0));
    ImGui::Begin("Inverse kinematics", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    panel_solver_section(view.watch, view.solving.paused());
    panel_method_section(view.solver_settings, view.solving);
    panel_jacobian_section(view.jacobian);
    panel_joints_section(view.skeleton);
    panel_timing_section(view.watch, view.limiter);
    panel_controls_section();
    ImGui::End();

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}
