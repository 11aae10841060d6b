// The panel's Solve: a loaded robot goes to the answer nearest the pose it shows, or, when its
// goals cannot be reached, stays as it was; either way its own solver is left as the user set it.

#include "app/solving/robot_solve.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/solving/solve_step.h"
#include "kinematics/orientation_error.h"
#include "math/scalar.h"
#include "tests/support/dart_arm_files.h"

using IkMath::Vec3;

namespace {

std::unique_ptr<LoadedArm> load_kr5() {
    std::string error;
    std::unique_ptr<LoadedArm> arm = load_arm(dart_arm_path(KR5_FILE), {}, error);
    EXPECT_TRUE(arm) << error;
    return arm;
}

std::vector<double> joint_values(const Linkra::UrdfRobot& robot) {
    std::vector<double> values;
    for (int i = 0; i < static_cast<int>(robot.joints.size()); ++i) {
        values.push_back(robot.joint_value(i));
    }
    return values;
}

void set_joint_values(Linkra::UrdfRobot& robot, const std::vector<double>& values) {
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        robot.set_joint_value(i, values[static_cast<std::size_t>(i)]);
    }
}

// A pose goal made by turning every joint 0.15 rad from the pose shown comes back on the shown
// pose's own branch, within that turn of it, whatever the solution nearest the zero pose.
TEST(RobotSolveTest, APoseGoalNearThePoseShownIsReachedNearIt) {
    const std::unique_ptr<LoadedArm> arm = load_kr5();
    ASSERT_TRUE(arm);
    Linkra::UrdfRobot& robot = *arm->robot;
    robot.skeleton.solver_settings.method = Linkra::SolverMethod::sdls;
    const std::vector<double> shown = {1.2, 0.9, 0.8, -1.5, 1.0, 2.0};
    std::vector<double> moved = shown;
    for (double& value : moved) {
        value += 0.15;
    }
    set_joint_values(robot, moved);
    Linkra::Effector& tip = *robot.tips[0].effector;
    tip.goal = tip.world_position();
    tip.set_orientation_goal(tip.world_rotation());
    set_joint_values(robot, shown);
    ASSERT_GT(IkMath::length(tip.world_position() - tip.goal), 0.05f) << "a goal to go to";

    std::mt19937 random(1);
    const RobotSolveOutcome outcome = solve_robot_goals(*arm, random);

    ASSERT_TRUE(outcome.reached);
    EXPECT_LT(IkMath::length(tip.world_position() - tip.goal), kReachedDistance);
    EXPECT_LT(
        IkMath::length(Linkra::orientation_error(tip.orientation_goal(), tip.world_rotation())),
        IkMath::radians(kReachedDegrees));
    const std::vector<double> answer = joint_values(robot);
    for (std::size_t i = 0; i < answer.size(); ++i) {
        EXPECT_NEAR(answer[i], shown[i], 0.15 + 1e-3) << robot.joints[i].name;
    }
    EXPECT_EQ(robot.skeleton.solver_settings.method, Linkra::SolverMethod::sdls)
        << "the per-frame solver as the user set it";
}

TEST(RobotSolveTest, AGoalOutOfReachLeavesThePoseShown) {
    const std::unique_ptr<LoadedArm> arm = load_kr5();
    ASSERT_TRUE(arm);
    Linkra::UrdfRobot& robot = *arm->robot;
    const std::vector<double> shown = {0.3, 0.2, 0.1, 0, 0.5, 0};
    set_joint_values(robot, shown);
    robot.tips[0].effector->goal = Vec3(10, 0, 0);

    std::mt19937 random(1);
    const RobotSolveOutcome outcome = solve_robot_goals(*arm, random);

    EXPECT_FALSE(outcome.reached);
    EXPECT_GT(outcome.position_error, 8.0);
    EXPECT_FALSE(outcome.has_orientation);
    const std::vector<double> after = joint_values(robot);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i], shown[i], 1e-6) << robot.joints[i].name;
    }
}

}  // namespace
