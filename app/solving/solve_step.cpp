/*
 * Decides whether the shown arm, or any arm given with its effectors, still needs solving, and
 * runs one frame's iterations when it does. An effector is on its goal by distance and, where it
 * has one, by orientation turn. goal_error folds both into a single distance, and the farthest
 * helpers pick out the worst effector.
 */
#include "app/solving/solve_step.h"

#include "app/scene/demo_arm.h"
#include "app/scene/shown_arm.h"

using IkMath::length;
using IkMath::Vec3;

namespace {

constexpr int kIterationsPerFrame = 10;

bool on_goal(const Linkra::Effector& effector) {
    const Vec3 p = effector.world_position_displayed();
    if (length(p - effector.goal) >= kReachedDistance) {
        return false;
    }
    return !effector.has_orientation_goal() ||
           effector.angle_to_orientation_goal() < kReachedDegrees;
}

// The frame's iterations, then the displayed values take the solver values.
int iterate(Linkra::Skeleton& skeleton) {
    skeleton.solve(kIterationsPerFrame);
    for (const auto& joint : skeleton.joints) {
        joint->update(1.0f);
    }
    return kIterationsPerFrame;
}

}  // namespace

float goal_error(const Linkra::Effector& effector) {
    const float distance = length(effector.world_position_displayed() - effector.goal);
    if (!effector.has_orientation_goal()) {
        return distance;
    }
    // Scales the turn so that kReachedDegrees maps to kReachedDistance: a 0.1 degree turn becomes
    // 0.1 / 0.05 * 0.001 = 0.002, which outweighs a 0.0005 distance.
    const float turn = effector.angle_to_orientation_goal() / kReachedDegrees * kReachedDistance;
    return turn > distance ? turn : distance;
}

float farthest_goal_error(const std::vector<Linkra::Effector*>& effectors) {
    float error = 0;
    for (const Linkra::Effector* effector : effectors) {
        const float own = goal_error(*effector);
        error = own > error ? own : error;
    }
    return error;
}

std::size_t farthest_goal_tip(const std::vector<Linkra::Effector*>& effectors) {
    std::size_t farthest = 0;
    // Starting at index 0 makes an empty list return 0, and the strict comparison keeps the first
    // of equals.
    for (std::size_t i = 1; i < effectors.size(); ++i) {
        if (goal_error(*effectors[i]) > goal_error(*effectors[farthest])) {
            farthest = i;
        }
    }
    return farthest;
}

int solve_step() {
    return solve_step_of(*demo_skeleton, demo_shown_arm.effectors());
}

int solve_step_of(Linkra::Skeleton& skeleton, const std::vector<Linkra::Effector*>& effectors) {
    // One effector off its goal is enough to iterate the whole skeleton. An empty list runs
    // nothing and returns 0.
    for (const Linkra::Effector* effector : effectors) {
        if (!on_goal(*effector)) {
            return iterate(skeleton);
        }
    }
    return 0;
}
