// dart-doc's robot arms as the demo loads them: standing on the ground at the scene's origin,
// sized by their reach, at their start with position goals on their tools, and solved toward
// a pose goal moved from the tool.

#include "app/scene/loaded_arm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "app/scene/demo_arm.h"
#include "app/solving/solve_step.h"
#include "tests/support/dart_arm_files.h"

using IkMath::length;
using IkMath::Vec3;

namespace {

const char* const ARMS[] = {"KR5/KR5 sixx R650.urdf", "wam/wam.urdf"};

std::unique_ptr<LoadedArm> load(const char* file) {
    std::string error;
    std::unique_ptr<LoadedArm> arm = load_arm(dart_arm_path(file), {}, error);
    EXPECT_NE(arm, nullptr) << error;
    return arm;
}

// Upright with the base at the origin: the KR5's file is Y-up already, the WAM's Z turns onto
// y (scene y = file z, scene z = -file y). The reach is the chain's length from the base (the
// files' first joint, fixed, carries the base), and sizes the scene and the grid.
TEST(LoadedArmTest, ArmStandsOnTheOriginSizedByItsReach) {
    const Vec3 first_pivots[] = {Vec3(0, 0.203f, 0), Vec3(0.22f, 0.346f, -0.14f)};
    for (int a = 0; a < 2; ++a) {
        SCOPED_TRACE(ARMS[a]);
        std::unique_ptr<LoadedArm> arm = load(ARMS[a]);
        ASSERT_NE(arm, nullptr);
        float reach = 0;
        for (std::size_t j = 1; j < kArms[a].joints.size(); ++j) {
            const double* xyz = kArms[a].joints[j].xyz;
            reach +=
                static_cast<float>(std::sqrt(xyz[0] * xyz[0] + xyz[1] * xyz[1] + xyz[2] * xyz[2]));
        }
        EXPECT_NEAR(arm->reach, reach, 1e-4f);
        EXPECT_FLOAT_EQ(arm->scene_scale, 1.5f / arm->reach);
        EXPECT_FLOAT_EQ(arm->grid_cell, 0.5f);
        const Linkra::UrdfJoint& first = arm->robot->joints[0];
        const Linkra::JointBase* joint = nullptr;
        for (const auto& candidate : arm->robot->skeleton.joints) {
            if (&candidate->dof_x == first.dof) {
                joint = candidate.get();
            }
        }
        ASSERT_NE(joint, nullptr);
        const Vec3 pivot = joint->world_pivot();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(pivot(i), first_pivots[a](i), 1e-3f) << i;
        }
    }
}

TEST(LoadedArmTest, GridCellIsOneTwoOrFiveTimesAPowerOfTenFromAFifthOfTheReach) {
    const float cases[][2] = {{1, 0.2f}, {0.9f, 0.2f}, {1.2f, 0.5f}, {3, 1}, {5, 1}, {6, 2}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(grid_cell_for_reach(c[0]), c[1]) << c[0];
    }
}

// The methods bring the tool to a goal moved a little from it, across the ground plane and
// down, keeping its orientation. Not the plain pseudoinverse: at the KR5's zero pose, whose
// straight wrist is singular, it steps by the inverse of a singular value that is zero but for
// rounding, and the arm flails (the reason an arm's default method is another).
TEST(LoadedArmTest, EveryDampedOrTruncatedMethodBringsTheToolToAMovedPoseGoal) {
    for (const char* file : ARMS) {
        for (Linkra::SolverMethod method : Linkra::kSolverMethods) {
            if (method == Linkra::SolverMethod::pseudoinverse) {
                continue;
            }
            SCOPED_TRACE(std::string(file) + " " + Linkra::method_name(method));
            std::unique_ptr<LoadedArm> arm = load(file);
            ASSERT_NE(arm, nullptr);
            Linkra::Effector& tool = *arm->robot->tips[0].effector;
            EXPECT_FALSE(tool.has_orientation_goal()) << "position goals at the start";
            EXPECT_LT(length(tool.world_position() - tool.goal), 1e-6f);
            tool.set_orientation_goal(tool.world_rotation());
            arm->robot->skeleton.solver_settings.method = method;
            const float step = 0.1f * arm->reach;
            tool.goal = Vec3(tool.goal(0) - 0.6f * step, tool.goal(1) - 0.3f * step,
                             tool.goal(2) + 0.5f * step);
            std::vector<Linkra::Effector*> effectors{&tool};
            for (int frame = 0; frame < 600; ++frame) {
                solve_step_of(arm->robot->skeleton, effectors);
            }
            EXPECT_LT(length(tool.world_position_displayed() - tool.goal), kReachedDistance);
            EXPECT_LT(tool.angle_to_orientation_goal(), kReachedDegrees);
        }
    }
}

}  // namespace
