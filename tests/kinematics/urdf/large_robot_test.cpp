// Robots beyond the demo arm's six rows and eight columns, solved by the library's goal
// solver: a torso with two arms written here, with two pose tips and fifteen joints, checked by
// forward kinematics of the file's numbers in double precision; dart-doc's DRC-Hubo to a
// fingertip (eleven joints) and Atlas's hands and feet (four pose tips, 27 joints); and the
// iterations at those sizes allocate nothing.

#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "kinematics/orientation_error.h"
#include "kinematics/urdf/goal_solver.h"
#include "kinematics/urdf/urdf_loader.h"

using IkMath::length;
using Linkra::GoalResult;
using Linkra::GoalSolver;
using Linkra::GoalSolverSettings;
using Linkra::TipGoal;

namespace {

// One revolute joint of the fixture as its file writes it.
struct FixtureJoint {
    std::string name;
    std::string parent;
    std::string child;
    double xyz[3];
    double rpy[3];
    double axis[3];
    double lower;
    double upper;
};

// A waist on a base, and on the torso two arms of seven joints each, mirrored.
std::vector<FixtureJoint> torso_joints() {
    std::vector<FixtureJoint> joints = {
        {"waist", "base", "torso", {0, 0, 0.3}, {0, 0, 0.1}, {0, 0, 1}, -1.5, 1.5}};
    for (const double side : {1.0, -1.0}) {
        const std::string s = side > 0 ? "l_" : "r_";
        const std::vector<FixtureJoint> arm = {
            {"shoulder_pitch",
             "torso",
             "shoulder",
             {0, 0.25 * side, 0.4},
             {0.2 * side, 0, 0},
             {0, 1, 0},
             -2,
             2},
            {"shoulder_roll",
             "shoulder",
             "upper",
             {0, 0.05 * side, 0},
             {0, 0, 0},
             {1, 0, 0},
             -1.5,
             1.5},
            {"shoulder_yaw", "upper", "arm", {0, 0, -0.1}, {0, 0.1, 0}, {0, 0, 1}, -2, 2},
            {"elbow", "arm", "forearm", {0.02, 0, -0.25}, {0, 0, 0}, {0, 1, 0}, -2.5, 0},
            {"wrist_yaw", "forearm", "wrist", {0, 0, -0.22}, {0, 0, 0}, {0, 0, 1}, -2, 2},
            {"wrist_pitch", "wrist", "palm", {0, 0, -0.05}, {0, 0, 0}, {0, 0.6, 0.8}, -1.5, 1.5},
            {"wrist_roll", "palm", "hand", {0, 0.01, -0.05}, {0.3, 0, 0}, {1, 0, 0}, -1.5, 1.5},
        };
        for (FixtureJoint joint : arm) {
            joint.name = s + joint.name;
            joint.parent = joint.parent == "torso" ? joint.parent : s + joint.parent;
            joint.child = s + joint.child;
            joints.push_back(joint);
        }
    }
    return joints;
}

std::string triple(const double (&v)[3]) {
    return std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]);
}

std::string urdf_of(const std::vector<FixtureJoint>& joints) {
    std::string text = "<?xml version=\"1.0\"?>\n<robot name=\"torso\">\n<link name=\"base\"/>\n";
    for (const FixtureJoint& joint : joints) {
        text += "<link name=\"" + joint.child + "\"/>\n<joint name=\"" + joint.name +
                "\" type=\"revolute\"><parent link=\"" + joint.parent + "\"/><child link=\"" +
                joint.child + "\"/><origin xyz=\"" + triple(joint.xyz) + "\" rpy=\"" +
                triple(joint.rpy) + "\"/><axis xyz=\"" + triple(joint.axis) +
                "\"/><limit lower=\"" + std::to_string(joint.lower) + "\" upper=\"" +
                std::to_string(joint.upper) + "\" effort=\"1\" velocity=\"1\"/></joint>\n";
    }
    return text + "</robot>\n";
}

// The frame of `link` for joint values by name: the product of each joint's origin (the
// file's roll about x, then pitch about y, then yaw about z) and its turn about its unit axis,
// from the base out.
Eigen::Isometry3d link_frame(const std::vector<FixtureJoint>& joints,
                             const std::vector<double>& values, const std::string& link) {
    for (std::size_t j = 0; j < joints.size(); ++j) {
        const FixtureJoint& joint = joints[j];
        if (joint.child != link) {
            continue;
        }
        const Eigen::Isometry3d above = link_frame(joints, values, joint.parent);
        Eigen::Isometry3d origin = Eigen::Isometry3d::Identity();
        origin.translate(Eigen::Vector3d(joint.xyz[0], joint.xyz[1], joint.xyz[2]));
        origin.rotate(Eigen::AngleAxisd(joint.rpy[2], Eigen::Vector3d::UnitZ()) *
                      Eigen::AngleAxisd(joint.rpy[1], Eigen::Vector3d::UnitY()) *
                      Eigen::AngleAxisd(joint.rpy[0], Eigen::Vector3d::UnitX()));
        const Eigen::Vector3d axis =
            Eigen::Vector3d(joint.axis[0], joint.axis[1], joint.axis[2]).normalized();
        return above * origin * Eigen::AngleAxisd(values[j], axis);
    }
    return Eigen::Isometry3d::Identity();
}

