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

// A two-joint arm whose base joint hangs on a fixed joint with that origin's rpy and turns about
// that axis, its second joint half a metre up the base's own z.
std::string two_joint_arm(const char* rpy, const char* axis) {
    return std::string(
               "<robot name=\"two\"><link name=\"world\"/><link name=\"base\"/>"
               "<link name=\"upper\"/><link name=\"tool\"/>"
               "<joint name=\"mount\" type=\"fixed\"><parent link=\"world\"/>"
               "<child link=\"base\"/><origin rpy=\"") +
           rpy +
           "\"/></joint><joint name=\"turn\" type=\"continuous\"><parent link=\"base\"/>"
           "<child link=\"upper\"/><axis xyz=\"" +
           axis +
           "\"/></joint><joint name=\"lift\" type=\"continuous\"><parent link=\"upper\"/>"
           "<child link=\"tool\"/><origin xyz=\"0 0 0.5\"/><axis xyz=\"1 0 0\"/></joint>"
           "</robot>";
}

// URDF's Z is up unless the file turns its base so that Z lies along its Y; --up names the axis
// whatever the file says, and the arm then stands along that axis.
TEST(LoadedArmTest, UpAxisFollowsUrdfsRuleUnlessTheFileStandsOnY) {
    const struct {
        const char* what;
        std::string text;
        UpAxis asked;
        UpAxis shown;
    } cases[] = {
        {"unturned, turning about z", two_joint_arm("0 0 0", "0 0 1"), UpAxis::automatic,
         UpAxis::z},
        {"unturned, turning about y", two_joint_arm("0 0 0", "0 1 0"), UpAxis::automatic,
         UpAxis::z},
        {"a quarter turn about x stands z on y", two_joint_arm("-1.5708 0 0", "0 0 1"),
         UpAxis::automatic, UpAxis::y},
        {"the other way", two_joint_arm("1.5708 0 0", "0 1 0"), UpAxis::automatic, UpAxis::y},
        {"a quarter turn about y lays z on x", two_joint_arm("0 1.5708 0", "0 0 1"),
         UpAxis::automatic, UpAxis::z},
        {"x asked for", two_joint_arm("0 1.5708 0", "0 0 1"), UpAxis::x, UpAxis::x},
        {"y asked for", two_joint_arm("0 0 0", "0 0 1"), UpAxis::y, UpAxis::y},
    };
    const char* const path = "/tmp/ik_loaded_arm_up_test.urdf";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::FILE* file = std::fopen(path, "w");
        ASSERT_NE(file, nullptr);
        std::fputs(c.text.c_str(), file);
        std::fclose(file);
        std::string error;
        std::unique_ptr<LoadedArm> arm = load_arm(path, {}, error, c.asked);
        ASSERT_NE(arm, nullptr) << error;
        EXPECT_EQ(arm->up, c.shown);
        // The file's axis shown as up is the scene's y.
        const Vec3 file_up(c.shown == UpAxis::x ? 1 : 0, c.shown == UpAxis::y ? 1 : 0,
                           c.shown == UpAxis::z ? 1 : 0);
        const Vec3 scene_up = IkMath::Mat3(arm->placement) * file_up;
        EXPECT_NEAR(scene_up(1), 1, 1e-6f);
        // The base stands at the origin.
        EXPECT_LT(length(arm->robot->skeleton.joints[1]->world_pivot()), 1e-6f);
    }
    std::remove(path);
    std::unique_ptr<LoadedArm> kr5 = load(ARMS[0]);
    ASSERT_NE(kr5, nullptr);
    EXPECT_EQ(kr5->up, UpAxis::y) << "dart-doc's KR5 is written for a Y-up world";
}

// Joints closer than the demo arm's get smaller markers; a robot's markers are never larger than
// the demo arm's.
TEST(LoadedArmTest, MarkersShrinkForJointsCloseTogether) {
    std::unique_ptr<LoadedArm> kr5 = load(ARMS[0]);
    std::unique_ptr<LoadedArm> wam = load(ARMS[1]);
    std::string error;
    std::unique_ptr<LoadedArm> ur5 =
        load_arm(std::string(IK_TEST_ROBOTS_DIR) + "/ur5.urdf", {}, error);
    ASSERT_NE(ur5, nullptr) << error;
    for (const LoadedArm* arm : {kr5.get(), wam.get(), ur5.get()}) {
        EXPECT_GE(arm->marker_scale, 0.45f);
        EXPECT_LT(arm->marker_scale, 1);
    }
    // One link as long as the reach: the demo arm's size.
    const char* const path = "/tmp/ik_loaded_arm_marker_test.urdf";
    std::FILE* file = std::fopen(path, "w");
    ASSERT_NE(file, nullptr);
    std::fputs(two_joint_arm("0 0 0", "0 0 1").c_str(), file);
    std::fclose(file);
    std::unique_ptr<LoadedArm> long_links = load_arm(path, {}, error);
    std::remove(path);
    ASSERT_NE(long_links, nullptr) << error;
    EXPECT_EQ(long_links->marker_scale, 1);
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
