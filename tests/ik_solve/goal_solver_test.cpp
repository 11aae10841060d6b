// The goal solver that ik_solve and the real-arms benchmark share, on dart-doc's two arms:
// reachable goals made by forward kinematics, position and pose, with the default method and
// settings and a budget counted in restarts, not time.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "ik_solve/goal_solver.h"
#include "kinematics/orientation_error.h"
#include "kinematics/urdf/urdf_loader.h"
#include "tests/support/dart_arm_files.h"

using IkMath::length;

namespace {

struct ArmFile {
    const char* path;
    const char* tip;
};

constexpr double kPi = 3.14159265358979323846;

const ArmFile kArms[] = {{KR5_FILE, "palm"}, {WAM_FILE, "/wam7"}};

// A start that makes no progress ends after the window; one that keeps closing in goes on.
TEST(GoalSolverTest, AStartEndsWhenItsErrorStopsFalling) {
    struct Case {
        const char* name;
        double ratio;  // of each iteration's error to the one before
        int ends_at;   // the first iteration whose error ends the start; -1 for none
    };
    const Case cases[] = {
        {"halving", 0.5, -1},
        {"falling by 5 % an iteration", 0.95, -1},
        {"falling by 2 % an iteration", 0.98, StartProgress::kWindow},
        {"standing still", 1.0, StartProgress::kWindow},
        {"growing", 1.5, StartProgress::kWindow},
    };
    for (const Case& c : cases) {
        StartProgress progress;
        int ended = -1;
        double error = 1e3;
        for (int i = 0; i < 12 && ended < 0; ++i, error *= c.ratio) {
            if (!progress.continues(i, error)) {
                ended = i;
            }
        }
        EXPECT_EQ(ended, c.ends_at) << c.name;
    }
    StartProgress lost;
    EXPECT_TRUE(lost.continues(0, NAN));
    EXPECT_FALSE(lost.continues(StartProgress::kWindow, NAN));
}

// Every goal reached within a hundred restarts, its joints within their limits: the iterations must
// close in from most starts, and a start held at a joint limit must give way to the next.
TEST(GoalSolverTest, DefaultsReachPositionAndPoseGoalsOnBothArmsWithinAHundredRestarts) {
    for (const ArmFile& file : kArms) {
        std::string error;
        const std::unique_ptr<Linkra::UrdfRobot> robot =
            Linkra::load_urdf_file(dart_arm_path(file.path), {file.tip}, error);
        ASSERT_TRUE(robot) << error;
        Linkra::Effector& tip = *robot->tips[0].effector;
        std::mt19937 goal_random(7);
        for (const bool pose : {false, true}) {
            GoalSolverSettings settings;
            settings.restarts = 100;
            settings.time_budget_ms = 60000;
            int reached = 0;
            constexpr int kGoals = 40;
            for (int g = 0; g < kGoals; ++g) {
                const std::vector<double> target = random_pose(*robot, goal_random);
                for (std::size_t j = 0; j < target.size(); ++j) {
                    robot->set_joint_value(static_cast<int>(j), target[j]);
                }
                TipGoal goal;
                goal.position = tip.world_position();
                goal.has_orientation = pose;
                goal.orientation = tip.world_rotation();
                std::mt19937 random(static_cast<unsigned>(g));
                const GoalSolution solution =
                    solve_goal(*robot, {goal}, zero_pose(*robot), settings, random);
                const std::string trace = std::string(file.path) + (pose ? " pose" : " position") +
                                          " goal " + std::to_string(g);
                // The degrees of freedom's own values, in degrees (both arms are revolute).
                for (const Linkra::UrdfJoint& joint : robot->joints) {
                    const double value = joint.dof->value * kPi / 180;
                    EXPECT_GE(value, joint.lower - 1e-6) << trace << ", " << joint.name;
                    EXPECT_LE(value, joint.upper + 1e-6) << trace << ", " << joint.name;
                }
                const double angle =
                    pose ? length(Linkra::orientation_error(goal.orientation, tip.world_rotation()))
                         : 0.0;
                const bool there =
                    length(tip.world_position() - goal.position) <= settings.tolerance &&
                    angle <= settings.angle_tolerance;
                EXPECT_EQ(solution.reached, there) << trace;
                reached += there ? 1 : 0;
            }
            EXPECT_EQ(reached, kGoals) << file.path << (pose ? " pose" : " position") << " goals";
        }
    }
}

std::unique_ptr<Linkra::UrdfRobot> load_kr5() {
    std::string error;
    std::unique_ptr<Linkra::UrdfRobot> robot =
        Linkra::load_urdf_file(dart_arm_path(kArms[0].path), {}, error);
    EXPECT_TRUE(robot) << error;
    return robot;
}

// A goal so far out that single precision cannot measure the distance, or holds no number for
// it: whatever the iterations make of the joints, the robot is left at the best pose found,
// within its limits; with every error infinite that is the start.
TEST(GoalSolverTest, AGoalTooFarToMeasureLeavesTheBestPoseWithinTheLimits) {
    const std::unique_ptr<Linkra::UrdfRobot> robot = load_kr5();
    ASSERT_TRUE(robot);
    const std::vector<double> start = {0.1, 0.2, -0.3, 0.4, 0.5, 0};
    for (const float x : {1e37f, INFINITY}) {
        SCOPED_TRACE(x);
        TipGoal goal;
        goal.position = IkMath::Vec3(x, 0, 0.5f);
        GoalSolverSettings settings;
        settings.restarts = 3;
        settings.time_budget_ms = 60000;
        std::mt19937 random(1);
        const GoalSolution solution = solve_goal(*robot, {goal}, start, settings, random);
        EXPECT_FALSE(solution.reached);
        for (std::size_t j = 0; j < robot->joints.size(); ++j) {
            const Linkra::UrdfJoint& joint = robot->joints[j];
            const double value = joint.dof->value * kPi / 180;
            ASSERT_TRUE(std::isfinite(value)) << joint.name;
            EXPECT_GE(value, joint.lower - 1e-6) << joint.name;
            EXPECT_LE(value, joint.upper + 1e-6) << joint.name;
            if (std::isinf(x)) {
                EXPECT_NEAR(value, start[j], 1e-6) << joint.name;
            }
        }
        if (!std::isinf(x)) {
            EXPECT_GT(solution.position_error, 9e36);
            EXPECT_TRUE(std::isfinite(solution.position_error));
        }
    }
}

// Without a time budget only the restarts end the search of a goal out of reach.
TEST(GoalSolverTest, WithoutATimeBudgetEveryRestartIsUsed) {
    const std::unique_ptr<Linkra::UrdfRobot> robot = load_kr5();
    ASSERT_TRUE(robot);
    TipGoal goal;
    goal.position = IkMath::Vec3(5, 5, 5);
    GoalSolverSettings settings;
    settings.restarts = 40;
    settings.time_budget_ms = 0;
    std::mt19937 random(1);
    const GoalSolution solution = solve_goal(*robot, {goal}, zero_pose(*robot), settings, random);
    EXPECT_FALSE(solution.reached);
    EXPECT_EQ(solution.restarts, 40);
}

}  // namespace
