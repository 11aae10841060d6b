/*
 * Runs one frame of solving for an arm: nothing once the displayed tip is near its goal in both
 * position and orientation, otherwise a fixed batch of solver iterations.
 */
#include "app/demo/solve_step.h"

#include "app/demo/demo_arm.h"

using IkMath::length;
using IkMath::Vec3;

namespace {

constexpr int kIterationsPerFrame = 10;

}  // namespace

int solve_step() {
    return solve_step_of(*demo_skeleton, *demo_effector);
}

int solve_step_of(Linkra::Skeleton& skeleton, const Linkra::Effector& effector) {
    const Vec3 p = effector.world_position_displayed();
    if (length(p - effector.goal) < kReachedDistance &&
        effector.angle_to_orientation_goal() < kReachedDegrees) {
        return 0;
    }
    skeleton.solve(kIterationsPerFrame);
    // The reach test reads displayed values, so each joint's displayed value must take the
    // solver's here.
    for (const auto& joint : skeleton.joints) {
        joint->update(1.0f);
    }
    return kIterationsPerFrame;
}
