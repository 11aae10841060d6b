#include "app/panel/panel_goal_orientation.h"

#include <imgui.h>

#include <vector>

#include "app/scene/goal_picking.h"
#include "kinematics/roll_pitch_yaw.h"
#include "math/scalar.h"

using IkMath::degrees;
using IkMath::radians;
using IkMath::Vec3;

namespace {

// A slider per angle: pitch spans its own half turn, so a value dragged past a quarter turn
// does not come back as another triple of angles in the next frame.
void rpy_sliders(Linkra::Effector& effector) {
    const Vec3 shown = goal_rpy_degrees(effector);
    float roll = shown(0), pitch = shown(1), yaw = shown(2);
    bool changed = ImGui::SliderFloat("roll", &roll, -180, 180, "%.1f deg");
    changed = ImGui::SliderFloat("pitch", &pitch, -90, 90, "%.1f deg") || changed;
    changed = ImGui::SliderFloat("yaw", &yaw, -180, 180, "%.1f deg") || changed;
    if (changed) {
        set_goal_rpy_degrees(effector, Vec3(roll, pitch, yaw));
    }
}

}  // namespace

void GoalOrientationSection::draw(Linkra::Skeleton& skeleton, bool always_shown) {
    const std::vector<Linkra::Effector*> effectors = effectors_of(skeleton);
    shown_ = shown_ || always_shown;
    for (const Linkra::Effector* effector : effectors) {
        shown_ = shown_ || effector->has_orientation_goal();
    }
    if (!shown_ || !ImGui::CollapsingHeader("Goal orientation", ImGuiTreeNodeFlags_DefaultOpen)) {
        return;
    }
    for (std::size_t i = 0; i < effectors.size(); ++i) {
        Linkra::Effector& effector = *effectors[i];
        ImGui::PushID(static_cast<int>(i));
        if (effectors.size() > 1) {
            ImGui::Text("Tip %zu", i + 1);
        }
        bool position_only = !effector.has_orientation_goal();
        if (ImGui::Checkbox("position only", &position_only)) {
            set_position_only(effector, position_only);
        }
        if (effector.has_orientation_goal()) {
            rpy_sliders(effector);
        }
        ImGui::PopID();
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
