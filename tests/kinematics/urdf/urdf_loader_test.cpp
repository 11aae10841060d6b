// Small URDF texts written here: what a skeleton is made of, and each refusal.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kinematics/jacobian.h"
#include "kinematics/rigid_body.h"
#include "kinematics/urdf/urdf_loader.h"
#include "math/scalar.h"
#include "tests/support/expect_near.h"

using IkMath::Vec3;

namespace {

using Linkra::load_urdf_text;
using Linkra::UrdfRobot;

std::string link(const std::string& name) {
    return "<link name=\"" + name + "\"/>";
}

// A joint from parent to child; `extra` holds its origin, axis, limit or mimic elements.
std::string joint(const std::string& name, const std::string& type, const std::string& parent,
                  const std::string& child, const std::string& extra = "") {
    return "<joint name=\"" + name + "\" type=\"" + type + "\"><parent link=\"" + parent +
           "\"/><child link=\"" + child + "\"/>" + extra + "</joint>";
}

std::string limit(double lower, double upper) {
    return "<limit lower=\"" + std::to_string(lower) + "\" upper=\"" + std::to_string(upper) +
           "\" effort=\"1\" velocity=\"1\"/>";
}

std::string robot(const std::string& body) {
    return "<?xml version=\"1.0\"?><robot name=\"test\">" + body + "</robot>";
}

// A chain of `count` revolute joints l0 -> l1 -> ... -> l<count>, each 0.1 up the z axis.
std::string revolute_chain(int count) {
    std::string body = link("l0");
    for (int i = 1; i <= count; ++i) {
        body += link("l" + std::to_string(i)) +
                joint("j" + std::to_string(i), "revolute", "l" + std::to_string(i - 1),
                      "l" + std::to_string(i), "<origin xyz=\"0 0 0.1\"/>" + limit(-1, 1));
    }
    return body;
}

std::unique_ptr<UrdfRobot> load(const std::string& text, const std::vector<std::string>& tips,
                                std::string& error) {
    return load_urdf_text(text, "test.urdf", tips, error);
}

struct Refusal {
    const char* what;
    std::string text;
    std::vector<std::string> tips;
    // Every one of these is in the error.
    std::vector<std::string> mentions;
};

TEST(UrdfLoaderTest, RefusesWhatASkeletonCannotCarry) {
    const std::string arm = link("a") + link("b") + link("c");
    const Refusal refusals[] = {
        {"malformed XML", "<robot name=\"x\"><link name=\"a\"></robot>", {}, {"test.urdf"}},
        {"not a robot", "<?xml version=\"1.0\"?><nothing/>", {}, {"test.urdf", "robot"}},
        {"floating joint",
         robot(arm + joint("f", "revolute", "a", "b", limit(-1, 1)) +
               joint("float", "floating", "b", "c")),
         {},
         {"test.urdf", "'float'", "floating"}},
        {"planar joint",
         robot(arm + joint("plane", "planar", "a", "b", "<axis xyz=\"0 0 1\"/>") +
               joint("r", "revolute", "b", "c", limit(-1, 1))),
         {},
         {"'plane'", "planar"}},
        {"joint to a missing link",
         robot(link("a") + link("b") + joint("r", "revolute", "a", "b", limit(-1, 1)) +
               joint("lost", "revolute", "b", "ghost", limit(-1, 1))),
         {},
         {"test.urdf", "ghost"}},
        {"named tip missing", robot(revolute_chain(2)), {"ghost"}, {"'ghost'", "no such link"}},
        {"lower limit above upper",
         robot(arm + joint("r", "revolute", "a", "b", limit(-1, 1)) +
               joint("upside", "prismatic", "b", "c", limit(0.5, -0.5))),
         {},
         {"'upside'", "lower limit 0.5", "upper limit -0.5"}},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        std::string error;
        EXPECT_EQ(load(refusal.text, refusal.tips, error), nullptr);
        for (const std::string& mention : refusal.mentions) {
            EXPECT_NE(error.find(mention), std::string::npos) << error;
        }
    }
}

// A mimic joint on the chain follows its joint, value = multiplier * q + offset: it is no joint
// of the solve's own, and the Jacobian's column for its joint holds both joints' motion, as a
// central difference through the file's joint shows.
TEST(UrdfLoaderTest, AMimicJointFollowsItsJoint) {
    const std::string text =
        robot(link("a") + link("b") + link("c") + link("tip") +
              joint("r", "revolute", "a", "b", "<axis xyz=\"0 0 1\"/>" + limit(-2, 2)) +
              joint("m", "revolute", "b", "c",
                    "<origin xyz=\"0.5 0 0\"/><axis xyz=\"0 0 1\"/>" + limit(-2, 2) +
                        "<mimic joint=\"r\" multiplier=\"2\" offset=\"0.1\"/>") +
              joint("t", "fixed", "c", "tip", "<origin xyz=\"0.4 0 0\"/>"));
    std::string error;
    const std::unique_ptr<Linkra::UrdfRobot> arm = load(text, {"tip"}, error);
    ASSERT_TRUE(arm) << error;
    ASSERT_EQ(arm->joints.size(), 1u);
    ASSERT_EQ(arm->followers.size(), 1u);
    EXPECT_EQ(arm->followers[0].name, "m");
    arm->set_joint_value(0, 0.3);
    EXPECT_NEAR(IkMath::radians(arm->followers[0].dof->value), 2 * 0.3 + 0.1, 1e-6);

    arm->tips[0].effector->goal = Vec3(0, 0, 0);
    Linkra::Jacobian J;
    EXPECT_EQ(Linkra::assemble_jacobian(arm->skeleton, J).columns, 1);
    // The tip is at 0.5 (cos r, sin r) + 0.4 (cos(3r + 0.1), sin(3r + 0.1)).
    const double r = 0.3;
    const double moved[] = {-0.5 * std::sin(r) - 1.2 * std::sin(3 * r + 0.1),
                            0.5 * std::cos(r) + 1.2 * std::cos(3 * r + 0.1), 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(J(i, 0), moved[i], 1e-5) << i;
    }
    const Vec3 tip = arm->tips[0].effector->world_position();
    EXPECT_NEAR(tip(0), 0.5 * std::cos(r) + 0.4 * std::cos(3 * r + 0.1), 1e-6);
}

// A tip that no movable joint carries cannot be moved toward a goal: the root, a link on fixed
// joints off it, and the default tip of a file of fixed joints or of a single link.
TEST(UrdfLoaderTest, RefusesATipThatNoMovableJointCarriesNamingIt) {
    const std::string arm =
        revolute_chain(2) + link("base") + joint("mount", "fixed", "l0", "base");
    const Refusal refusals[] = {
        {"the root", robot(arm), {"l0"}, {"test.urdf", "'l0'", "no movable joint"}},
        {"a link fixed to the root", robot(arm), {"base"}, {"'base'", "no movable joint"}},
        {"the second tip", robot(arm), {"l2", "base"}, {"'base'", "no movable joint"}},
        {"fixed joints only",
         robot(link("world") + link("ground") + joint("ground_joint", "fixed", "world", "ground")),
         {},
         {"'ground'", "no movable joint"}},
        {"a single link", robot(link("alone")), {}, {"'alone'", "no movable joint"}},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        std::string error;
        EXPECT_EQ(load(refusal.text, refusal.tips, error), nullptr);
        for (const std::string& mention : refusal.mentions) {
            EXPECT_NE(error.find(mention), std::string::npos) << error;
        }
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// The line is where the XML reader found the fault: here the end tag that does not close the
// link left open two lines above.
TEST(UrdfLoaderTest, MalformedXmlIsReportedWithItsLine) {
    const std::string text = "<?xml version=\"1.0\"?>\n<robot name=\"x\">\n  <link name=\"a\">\n" +
                             std::string("  <link name=\"b\"/>\n</robot>\n");
    std::string error;
    EXPECT_EQ(load(text, {}, error), nullptr);
    EXPECT_EQ(error,
              "test.urdf: not a valid URDF robot: malformed XML at line 5: Error reading "
              "end tag.");
    EXPECT_EQ(load(" \n", {}, error), nullptr);
    EXPECT_EQ(error, "test.urdf: not a valid URDF robot: malformed XML: Error document empty.");
}

TEST(UrdfLoaderTest, RefusesAFileThatCannotBeRead) {
    std::string error;
    EXPECT_EQ(Linkra::load_urdf_file("/nonexistent/arm.urdf", {}, error), nullptr);
    EXPECT_NE(error.find("/nonexistent/arm.urdf"), std::string::npos) << error;
}

// Each way a file can fail to give its text is named: the user can then tell a mistyped path
// from a file that has to be fixed.
TEST(UrdfLoaderTest, SaysWhyAFileCannotBeRead) {
    const std::string folder =
        testing::TempDir() + "urdf_loader_test_files_" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    const std::string empty = folder + "/empty.urdf";
    std::ofstream(empty).close();
    const std::string locked = folder + "/locked.urdf";
    std::ofstream(locked) << robot(revolute_chain(1));
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    struct Case {
        std::string path;
        const char* says;
    };
    std::vector<Case> cases = {
        {folder + "/missing.urdf", "no such file"},
        {folder, "a folder, not a file"},
        {empty, "an empty file"},
    };
    // Root reads any file whatever its permissions.
    const bool permissions_hold = !std::ifstream(locked).is_open();
    if (permissions_hold) {
        cases.push_back({locked, "permission denied"});
    }
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Linkra::load_urdf_file(c.path, {}, error), nullptr) << c.path;
        EXPECT_EQ(error, c.path + ": " + c.says);
    }
    // Windows keeps a file without write permission from being removed.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(folder);
}

TEST(UrdfLoaderTest, TheDefaultTipEndsTheLongestChainAndJointsOffItAreLeftOut) {
    // Beside the chain of two revolute joints: a base frame and a floating camera on the root,
    // and two frames on fixed joints at the end, of which the file lists "flange" first.
    const std::string text =
        robot(link("base") + link("camera") + link("flange") + revolute_chain(2) + link("axes") +
              joint("base_mount", "fixed", "l0", "base") +
              joint("camera_mount", "floating", "l0", "camera") +
              joint("axes_mount", "fixed", "l2", "axes") +
              joint("flange_mount", "fixed", "l2", "flange", "<origin xyz=\"0 0 0.5\"/>"));
    std::string error;
    const std::unique_ptr<UrdfRobot> robot_read = load(text, {}, error);
    ASSERT_TRUE(robot_read) << error;
    ASSERT_EQ(robot_read->tips.size(), 1u);
    EXPECT_EQ(robot_read->tips[0].link, "flange");
    expect_near(robot_read->tips[0].effector->world_position(), Vec3(0, 0, 0.7f), 1e-6f);
    ASSERT_EQ(robot_read->joints.size(), 2u);
    EXPECT_EQ(robot_read->joints[0].name, "j1");
    EXPECT_EQ(robot_read->joints[1].name, "j2");
    EXPECT_EQ(robot_read->joint_index("j2"), 1);
    EXPECT_EQ(robot_read->joint_index("camera_mount"), -1);
}

TEST(UrdfLoaderTest, EveryJointKindMovesItsChildAsTheFileSays) {
    // A continuous turn about -y, then a slide along (1, 1, 0) / sqrt 2, then a fixed tool.
    const std::string text =
        robot(link("base") + link("arm") + link("slider") + link("tool") +
              joint("spin", "continuous", "base", "arm",
                    "<origin xyz=\"0 0 1\"/><axis xyz=\"0 -1 0\"/>") +
              joint("slide", "prismatic", "arm", "slider",
                    "<origin xyz=\"1 0 0\"/><axis xyz=\"1 1 0\"/>" + limit(-0.2, 0.3)) +
              joint("mount", "fixed", "slider", "tool", "<origin xyz=\"0 0 0.5\"/>"));
    std::string error;
    const std::unique_ptr<UrdfRobot> robot_read = load(text, {"tool"}, error);
    ASSERT_TRUE(robot_read) << error;
    ASSERT_EQ(robot_read->joints.size(), 2u);
    EXPECT_FALSE(robot_read->joints[0].limited);
    EXPECT_TRUE(robot_read->joints[1].limited);
    const Linkra::Effector* tip = robot_read->tips[0].effector;
    expect_near(tip->world_position(), Vec3(1, 0, 1.5f), 1e-6f);

    // A quarter turn about -y carries x to z and z to -x.
    robot_read->set_joint_value(0, M_PI / 2);
    robot_read->set_joint_value(1, 0.1 * std::sqrt(2.0));
    expect_near(tip->world_position(), Vec3(-0.5f, 0.1f, 2.1f), 1e-6f);

    // The slide stops at its upper limit; the continuous joint turns freely.
    robot_read->set_joint_value(0, 3 * M_PI / 2);
    robot_read->set_joint_value(1, 5);
    EXPECT_NEAR(robot_read->joint_value(0), 3 * M_PI / 2, 1e-5);
    EXPECT_NEAR(robot_read->joint_value(1), 0.3, 1e-6);
}

// An axis is a direction whatever its length, even one too short or too long to square in
// double precision; one with no direction is refused naming its joint.
TEST(UrdfLoaderTest, AnAxisIsItsDirectionAndOneWithoutIsRefused) {
    const auto arm_with_axis = [](const std::string& axis) {
        return robot(link("base") + link("arm") + link("tool") +
                     joint("turn", "continuous", "base", "arm", "<axis xyz=\"" + axis + "\"/>") +
                     joint("mount", "fixed", "arm", "tool", "<origin xyz=\"1 0 0\"/>"));
    };
    // Where a quarter turn about the axis carries the tool from (1, 0, 0).
    const struct {
        const char* axis;
        Vec3 tool;
    } turns[] = {
        {"0 0 -1e-170", Vec3(0, -1, 0)},
        {"1e300 1e300 0", Vec3(0.5f, 0.5f, -0.70710678f)},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.axis);
        std::string error;
        const std::unique_ptr<UrdfRobot> arm = load(arm_with_axis(turn.axis), {"tool"}, error);
        ASSERT_TRUE(arm) << error;
        arm->set_joint_value(0, M_PI / 2);
        expect_near(arm->tips[0].effector->world_position(), turn.tool, 1e-6f);
    }
    // urdfdom itself refuses a component that is no finite number.
    for (const char* axis : {"0 0 0", "0 nan 1", "inf 0 0"}) {
        SCOPED_TRACE(axis);
        std::string error;
        EXPECT_EQ(load(arm_with_axis(axis), {"tool"}, error), nullptr);
        EXPECT_NE(error.find("turn"), std::string::npos) << error;
        EXPECT_NE(error.find("axis"), std::string::npos) << error;
    }
}

