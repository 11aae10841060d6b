// Linkra's goal solver on dart-doc's two arms: reachable goals made by forward kinematics,
// position and pose, with the default method and settings and a budget counted in restarts, not
// time; and the solve types that choose among the solutions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "kinematics/jacobian_summary.h"
#include "kinematics/orientation_error.h"
#include "kinematics/urdf/goal_solver.h"
#include "kinematics/urdf/urdf_loader.h"

using IkMath::length;
using Linkra::GoalResult;
using Linkra::GoalSolver;
using Linkra::GoalSolverSettings;
using Linkra::random_pose;
using Linkra::SolveType;
using Linkra::StartProgress;
using Linkra::TipGoal;
using Linkra::zero_pose;

namespace {

struct ArmFile {
    const char* path;
    const char* tip;
};

constexpr double kPi = 3.14159265358979323846;

const ArmFile kArms[] = {{"/KR5/KR5 sixx R650.urdf", "palm"}, {"/wam/wam.urdf", "/wam7"}};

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
            Linkra::load_urdf_file(std::string(IK_DART_URDF_DIR) + file.path, {file.tip}, error);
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
                const GoalResult solution =
                    GoalSolver(*robot, settings).solve({goal}, zero_pose(*robot), random);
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
        Linkra::load_urdf_file(std::string(IK_DART_URDF_DIR) + kArms[0].path, {}, error);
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
        const GoalResult solution = GoalSolver(*robot, settings).solve({goal}, start, random);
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
    const GoalResult solution =
        GoalSolver(*robot, settings).solve({goal}, zero_pose(*robot), random);
    EXPECT_FALSE(solution.reached);
    EXPECT_EQ(solution.restarts, 40);
}

std::unique_ptr<Linkra::UrdfRobot> load_arm(const ArmFile& file) {
    std::string error;
    std::unique_ptr<Linkra::UrdfRobot> robot =
        Linkra::load_urdf_file(std::string(IK_DART_URDF_DIR) + file.path, {file.tip}, error);
    EXPECT_TRUE(robot) << error;
    return robot;
}

void set_pose(Linkra::UrdfRobot& robot, const std::vector<double>& joints) {
    for (std::size_t j = 0; j < joints.size(); ++j) {
        robot.set_joint_value(static_cast<int>(j), joints[j]);
    }
}

// The tip's pose at those joints, as a pose goal.
TipGoal pose_goal_at(Linkra::UrdfRobot& robot, const std::vector<double>& joints) {
    set_pose(robot, joints);
    const Linkra::Effector& tip = *robot.tips[0].effector;
    TipGoal goal;
    goal.position = tip.world_position();
    goal.has_orientation = true;
    goal.orientation = tip.world_rotation();
    return goal;
}

// Whether the tip meets the goal at those joints, within the settings' tolerances.
bool reaches(Linkra::UrdfRobot& robot, const std::vector<double>& joints, const TipGoal& goal,
             const GoalSolverSettings& settings) {
    set_pose(robot, joints);
    const Linkra::Effector& tip = *robot.tips[0].effector;
    return length(tip.world_position() - goal.position) <= settings.tolerance * 1.01 &&
           length(Linkra::orientation_error(goal.orientation, tip.world_rotation())) <=
               settings.angle_tolerance * 1.01;
}

std::vector<double> joint_values(const Linkra::UrdfRobot& robot) {
    std::vector<double> values;
    for (std::size_t j = 0; j < robot.joints.size(); ++j) {
        values.push_back(robot.joint_value(static_cast<int>(j)));
    }
    return values;
}

double largest_difference(const std::vector<double>& a, const std::vector<double>& b) {
    double largest = 0;
    for (std::size_t j = 0; j < a.size(); ++j) {
        largest = std::max(largest, std::abs(a[j] - b[j]));
    }
    return largest;
}

// The Euclidean distance between two poses, the measure a distance solve minimises.
double joint_distance(const std::vector<double>& a, const std::vector<double>& b) {
    double squared = 0;
    for (std::size_t j = 0; j < a.size(); ++j) {
        squared += (a[j] - b[j]) * (a[j] - b[j]);
    }
    return std::sqrt(squared);
}

// A seed well inside the limits, so that a move of 0.2 either way stays within them.
std::vector<double> inner_pose(const Linkra::UrdfRobot& robot, std::mt19937& random) {
    std::vector<double> pose;
    for (const Linkra::UrdfJoint& joint : robot.joints) {
        const double lower = joint.limited ? joint.lower + 0.2 : -kPi;
        const double upper = joint.limited ? joint.upper - 0.2 : kPi;
        pose.push_back(std::uniform_real_distribution<double>(lower, upper)(random));
    }
    return pose;
}

