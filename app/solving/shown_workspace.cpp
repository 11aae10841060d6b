#include "app/solving/shown_workspace.h"

#include "app/scene/demo_arm.h"
#include "app/scene/shown_arm.h"

using IkMath::length;
using IkMath::Vec3;

const Linkra::ReachableWorkspace& ShownWorkspace::sampled(std::size_t tip) {
    const std::vector<Linkra::Effector*>& effectors = demo_shown_arm.effectors();
    if (workspaces_.size() != effectors.size()) {
        workspaces_.clear();
        workspaces_.resize(effectors.size());
    }
    if (workspaces_[tip] == nullptr) {
        // Enough for a grid of 141 values per hinge: the ring shows as a faint fill, and the
        // search for the nearest point starts within 2.6 degrees of it.
        constexpr int kSamples = 20000;
        workspaces_[tip] =
            std::make_unique<Linkra::ReachableWorkspace>(*demo_skeleton, *effectors[tip], kSamples);
    }
    return *workspaces_[tip];
}

float ShownWorkspace::distance_outside(std::size_t tip, const Vec3& goal) {
    if (outside_distance_ < 0 || outside_tip_ != tip || length(goal - outside_goal_) != 0) {
        outside_tip_ = tip;
        outside_goal_ = goal;
        outside_distance_ =
            sampled(tip).distance_outside(*demo_skeleton, *demo_shown_arm.effectors()[tip], goal);
    }
    return outside_distance_;
}

void ShownWorkspace::forget() {
    workspaces_.clear();
    outside_distance_ = -1;
}
