#include <imgui.h>

#include <algorithm>

#include "app/panel/panel_sections.h"
#include "math/scalar.h"

using IkMath::length;
using IkMath::radians;

namespace {

const ImVec4 BLUE(0.26f, 0.59f, 0.98f, 1);
const ImVec4 ORANGE(1, 0.55f, 0, 1);
const ImVec4 RED_TEXT(1, 0.35f, 0.3f, 1);
constexpr float BAR_WIDTH = 120;

}  // namespace

float limit_fraction(double value, double lower, double upper, bool& at_limit) {
    const double range = upper - lower;
    const double fraction = range > 0 ? (value - lower) / range : 0.5;
    at_limit = fraction <= 0.001 || fraction >= 0.999;
    return static_cast<float>(std::min(std::max(fraction, 0.0), 1.0));
}

void panel_pose_error_lines(const LoadedArm& arm) {
    float position = 0;
    float orientation = 0;
    bool oriented = false;
    for (const Linkra::UrdfTip& tip : arm.robot->tips) {
        const Linkra::Effector& effector = *tip.effector;
        position = std::max(position, length(effector.world_position_displayed() - effector.goal));
        orientation = std::max(orientation, effector.angle_to_orientation_goal());
        oriented = oriented || effector.has_orientation_goal();
    }
    ImGui::Text("Position error: %.4f m", static_cast<double>(position));
    if (oriented) {
        ImGui::Text("Orientation error: %.2f degrees", static_cast<double>(orientation));
    } else {
        ImGui::TextUnformatted("Orientation error: no orientation goal");
    }
}

void panel_robot_section(const LoadedArm* arm, ArmFileField& field) {
    const ImGuiTreeNodeFlags flags = arm != nullptr ? ImGuiTreeNodeFlags_DefaultOpen : 0;
    if (!ImGui::CollapsingHeader("Robot", flags)) {
        return;
    }
    if (arm != nullptr) {
        ImGui::Text("Robot: %s", arm->robot->name.c_str());
        ImGui::Text("File: %s", arm->path.c_str());
    } else {
        ImGui::TextUnformatted("The demo arm; a URDF file shows a robot instead.");
    }
    ImGui::SetNextItemWidth(260);
    // Return in the field loads as the button does.
    const bool entered = ImGui::InputText("##urdf", field.path.data(), field.path.size(),
                                          ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::SameLine();
    if (ImGui::Button("Load") || entered) {
        field.load_requested = true;
    }
    if (!field.error.empty()) {
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 380);
        ImGui::TextColored(RED_TEXT, "Not loaded: %s", field.error.c_str());
        ImGui::PopTextWrapPos();
    }
}

namespace {

// A robot with more joints than this shows its list in a region of this many rows that scrolls,
// so that the panel keeps its size for a humanoid.
constexpr int JOINT_ROWS_SHOWN = 10;

void joints_table(const Linkra::UrdfRobot& robot) {
    if (!ImGui::BeginTable("joints", 3)) {
        return;
    }
    for (int i = 0; i < static_cast<int>(robot.joints.size()); ++i) {
        const Linkra::UrdfJoint& joint = robot.joints[static_cast<std::size_t>(i)];
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(joint.name.c_str());
        ImGui::TableNextColumn();
        // The displayed value, which is what the picture shows.
        const float shown = joint.dof->displayed;
        const double value = joint.angular ? radians(shown) : shown;
        ImGui::Text("%8.4f %s", value, joint.kind->unit);
        ImGui::TableNextColumn();
        if (!joint.limited) {
            ImGui::TextUnformatted("no limits");
            continue;
        }
        bool at_limit = false;
        const float fraction = limit_fraction(value, joint.lower, joint.upper, at_limit);
        ImGui::PushStyleColor(ImGuiCol_PlotHistogram, at_limit ? ORANGE : BLUE);
        ImGui::ProgressBar(fraction, ImVec2(BAR_WIDTH, 0), at_limit ? "at limit" : "");
        ImGui::PopStyleColor();
    }
    ImGui::EndTable();
}

}  // namespace

void panel_robot_joints_section(const LoadedArm& arm) {
    if (!ImGui::CollapsingHeader("Joints", ImGuiTreeNodeFlags_DefaultOpen)) {
        return;
    }
    const Linkra::UrdfRobot& robot = *arm.robot;
    if (static_cast<int>(robot.joints.size()) <= JOINT_ROWS_SHOWN) {
        joints_table(robot);
        return;
    }
    const float height = JOINT_ROWS_SHOWN * ImGui::GetFrameHeightWithSpacing();
    if (ImGui::BeginChild("joints list", ImVec2(0, height))) {
        joints_table(robot);
    }
    ImGui::EndChild();
}
