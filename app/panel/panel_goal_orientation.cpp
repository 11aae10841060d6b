#include "app/panel/panel_goal_orientation.h"

#include <imgui.h>

#include <vector>

#include "app/scene/file_frame.h"
#include "app/scene/goal_picking.h"
#include "kinematics/roll_pitch_yaw.h"
#include "math/scalar.h"

using IkMath::degrees;
using IkMath::Mat3;
using IkMath::radians;
using IkMath::Vec3;

namespace {

// The goal's orientation in the frame its numbers are shown in: the robot's file's, or the
// demo arm's own.
Mat3 shown_goal(const Linkra::Effector& effector, const LoadedArm* arm) {
    return arm != nullptr ? file_rotation(*arm, effector.orientation_goal())
                          : effector.orientation_goal();
}

// The robot's tip whose effector that is.
std::size_t tip_index(const LoadedArm& arm, const Linkra::Effector& effector) {
    std::size_t index = 0;
    while (index + 1 < arm.robot->tips.size() && arm.robot->tips[index].effector != &effector) {
        ++index;
    }
    return index;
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

// A slider per angle, which show the angles typed while the goal is as they set it.
void rpy_sliders(Linkra::Effector& effector, const LoadedArm* arm, TypedAngles& typed) {
    const Vec3 rpy = orientation_rpy(shown_goal(effector, arm), typed);
    float roll = degrees(rpy(0)), pitch = degrees(rpy(1)), yaw = degrees(rpy(2));
    // Pitch spans its own half turn, so a value dragged past a quarter turn does not come back
    // as another triple of angles.
    bool changed = ImGui::SliderFloat("roll", &roll, -180, 180, "%.1f deg");
    changed = ImGui::SliderFloat("pitch", &pitch, -90, 90, "%.1f deg") || changed;
    changed = ImGui::SliderFloat("yaw", &yaw, -180, 180, "%.1f deg") || changed;
    if (!changed) {
        return;
    }
    typed.rpy = Vec3(radians(roll), radians(pitch), radians(yaw));
    const Mat3 turn = Linkra::rotation_from_rpy(typed.rpy(0), typed.rpy(1), typed.rpy(2));
    effector.set_orientation_goal(arm != nullptr ? world_rotation(*arm, turn) : turn);
    // As the next frame will read it back, so that it finds the goal as the angles set it.
    typed.orientation = shown_goal(effector, arm);
}

}  // namespace

bool GoalOrientationSection::draw(Linkra::Skeleton& skeleton, bool always_shown, LoadedArm* arm,
                                  std::vector<TypedAngles>* typed) {
    const std::vector<Linkra::Effector*> effectors = effectors_of(skeleton);
    shown_ = shown_ || always_shown;
    for (const Linkra::Effector* effector : effectors) {
        shown_ = shown_ || effector->has_orientation_goal();
    }
    const char* header = arm != nullptr ? "Goal" : "Goal orientation";
    if (!shown_ || !ImGui::CollapsingHeader(header, ImGuiTreeNodeFlags_DefaultOpen)) {
        return false;
    }
    if (typed == nullptr || typed->size() != effectors.size()) {
        own_typed_.resize(effectors.size());
        typed = &own_typed_;
    }
    for (std::size_t i = 0; i < effectors.size(); ++i) {
        Linkra::Effector& effector = *effectors[i];
        ImGui::PushID(static_cast<int>(i));
        const std::size_t index = arm != nullptr ? tip_index(*arm, effector) : i;
        if (arm != nullptr) {
            ImGui::Text("Tip %s", arm->robot->tips[index].link.c_str());
            position_fields(effector, *arm);
        } else if (effectors.size() > 1) {
            ImGui::Text("Tip %zu", i + 1);
        }
        bool position_only = !effector.has_orientation_goal();
        if (ImGui::Checkbox("position only", &position_only)) {
            set_position_only(effector, position_only);
        }
        if (effector.has_orientation_goal()) {
            rpy_sliders(effector, arm, (*typed)[index]);
        }
        ImGui::PopID();
    }
    if (arm != nullptr) {
        ImGui::Text("ik_solve reads: %s", goal_line(*arm, *typed).c_str());
    }
    return true;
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
