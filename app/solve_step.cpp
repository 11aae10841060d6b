/*
 * One frame's solve for the demo arm: it skips solving while the displayed effector sits near its
 * goal, and otherwise runs a fixed batch of iterations.
 */
#include "app/solve_step.h"

#include "app/demo_arm.h"

namespace {

constexpr float kConvergedDistance = 0.001f;
constexpr int kIterationsPerFrame = 10;

}  // namespace

int solve_step() {
    const Vec3 p = demo_effector->world_position_displayed();
    if (length(p - demo_effector->goal) < kConvergedDistance) {
        return 0;
    }
    demo_skeleton->solve(kIterationsPerFrame);
    for (const auto& joint : demo_skeleton->joints) {
        joint->update(1.0f);
    }
    return kIterationsPerFrame;
}