// Limits wholly beyond one turn, as a joint may have that turns more than once: a value within
// them is kept.
TEST(UrdfLoaderTest, LimitsBeyondOneTurnKeepAValueWithinThem) {
    const std::string text =
        robot(link("base") + link("arm") +
              joint("turn", "revolute", "base", "arm", "<axis xyz=\"0 0 1\"/>" + limit(6.5, 7.2)));
    std::string error;
    const std::unique_ptr<UrdfRobot> robot_read = load(text, {"arm"}, error);
    ASSERT_TRUE(robot_read) << error;
    for (const double value : {6.5, 6.8, 7.2}) {
        robot_read->set_joint_value(0, value);
        EXPECT_NEAR(robot_read->joint_value(0), value, 1e-5);
    }
}

TEST(UrdfLoaderTest, TwoNamedTipsOnABranchedTreeGiveTwoEffectors) {
    const std::string text =
        robot(link("torso") + link("left") + link("right") +
              joint("left_joint", "revolute", "torso", "left",
                    "<origin xyz=\"0 0.5 0\"/><axis xyz=\"0 0 1\"/>" + limit(-1, 1)) +
              joint("right_joint", "revolute", "torso", "right",
                    "<origin xyz=\"0 -0.5 0\"/><axis xyz=\"0 0 1\"/>" + limit(-1, 1)));
    std::string error;
    const std::unique_ptr<UrdfRobot> robot_read = load(text, {"right", "left"}, error);
    ASSERT_TRUE(robot_read) << error;
    ASSERT_EQ(robot_read->tips.size(), 2u);
    EXPECT_EQ(robot_read->tips[0].link, "right");
    expect_near(robot_read->tips[0].effector->world_position(), Vec3(0, -0.5f, 0), 1e-6f);
    expect_near(robot_read->tips[1].effector->world_position(), Vec3(0, 0.5f, 0), 1e-6f);
    EXPECT_EQ(robot_read->joints.size(), 2u);
}

}  // namespace
