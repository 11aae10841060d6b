#include "app/panel/panel_goal_orientation.h"

#include <imgui.h>

#include <string>

#include "app/scene/file_frame.h"
#include "app/scene/goal_picking.h"
#include "kinematics/jacobian.h"
#include "kinematics/roll_pitch_yaw.h"
#include "math/scalar.h"

using IkMath::degrees;
using IkMath::Mat3;
using IkMath::radians;
using IkMath::Vec3;

namespace {

bool same(const Mat3& a, const Mat3& b) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (a(r, c) != b(r, c)) {
                return false;
            }
        }
    }
    return true;
}

// The goal's orientation in the frame its numbers are shown in: the robot's file's, or the
// demo arm's own.
Mat3 shown_goal(const Linkra::Effector& effector, const LoadedArm* arm) {
    return arm != nullptr ? file_rotation(*arm, effector.orientation_goal())
                          : effector.orientation_goal();
}

// The tip's link for a robot's effector.
const char* tip_name(const LoadedArm& arm, const Linkra::Effector& effector) {
    for (const Linkra::UrdfTip& tip : arm.robot->tips) {
        if (tip.effector == &effector) {
            return tip.link.c_str();
        }
    }
    return "";
}

// The goal's x, y and z in the file's frame, dragged or typed (Ctrl + click) in its unit.
void position_fields(Linkra::Effector& effector, const LoadedArm& arm) {
    const Vec3 shown = file_point(arm, effector.goal);
    float position[3] = {shown(0), shown(1), shown(2)};
    // A pixel of travel moves the goal a five-hundredth of the reach.
    if (ImGui::DragFloat3("x y z (m)", position, arm.reach / 500, 0, 0, "%.4f")) {
        effector.goal = world_point(arm, Vec3(position[0], position[1], position[2]));
    }
}

}  // namespace

void GoalOrientationSection::rpy_sliders(Linkra::Effector& effector, const LoadedArm* arm,
                                         ShownAngles& shown) {
    if (const Mat3 goal = shown_goal(effector, arm); !same(goal, shown.goal)) {
        const Vec3 rpy = Linkra::rpy_from_rotation(goal);
        shown.degrees = Vec3(degrees(rpy(0)), degrees(rpy(1)), degrees(rpy(2)));
        shown.goal = goal;
    }
    float roll = shown.degrees(0), pitch = shown.degrees(1), yaw = shown.degrees(2);
    // Pitch spans its own half turn, so a value dragged past a quarter turn does not come back
    // as another triple of angles.
    bool changed = ImGui::SliderFloat("roll", &roll, -180, 180, "%.1f deg");
    changed = ImGui::SliderFloat("pitch", &pitch, -90, 90, "%.1f deg") || changed;
    changed = ImGui::SliderFloat("yaw", &yaw, -180, 180, "%.1f deg") || changed;
    if (!changed) {
        return;
    }
    const Mat3 turn = Linkra::rotation_from_rpy(radians(roll), radians(pitch), radians(yaw));
    effector.set_orientation_goal(arm != nullptr ? world_rotation(*arm, turn) : turn);
    shown.degrees = Vec3(roll, pitch, yaw);
    shown.goal = shown_goal(effector, arm);
}

void GoalOrientationSection::draw(Linkra::Skeleton& skeleton, bool always_shown, LoadedArm* arm) {
    const std::vector<Linkra::Effector*> effectors = effectors_of(skeleton);
    shown_ = shown_ || always_shown;
    for (const Linkra::Effector* effector : effectors) {
        shown_ = shown_ || effector->has_orientation_goal();
    }
    const char* header = arm != nullptr ? "Goal" : "Goal orientation";
    if (!shown_ || !ImGui::CollapsingHeader(header, ImGuiTreeNodeFlags_DefaultOpen)) {
        return;
    }
    angles_.resize(effectors.size());
    // An arm whose solver has no room for an orientation goal says why once, above its tips.
    bool refusal_shown = false;
    for (std::size_t i = 0; i < effectors.size(); ++i) {
        Linkra::Effector& effector = *effectors[i];
        const std::string refusal = effector.has_orientation_goal()
                                        ? ""
                                        : Linkra::orientation_goal_refusal(skeleton, effector);
        if (!refusal.empty() && !refusal_shown) {
            ImGui::Text("Position goals only: %s.", refusal.c_str());
            refusal_shown = true;
        }
        ImGui::PushID(static_cast<int>(i));
        if (arm != nullptr) {
            ImGui::Text("Tip %s", tip_name(*arm, effector));
            position_fields(effector, *arm);
        } else if (effectors.size() > 1) {
            ImGui::Text("Tip %zu", i + 1);
        }
        bool position_only = !effector.has_orientation_goal();
        if (refusal.empty() && ImGui::Checkbox("position only", &position_only)) {
            set_position_only(effector, position_only);
        }
        if (effector.has_orientation_goal()) {
            rpy_sliders(effector, arm, angles_[i]);
        }
        ImGui::PopID();
    }
    if (arm != nullptr) {
        ImGui::Text("ik_solve reads: %s", goal_line(*arm).c_str());
    }
}

Vec3 goal_rpy_degrees(const Linkra::Effector& effector) {
    const Vec3 rpy = Linkra::rpy_from_rotation(effector.orientation_goal());
    return Vec3(degrees(rpy(0)), degrees(rpy(1)), degrees(rpy(2)));
}

void set_goal_rpy_degrees(Linkra::Effector& effector, const Vec3& rpy_degrees) {
    effector.set_orientation_goal(Linkra::rotation_from_rpy(
        radians(rpy_degrees(0)), radians(rpy_degrees(1)), radians(rpy_degrees(2))));
}

void set_position_only(Linkra::Effector& effector, bool position_only) {
    if (position_only) {
        effector.clear_orientation_goal();
    } else if (!effector.has_orientation_goal()) {
        effector.set_orientation_goal(effector.world_rotation());
    }
}