TipGoal goal_of(const Eigen::Isometry3d& frame) {
    TipGoal goal;
    goal.has_orientation = true;
    for (int r = 0; r < 3; ++r) {
        goal.position(r) = static_cast<float>(frame.translation()(r));
        for (int c = 0; c < 3; ++c) {
            goal.orientation(r, c) = static_cast<float>(frame.linear()(r, c));
        }
    }
    return goal;
}

// Restarts counted, not timed, so that the outcome does not depend on the machine's load.
GoalSolverSettings counted_settings(int restarts) {
    GoalSolverSettings settings;
    settings.restarts = restarts;
    settings.time_budget_ms = 0;
    return settings;
}

// Both hands of the torso at pose goals made by the fixture's own forward kinematics: twelve
// rows and fifteen columns. The answer's joints, put through that forward kinematics again,
// reach both goals within the solver's tolerances, inside every limit.
TEST(LargeRobotTest, ATorsoReachesPoseGoalsWithBothHands) {
    const std::vector<FixtureJoint> joints = torso_joints();
    std::string error;
    const std::unique_ptr<Linkra::UrdfRobot> robot =
        Linkra::load_urdf_text(urdf_of(joints), "torso.urdf", {"l_hand", "r_hand"}, error);
    ASSERT_TRUE(robot) << error;
    ASSERT_EQ(robot->joints.size(), joints.size());
    const GoalSolverSettings settings = counted_settings(200);
    GoalSolver solver(*robot, settings);
    std::mt19937 goal_random(4);
    for (int g = 0; g < 10; ++g) {
        std::vector<double> target;
        for (const FixtureJoint& joint : joints) {
            target.push_back(
                std::uniform_real_distribution<double>(joint.lower, joint.upper)(goal_random));
        }
        const std::vector<TipGoal> goals = {goal_of(link_frame(joints, target, "l_hand")),
                                            goal_of(link_frame(joints, target, "r_hand"))};
        std::mt19937 random(static_cast<unsigned>(g));
        const GoalResult& result = solver.solve(goals, Linkra::zero_pose(*robot), random);
        SCOPED_TRACE("goal " + std::to_string(g));
        EXPECT_TRUE(result.reached);
        std::vector<double> answer;
        for (const FixtureJoint& joint : joints) {
            const int index = robot->joint_index(joint.name);
            ASSERT_GE(index, 0) << joint.name;
            answer.push_back(robot->joint_value(index));
            EXPECT_GE(answer.back(), joint.lower - 1e-6) << joint.name;
            EXPECT_LE(answer.back(), joint.upper + 1e-6) << joint.name;
        }
        for (int tip = 0; tip < 2; ++tip) {
            const Eigen::Isometry3d reached =
                link_frame(joints, answer, tip == 0 ? "l_hand" : "r_hand");
            const TipGoal& goal = goals[static_cast<std::size_t>(tip)];
            const Eigen::Vector3d goal_position(goal.position(0), goal.position(1),
                                                goal.position(2));
            // Single-precision goals and solver beside a double-precision check.
            EXPECT_LT((reached.translation() - goal_position).norm(), settings.tolerance + 1e-5)
                << "tip " << tip;
            Eigen::Matrix3d goal_rotation;
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c) {
                    goal_rotation(r, c) = goal.orientation(r, c);
                }
            }
            const double angle =
                Eigen::AngleAxisd(goal_rotation * reached.linear().transpose()).angle();
            EXPECT_LT(angle, settings.angle_tolerance + 1e-4) << "tip " << tip;
        }
    }
}

// A robot of dart-doc's, with pose goals at its tips where its own forward kinematics puts
// them for random in-limit poses.
struct DartRobot {
    const char* path;  // beside dart-doc's arms folder
    std::vector<std::string> tips;
    std::size_t joints;
};

const DartRobot kDrcHubo = {"/drchubo/drchubo.urdf", {}, 11};
const DartRobot kAtlas = {
    "/../sdf/atlas/atlas_v3_no_head.urdf", {"l_hand", "r_hand", "l_foot", "r_foot"}, 27};

std::unique_ptr<Linkra::UrdfRobot> load(const DartRobot& file) {
    std::string error;
    std::unique_ptr<Linkra::UrdfRobot> robot =
        Linkra::load_urdf_file(std::string(IK_DART_URDF_DIR) + file.path, file.tips, error);
    EXPECT_TRUE(robot) << error;
    return robot;
}

std::vector<TipGoal> random_pose_goals(Linkra::UrdfRobot& robot, std::mt19937& random) {
    const std::vector<double> target = Linkra::random_pose(robot, random);
    for (std::size_t j = 0; j < target.size(); ++j) {
        robot.set_joint_value(static_cast<int>(j), target[j]);
    }
    std::vector<TipGoal> goals;
    for (const Linkra::UrdfTip& tip : robot.tips) {
        TipGoal goal;
        goal.position = tip.effector->world_position();
        goal.has_orientation = true;
        goal.orientation = tip.effector->world_rotation();
        goals.push_back(goal);
    }
    return goals;
}

