#include <imgui.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>

#include "app/panel/panel_sections.h"
#include "app/scene/robot_look.h"
#include "math/scalar.h"

using IkMath::length;
using IkMath::radians;

namespace {

const ImVec4 BLUE(0.26f, 0.59f, 0.98f, 1);
const ImVec4 ORANGE(1, 0.55f, 0, 1);
const ImVec4 RED_TEXT(1, 0.35f, 0.3f, 1);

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

void panel_robot_look_switch() {
    int look = static_cast<int>(demo_robot_look);
    ImGui::TextUnformatted("Draw:");
    ImGui::SameLine();
    ImGui::RadioButton("skeleton", &look, static_cast<int>(RobotLook::SKELETON));
    ImGui::SameLine();
    ImGui::RadioButton("meshes", &look, static_cast<int>(RobotLook::VISUALS));
    ImGui::SameLine();
    ImGui::RadioButton("both", &look, static_cast<int>(RobotLook::SKELETON_AND_VISUALS));
    demo_robot_look = static_cast<RobotLook>(look);
}

void panel_robot_section(const LoadedArm* arm, ArmFileField& field) {
    const ImGuiTreeNodeFlags flags = arm != nullptr ? ImGuiTreeNodeFlags_DefaultOpen : 0;
    if (field.reveal) {
        ImGui::SetNextItemOpen(true);
        field.reveal = false;
    }
    if (!ImGui::CollapsingHeader("Robot", flags)) {
        return;
    }
    if (arm != nullptr) {
        ImGui::Text("Robot: %s", arm->robot->name.c_str());
        ImGui::Text("File: %s", arm->path.c_str());
        // The file's axis that stands up; choosing another loads the robot again along it.
        ImGui::TextUnformatted("Up:");
        for (const UpAxis axis : {UpAxis::x, UpAxis::y, UpAxis::z}) {
            ImGui::SameLine();
            if (ImGui::RadioButton(up_axis_name(axis), arm->up == axis) && arm->up != axis) {
                field.up_request = axis;
            }
        }
    } else {
        ImGui::TextUnformatted("The demo arm; a URDF file shows a robot instead.");
    }
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - ImGui::CalcTextSize("Load").x -
                            ImGui::GetStyle().FramePadding.x * 2 - ImGui::GetStyle().ItemSpacing.x);
    // Return in the field loads as the button does.
    const bool entered = ImGui::InputText("##urdf", field.path.data(), field.path.size(),
                                          ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::SameLine();
    if (ImGui::Button("Load") || entered) {
        field.load_requested = true;
    }
#ifdef __EMSCRIPTEN__
    // A page reads no paths of the user's disk: the page's file input picks the file.
    if (ImGui::Button("Open a URDF file...")) {
        emscripten_run_script("document.getElementById('robot-file').click()");
    }
#endif
    if (!field.error.empty()) {
        ImGui::TextColored(RED_TEXT, "Not loaded: %s", field.error.c_str());
    }
    // Below the file field, which keeps its place.
    if (arm != nullptr) {
        panel_robot_look_switch();
    }
}

void jog_joint(LoadedArm& arm, int joint, float fraction) {
    Linkra::UrdfRobot& robot = *arm.robot;
    const Linkra::UrdfJoint& moved = robot.joints[static_cast<std::size_t>(joint)];
    robot.set_joint_value(joint, moved.lower + fraction * (moved.upper - moved.lower));
    for (const Linkra::UrdfTip& tip : robot.tips) {
        Linkra::Effector& effector = *tip.effector;
        effector.goal = effector.world_position();
        if (effector.has_orientation_goal()) {
            effector.set_orientation_goal(effector.world_rotation());
        }
    }
}

namespace {

// A robot with more joints than this shows its list in a region of this many rows that scrolls,
// so that the panel keeps its size for a humanoid.
constexpr int JOINT_ROWS_SHOWN = 10;

void joints_table(LoadedArm& arm) {
    const Linkra::UrdfRobot& robot = *arm.robot;
    // Names and values as wide as they are, the bars across what is left of the panel.
    if (!ImGui::BeginTable("joints", 3, ImGuiTableFlags_SizingFixedFit,
                           ImVec2(ImGui::GetContentRegionAvail().x, 0))) {
        return;
    }
    ImGui::TableSetupColumn("name");
    ImGui::TableSetupColumn("value");
    ImGui::TableSetupColumn("bar", ImGuiTableColumnFlags_WidthStretch);
    // A name or value wrapped in its own column would be measured one letter wide.
    ImGui::PushTextWrapPos(-1);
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
        const char* limit = !at_limit ? "" : fraction < 0.5f ? "lower" : "upper";
        // At either limit the whole bar is orange: at the lower one the filled part is empty.
        const ImVec2 bar = ImGui::GetCursorScreenPos();
        const float width = ImGui::GetContentRegionAvail().x;
        ImGui::PushStyleColor(ImGuiCol_PlotHistogram, at_limit ? ORANGE : BLUE);
        // Lit under the pointer, as a handle is.
        const bool hovered =
            ImGui::IsMouseHoveringRect(bar, ImVec2(bar.x + width, bar.y + ImGui::GetFrameHeight()));
        ImGui::PushStyleColor(ImGuiCol_FrameBg,
                              at_limit ? ORANGE
                                       : ImGui::GetStyleColorVec4(hovered ? ImGuiCol_FrameBgHovered
                                                                          : ImGuiCol_FrameBg));
        ImGui::ProgressBar(fraction, ImVec2(width, 0), limit);
        ImGui::PopStyleColor(2);
        // The bar is also the joint's handle.
        ImGui::SetCursorScreenPos(bar);
        ImGui::PushID(i);
        ImGui::InvisibleButton("jog", ImVec2(width, ImGui::GetFrameHeight()));
        if (ImGui::IsItemActive()) {
            const float pressed = (ImGui::GetIO().MousePos.x - bar.x) / width;
            jog_joint(arm, i, std::min(std::max(pressed, 0.0f), 1.0f));
        }
        ImGui::PopID();
    }
    ImGui::PopTextWrapPos();
    ImGui::EndTable();
}

}  // namespace

void panel_robot_joints_section(LoadedArm& arm) {
    if (!ImGui::CollapsingHeader("Joints", ImGuiTreeNodeFlags_DefaultOpen)) {
        return;
    }
    const Linkra::UrdfRobot& robot = *arm.robot;
    if (static_cast<int>(robot.joints.size()) <= JOINT_ROWS_SHOWN) {
        joints_table(arm);
        return;
    }
    const float height = JOINT_ROWS_SHOWN * ImGui::GetFrameHeightWithSpacing();
    if (ImGui::BeginChild("joints list", ImVec2(0, height))) {
        joints_table(arm);
    }
    ImGui::EndChild();
}
