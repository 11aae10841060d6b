#include "app/panel/panel.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "app/panel/panel_width.h"
#include "app/scene/shown_arm.h"

DemoPanel::DemoPanel() {
    ImGui::CreateContext();
    // The demo writes no files: no saved window layout.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
#ifdef __EMSCRIPTEN__
    ImGui_ImplOpenGL3_Init("#version 300 es");
#else
    ImGui_ImplOpenGL3_Init("#version 400 core");
#endif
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

void DemoPanel::request_load(const std::string& path) {
    const std::size_t length = std::min(path.size(), arm_file_.path.size() - 1);
    std::copy_n(path.begin(), length, arm_file_.path.begin());
    arm_file_.path[length] = '\0';
    arm_file_.load_requested = true;
    arm_file_.reveal = true;
}

std::optional<UpAxis> DemoPanel::take_up_request() {
    const std::optional<UpAxis> up = arm_file_.up_request;
    arm_file_.up_request.reset();
    return up;
}

bool DemoPanel::wants_mouse() const {
    return ImGui::GetIO().WantCaptureMouse;
}

// The robot file's path field, or a slider's temporary input after Ctrl + click; the latter lasts
// from the frame that opened the field to the one that closed it, so that the Escape that closes
// it does not also quit.
bool DemoPanel::typing() const {
    const ImGuiID active = ImGui::GetActiveID();
    return ImGui::GetIO().WantTextInput || (active != 0 && ImGui::TempInputIsActive(active));
}

void DemoPanel::begin_frame(const Zeph::Input::InputState& input, int width, int height,
                            double seconds) {
    bridge_.begin_frame(input, width, height, seconds);
    ImGui_ImplOpenGL3_NewFrame();
    // Finds the window under the pointer and who owns a press, which wants_mouse reports.
    ImGui::NewFrame();
}

void DemoPanel::lay_out(const PanelView& view) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // Held in the top-right corner, clear of the arm, which stands near the middle, as wide as
    // kPanelWidth whatever it shows (its texts wrap) and never larger than the window less a
    // margin: whatever sizes the window went through, the panel is wholly in it, scrolling what
    // does not fit.
    ImGui::SetNextWindowPos(ImVec2(display.x - kPanelMargin, kPanelMargin), ImGuiCond_Always,
                            ImVec2(1, 0));
    const float width = std::max(1.0f, std::min(kPanelWidth, display.x - 2 * kPanelMargin));
    ImGui::SetNextWindowSizeConstraints(
        ImVec2(width, 0), ImVec2(width, std::max(1.0f, display.y - 2 * kPanelMargin)));
    ImGui::Begin("Inverse kinematics", nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove);
    // Every text wraps at the panel's right edge.
    ImGui::PushTextWrapPos(0);
    // A loaded robot is named first; without one the section that loads it comes last, closed.
    if (view.loaded_arm != nullptr) {
        panel_robot_section(view.loaded_arm, arm_file_);
    }
    panel_solver_section(view.watch, view.solving, view.loaded_arm);
    panel_method_section(view.solver_settings, view.solving);
    panel_jacobian_section(view.jacobian);
    if (view.loaded_arm != nullptr) {
        panel_robot_joints_section(*view.loaded_arm);
    } else {
        panel_joints_section(view.skeleton);
    }
    const bool goals_shown = goal_orientation_.draw(
        view.skeleton, view.loaded_arm != nullptr, view.loaded_arm, &demo_shown_arm.typed_angles());
    if (view.loaded_arm != nullptr && goals_shown) {
        robot_solve_.draw(*view.loaded_arm);
    }
    panel_timing_section(view.watch, view.limiter);
    panel_controls_section();
    if (view.loaded_arm == nullptr) {
        panel_robot_section(nullptr, arm_file_);
    }
    ImGui::PopTextWrapPos();
    ImGui::End();
}

void DemoPanel::draw(const PanelView& view) {
    lay_out(view);
    if (!laid_out_) {
        // ImGui hides a new window for its first frame while it measures the contents: that
        // frame is laid out unseen, so the first picture already shows the panel.
        ImGui::EndFrame();
        ImGui::NewFrame();
        lay_out(view);
        laid_out_ = true;
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}