// A pose goal a small move away from the seed (at most 0.2 rad a joint) comes back on the seed's
// own branch: the answer is no farther from the seed than the move that made the goal (on the
// redundant WAM, a nearer pose on the same self-motion may answer it).
TEST(GoalSolverTest, DistanceComesBackNearTheSeed) {
    for (const ArmFile& file : kArms) {
        SCOPED_TRACE(file.path);
        const std::unique_ptr<Linkra::UrdfRobot> robot = load_arm(file);
        ASSERT_TRUE(robot);
        GoalSolverSettings settings;
        settings.solve_type = SolveType::distance;
        settings.restarts = 20;
        settings.time_budget_ms = 0;
        GoalSolver solver(*robot, settings);
        std::mt19937 goal_random(11);
        for (int g = 0; g < 20; ++g) {
            const std::vector<double> seed = inner_pose(*robot, goal_random);
            std::vector<double> moved = seed;
            for (double& value : moved) {
                value += std::uniform_real_distribution<double>(-0.2, 0.2)(goal_random);
            }
            const TipGoal goal = pose_goal_at(*robot, moved);
            std::mt19937 random(static_cast<unsigned>(g));
            const GoalResult& result = solver.solve({goal}, seed, random);
            ASSERT_TRUE(result.reached) << "goal " << g;
            const std::vector<double> answer = joint_values(*robot);
            EXPECT_TRUE(reaches(*robot, answer, goal, settings)) << "goal " << g;
            EXPECT_LE(joint_distance(answer, seed), joint_distance(moved, seed) + 1e-3)
                << "goal " << g;
        }
    }
}

// Several solutions: each reaches the goal, no two are alike, they are listed nearest the seed
// first, and the pose left in the robot, the solve type's choice, is among them. For
// manipulability that choice is the most manipulable of them.
TEST(GoalSolverTest, SeveralSolutionsAreDistinctAndEachReachesTheGoal) {
    const std::unique_ptr<Linkra::UrdfRobot> robot = load_arm(kArms[0]);
    ASSERT_TRUE(robot);
    const auto manipulability_at = [&](const std::vector<double>& joints) {
        set_pose(*robot, joints);
        double product = 1;
        for (const float sigma : Linkra::summarize_jacobian(robot->skeleton).singular_values) {
            product *= sigma;
        }
        return product;
    };
    for (const SolveType type : Linkra::kSolveTypes) {
        SCOPED_TRACE(Linkra::solve_type_name(type));
        GoalSolverSettings settings;
        settings.solve_type = type;
        settings.solutions = 6;
        settings.restarts = 200;
        settings.time_budget_ms = 0;
        GoalSolver solver(*robot, settings);
        std::mt19937 goal_random(3);
        const std::vector<double> seed = zero_pose(*robot);
        const TipGoal goal = pose_goal_at(*robot, inner_pose(*robot, goal_random));
        std::mt19937 random(5);
        const GoalResult result = solver.solve({goal}, seed, random);
        ASSERT_TRUE(result.reached);
        const std::vector<double> chosen = joint_values(*robot);
        ASSERT_GE(result.solutions.size(), 2u) << "a 6-joint arm has several branches";
        ASSERT_LE(result.solutions.size(), 6u);
        bool chosen_listed = false;
        double previous_distance = 0;
        for (std::size_t i = 0; i < result.solutions.size(); ++i) {
            const std::vector<double>& joints = result.solutions[i].joints;
            EXPECT_TRUE(reaches(*robot, joints, goal, settings)) << "solution " << i;
            EXPECT_LE(result.solutions[i].position_error, settings.tolerance);
            double distance = 0;
            for (std::size_t j = 0; j < joints.size(); ++j) {
                distance += (joints[j] - seed[j]) * (joints[j] - seed[j]);
            }
            EXPECT_GE(distance, previous_distance) << "solution " << i;
            previous_distance = distance;
            for (std::size_t k = 0; k < i; ++k) {
                EXPECT_GT(largest_difference(joints, result.solutions[k].joints),
                          Linkra::kDistinctSolutionDifference)
                    << "solutions " << k << " and " << i;
            }
            chosen_listed = chosen_listed || largest_difference(joints, chosen) < 1e-9;
        }
        EXPECT_TRUE(chosen_listed);
        if (type == SolveType::manipulability) {
            const double best = manipulability_at(chosen);
            for (const Linkra::JointSolution& solution : result.solutions) {
                EXPECT_GE(best, manipulability_at(solution.joints) * (1 - 1e-6));
            }
        }
        if (type == SolveType::distance) {
            EXPECT_LT(largest_difference(chosen, result.solutions.front().joints), 1e-9);
        }
    }
}

// The solver's settings are its own for the solve: the robot's solver settings, which the demo
// iterates with every frame, are as they were.
TEST(GoalSolverTest, TheRobotsOwnSolverSettingsStay) {
    const std::unique_ptr<Linkra::UrdfRobot> robot = load_kr5();
    ASSERT_TRUE(robot);
    robot->skeleton.solver_settings.method = Linkra::SolverMethod::sdls;
    robot->skeleton.solver_settings.damping = 0.5f;
    GoalSolverSettings settings;
    settings.time_budget_ms = 0;
    settings.restarts = 5;
    std::mt19937 random(1);
    TipGoal goal;
    goal.position = IkMath::Vec3(0.4f, 0.1f, 0.5f);
    GoalSolver(*robot, settings).solve({goal}, zero_pose(*robot), random);
    EXPECT_EQ(robot->skeleton.solver_settings.method, Linkra::SolverMethod::sdls);
    EXPECT_EQ(robot->skeleton.solver_settings.damping, 0.5f);
}

}  // namespace