// The chain to DRC-Hubo's fingertip has eleven joints, Atlas's hands and feet 27 with 24 rows:
// the goal solver reaches pose goals at every tip, and the robot's tips are where it says.
TEST(LargeRobotTest, DrcHuboToAFingertipAndAtlasWithHandsAndFeetReachPoseGoals) {
    for (const DartRobot& file : {kDrcHubo, kAtlas}) {
        SCOPED_TRACE(file.path);
        const std::unique_ptr<Linkra::UrdfRobot> robot = load(file);
        ASSERT_TRUE(robot);
        EXPECT_EQ(robot->joints.size(), file.joints);
        const GoalSolverSettings settings = counted_settings(1000);
        GoalSolver solver(*robot, settings);
        std::mt19937 goal_random(12);
        constexpr int kGoals = 10;
        int reached = 0;
        for (int g = 0; g < kGoals; ++g) {
            const std::vector<TipGoal> goals = random_pose_goals(*robot, goal_random);
            std::mt19937 random(static_cast<unsigned>(g));
            const GoalResult& result = solver.solve(goals, Linkra::zero_pose(*robot), random);
            bool there = true;
            for (std::size_t t = 0; t < goals.size(); ++t) {
                const Linkra::Effector& tip = *robot->tips[t].effector;
                there =
                    there &&
                    length(tip.world_position() - goals[t].position) <= settings.tolerance &&
                    length(Linkra::orientation_error(goals[t].orientation, tip.world_rotation())) <=
                        settings.angle_tolerance;
            }
            EXPECT_EQ(result.reached, there) << "goal " << g;
            reached += there ? 1 : 0;
        }
        // One of Atlas's goals has a hip a milliradian inside its limit, where the restarts
        // seldom lead: the benchmark measures the rates over many goals.
        EXPECT_GE(reached, kGoals - 1);
    }
}

// Atlas's hands and feet from the seed midway between the limits, as robotics users measure IK
// solvers, within 1e-5 m and rad and a budget counted in restarts: every goal is reached within
// fifty (drawing all 27 joints anew, ten of these forty goals took more than 79). A start heading
// for a solution with a joint near its limit must not crawl along it, and a restart must keep the
// joints of the tips already reached instead of drawing all 27 again.
TEST(LargeRobotTest, AtlasReachesFourPoseTipsFromTheMidwaySeedWithinFiftyRestarts) {
    const std::unique_ptr<Linkra::UrdfRobot> robot = load(kAtlas);
    ASSERT_TRUE(robot);
    std::vector<double> midway;
    for (const Linkra::UrdfJoint& joint : robot->joints) {
        midway.push_back(joint.limited ? (joint.lower + joint.upper) / 2 : 0.0);
    }
    GoalSolverSettings settings = counted_settings(50);
    settings.tolerance = 1e-5;
    settings.angle_tolerance = 1e-5;
    GoalSolver solver(*robot, settings);
    std::mt19937 goal_random(2026);
    for (int g = 0; g < 40; ++g) {
        const std::vector<TipGoal> goals = random_pose_goals(*robot, goal_random);
        std::mt19937 random(static_cast<unsigned>(g));
        EXPECT_TRUE(solver.solve(goals, midway, random).reached) << "goal " << g;
    }
}

// Once the solver has met goals of a shape, further solves of that shape allocate nothing:
// its iterations, the Jacobian's decomposition and the report included.
TEST(LargeRobotTest, SolvesAtTheseSizesAllocateNothing) {
    for (const DartRobot& file : {kDrcHubo, kAtlas}) {
        SCOPED_TRACE(file.path);
        const std::unique_ptr<Linkra::UrdfRobot> robot = load(file);
        ASSERT_TRUE(robot);
        for (const Linkra::SolverMethod method : Linkra::kSolverMethods) {
            GoalSolverSettings settings = counted_settings(5);
            settings.method = method;
            GoalSolver solver(*robot, settings);
            std::mt19937 goal_random(3);
            const std::vector<TipGoal> first = random_pose_goals(*robot, goal_random);
            const std::vector<TipGoal> second = random_pose_goals(*robot, goal_random);
            const std::vector<double> seed = Linkra::zero_pose(*robot);
            std::mt19937 random(1);
            solver.solve(first, seed, random);
            const std::size_t probe = allocation_count();
            void* volatile counted = ::operator new(1);  // the counter counts
            ::operator delete(counted);
            ASSERT_EQ(allocation_count() - probe, 1u);
            const std::size_t before = allocation_count();
            const GoalResult& result = solver.solve(second, seed, random);
            EXPECT_EQ(allocation_count() - before, 0u) << Linkra::method_name(method);
            EXPECT_GT(result.iterations, 0);
        }
    }
}

}  // namespace
