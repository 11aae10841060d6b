/*
 * Checks the demo arm built by DemoArmFixture. It tests the chain's layout, its starting joint
 * values and positions, and whether the solver reports anything for the preset goal.
 */
#include "app/scene/demo_arm.h"

#include <gtest/gtest.h>

#include "math/matrix.h"
#include "tests/app/demo_arm_fixture.h"
#include "tests/support/expect_near.h"
#include "tests/support/precondition_recorder.h"

using IkMath::length;
using IkMath::Vec3;

namespace {

using DemoArmTest = DemoArmFixture;

TEST_F(DemoArmTest, StartPositions) {
    ASSERT_EQ(demo_skeleton->bodies.size(), 3u);
    ASSERT_EQ(demo_skeleton->joints.size(), 2u);
    const auto& first = demo_skeleton->joints[0];
    const auto& second = demo_skeleton->joints[1];
    // The effector is placed on the last of the three bodies, and each joint's parent is the body
    // before it.
    EXPECT_EQ(demo_effector->body, demo_skeleton->bodies[2].get());
    EXPECT_EQ(first->parent, demo_skeleton->bodies[0].get());
    EXPECT_EQ(second->parent, demo_skeleton->bodies[1].get());
    EXPECT_EQ(first->dof_x.displayed, 10);
    EXPECT_EQ(second->dof_x.value, 30);

    expect_near(first->world_pivot(), Vec3(0, 1, 0), 1e-6f);
    expect_near(second->world_pivot(), Vec3(0, 1.689f, 0.122f), 1e-3f);
    const Vec3 p = demo_effector->world_position_displayed();
    expect_near(p, Vec3(0, 2.838f, 1.086f), 1e-3f);
    expect_near(demo_effector->goal, Vec3(0, 0, 1), 0);
    // The effector starts at (0, 2.838, 1.086) and the goal is (0, 0, 1), so the distance is about
    // sqrt(2.838² + 0.086²) ≈ 2.840.
    EXPECT_NEAR(length(p - demo_effector->goal), 2.840f, 1e-3f);
    // Both hinges turn about world x: the arm stays in the plane x = 0.
    expect_near(second->world_axis(0), Vec3(1, 0, 0), 1e-6f);
}

TEST_F(DemoArmTest, GoalIsSetSoTheSolverReportsNothing) {
    // The recorder is created before solve, so any precondition messages from that call appear in
    // messages().
    PreconditionRecorder recorder;
    demo_skeleton->solve(1);
    EXPECT_TRUE(recorder.messages().empty());
}

}  // namespace
