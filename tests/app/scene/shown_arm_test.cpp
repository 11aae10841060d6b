// The arm on show and its effectors, through loading a robot arm, putting it back at its start
// and deleting it: demo_skeleton, demo_effector and the effectors always name the arm shown.

#include "app/scene/shown_arm.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "app/scene/demo_arm.h"
#include "tests/app/demo_arm_fixture.h"

using IkMath::length;
using IkMath::Vec3;

namespace {

// A torso with two arms of one hinge each, written where the test can load it: two tips.
std::string two_armed_robot_file() {
    const std::string path =
        testing::TempDir() + "shown_arm_two_arms_" + std::to_string(getpid()) + ".urdf";
    std::ofstream(path) << R"(<?xml version="1.0"?><robot name="two_arms">
<link name="torso"/><link name="left"/><link name="right"/>
<joint name="left_joint" type="revolute"><parent link="torso"/><child link="left"/>
  <origin xyz="0 0.5 0.2"/><axis xyz="0 0 1"/>
  <limit lower="-1" upper="1" effort="1" velocity="1"/></joint>
<joint name="right_joint" type="revolute"><parent link="torso"/><child link="right"/>
  <origin xyz="0 -0.5 0.2"/><axis xyz="0 0 1"/>
  <limit lower="-1" upper="1" effort="1" velocity="1"/></joint>
</robot>)";
    return path;
}

class ShownArmTest : public DemoArmFixture {
  protected:
    void TearDown() override { demo_shown_arm.delete_arm(); }
};

TEST_F(ShownArmTest, TheDemoArmIsShownWithItsOneEffector) {
    ASSERT_EQ(demo_shown_arm.effectors().size(), 1u);
    EXPECT_EQ(demo_shown_arm.effectors()[0], demo_effector);
    EXPECT_EQ(demo_shown_arm.loaded(), nullptr);
    const ArmScene scene = demo_shown_arm.scene();
    EXPECT_EQ(scene.scale, 1);
    EXPECT_EQ(scene.grid_cell, 1);
}

// Back at the start, the demo arm is a new one: the effectors name its effector, not the
// deleted arm's, and the method and damping stay the user's.
TEST_F(ShownArmTest, TheDemoArmPutAtItsStartIsANewArmWithTheUsersSettings) {
    demo_skeleton->solver_settings.method = Linkra::SolverMethod::dls;
    demo_skeleton->solver_settings.damping = 0.7f;
    demo_skeleton->joints[0]->dof_x.value = 50;
    demo_effector->goal = Vec3(0, 2, 0);

    demo_shown_arm.put_at_start();

    ASSERT_EQ(demo_shown_arm.effectors().size(), 1u);
    EXPECT_EQ(demo_shown_arm.effectors()[0], demo_effector);
    EXPECT_EQ(demo_effector->body, demo_skeleton->bodies[2].get());
    EXPECT_EQ(demo_skeleton->joints[0]->dof_x.value, 10);
    EXPECT_EQ(length(demo_effector->goal - Vec3(0, 0, 1)), 0);
    EXPECT_EQ(demo_skeleton->solver_settings.method, Linkra::SolverMethod::dls);
    EXPECT_EQ(demo_skeleton->solver_settings.damping, 0.7f);
}

TEST_F(ShownArmTest, AFileThatCannotBeReadLeavesTheShownArm) {
    const Linkra::Skeleton* shown = demo_skeleton;
    const std::string error = demo_shown_arm.load("/nonexistent/arm.urdf", {});
    EXPECT_NE(error.find("/nonexistent/arm.urdf"), std::string::npos) << error;
    EXPECT_EQ(demo_skeleton, shown);
    EXPECT_EQ(demo_shown_arm.loaded(), nullptr);
    ASSERT_EQ(demo_shown_arm.effectors().size(), 1u);
    EXPECT_EQ(demo_shown_arm.effectors()[0], demo_effector);
}

// A loaded arm takes the demo arm's place with its tips in the order asked for, keeps the
// user's solver settings, and goes back to its start without being read again.
TEST_F(ShownArmTest, ALoadedArmIsShownWithItsTipsAndPutBackAtItsStart) {
    demo_skeleton->solver_settings.method = Linkra::SolverMethod::sdls;
    ASSERT_EQ(demo_shown_arm.load(two_armed_robot_file(), {"right", "left"}), "");

    const LoadedArm* arm = demo_shown_arm.loaded();
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(demo_skeleton, &arm->robot->skeleton);
    EXPECT_EQ(demo_skeleton->solver_settings.method, Linkra::SolverMethod::sdls);
    ASSERT_EQ(demo_shown_arm.effectors().size(), 2u);
    EXPECT_EQ(demo_shown_arm.effectors()[0], arm->robot->tips[0].effector);
    EXPECT_EQ(demo_shown_arm.effectors()[1], arm->robot->tips[1].effector);
    EXPECT_EQ(demo_effector, demo_shown_arm.effectors()[0]);
    EXPECT_EQ(demo_shown_arm.scene().scale, arm->scene_scale);

    arm->robot->set_joint_value(1, 0.5);
    demo_effector->goal = Vec3(5, 5, 5);
    demo_effector->set_orientation_goal(demo_effector->world_rotation());
    demo_shown_arm.put_at_start();
    EXPECT_EQ(demo_shown_arm.loaded(), arm) << "the same arm, not read again";
    EXPECT_EQ(arm->robot->joint_value(1), 0);
    EXPECT_EQ(length(demo_effector->goal - demo_effector->world_position()), 0);
    EXPECT_FALSE(demo_effector->has_orientation_goal());
}

TEST_F(ShownArmTest, DeletingTheArmLeavesNoneShown) {
    ASSERT_EQ(demo_shown_arm.load(two_armed_robot_file(), {"left"}), "");
    demo_shown_arm.delete_arm();
    EXPECT_EQ(demo_shown_arm.loaded(), nullptr);
    EXPECT_TRUE(demo_shown_arm.effectors().empty());
    EXPECT_EQ(demo_skeleton, nullptr);
    EXPECT_EQ(demo_effector, nullptr);
}

}  // namespace
