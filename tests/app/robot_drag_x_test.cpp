// A robot's goal dragged anywhere in the picture, in the real program: it lands under the cursor
// or near the robot, never out of sight, whether the plane at the goal's height can be met or
// not; and the status of a figure with two tips names the tip whose goal is out of reach.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/demo_command.h"
#include "tests/app/robot_view.h"
#include "tests/support/dart_arm_files.h"
#include "tests/support/demo_session.h"
#include "tests/support/scene_colours.h"

using IkMath::Vec3;

namespace {

using Rgb = DemoSession::Rgb;

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr unsigned LEFT = 1;

// The row where the start camera, 20 degrees above the ground with a vertical field of view of
// 45 degrees, shows the horizon: the direction ahead at the eye's height, wherever the eye is.
int horizon_row() {
    const float degree = 3.14159265f / 180;
    return static_cast<int>((1 - std::tan(20 * degree) / std::tan(22.5f * degree)) / 2 * HEIGHT);
}

// An arm after the published layout of a seven-joint arm of 14 kg payload: hinges about z and
// y by turns up a 1.306 m column, the tool 0.045 m past the last.
std::string seven_joint_arm() {
    const struct {
        double up;
        const char* axis;
    } joints[] = {{0.1575, "0 0 1"}, {0.2025, "0 1 0"}, {0.2045, "0 0 1"}, {0.2155, "0 -1 0"},
                  {0.1845, "0 0 1"}, {0.2155, "0 1 0"}, {0.081, "0 0 1"}};
    std::string text = "<robot name=\"seven\">\n<link name=\"link_0\"/>\n";
    for (int i = 0; i < 7; ++i) {
        const std::string parent = "link_" + std::to_string(i);
        const std::string child = "link_" + std::to_string(i + 1);
        text += "<link name=\"" + child + "\"/>\n<joint name=\"a" + std::to_string(i + 1) +
                "\" type=\"revolute\"><parent link=\"" + parent + "\"/><child link=\"" + child +
                "\"/><origin xyz=\"0 0 " + std::to_string(joints[i].up) + "\"/><axis xyz=\"" +
                joints[i].axis + "\"/><limit lower=\"-2.0944\" upper=\"2.0944\" effort=\"1\" " +
                "velocity=\"1\"/></joint>\n";
    }
    text +=
        "<link name=\"tool\"/>\n<joint name=\"flange\" type=\"fixed\"><parent "
        "link=\"link_7\"/><child link=\"tool\"/><origin xyz=\"0 0 0.045\"/></joint>\n"
        "</robot>\n";
    return text;
}

// A file of the test's own, removed with it.
struct TestFile {
    explicit TestFile(const std::string& text)
        : path("/tmp/ik_robot_drag_" + std::to_string(getpid()) + "_" + std::to_string(++count) +
               ".urdf") {
        std::ofstream(path) << text;
    }
    ~TestFile() { std::filesystem::remove(path); }
    std::string path;
    static inline int count = 0;
};

// The goal's disc, drawn over everything, about a window point.
bool goal_at(const DemoSession::Image& picture, ScreenPoint point) {
    return picture.count_near(point.x, point.y, 5, kGoalOrange, 40) >= 40;
}

// Where the goal's disc is: the window point with the most of its orange about it (the goal
// marker's thin orange lines have less), or (-1, -1) when there is none.
ScreenPoint goal_disc(const DemoSession::Image& picture) {
    ScreenPoint best{-1, -1};
    int most = 39;
    for (int y = 0; y < picture.height; y += 2) {
        for (int x = 0; x < picture.width; x += 2) {
            if (const int count = picture.count_near(x, y, 5, kGoalOrange, 40); count > most) {
                most = count;
                best = ScreenPoint{x, y};
            }
        }
    }
    return best;
}

// The status the demo prints once the panel shows and the solver has judged the goal: the line
// after "Solver: " that is "reached" or starts "cannot reach", or empty.
std::string judged_status(const DemoSession& demo, std::size_t from) {
    const auto judged = [from](const std::string& output) {
        for (const char* word : {"Solver: reached\n", "Solver: cannot reach"}) {
            if (output.find(word, from) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    const std::string output = demo.output_showing(judged, 20);
    for (const char* word : {"Solver: reached\n", "Solver: cannot reach"}) {
        const std::size_t at = output.find(word, from);
        if (at != std::string::npos) {
            const std::size_t start = at + 8;
            return output.substr(start, output.find('\n', start) - start);
        }
    }
    return "";
}

// How far outside what the arm reaches the status puts the goal: 0 when reached or reachable,
// -1 when the status says neither.
float metres_outside(const std::string& status) {
    if (status == "reached" ||
        status.find("stuck, though it can reach its goal") != std::string::npos) {
        return 0;
    }
    char tip[64];
    float away = 0;
    float outside = -1;
    if (std::sscanf(status.c_str(), "cannot reach: %63s %f m away, %f m outside", tip, &away,
                    &outside) == 3 ||
        std::sscanf(status.c_str(), "cannot reach: %63s %f m outside", tip, &outside) == 2) {
        return status.find(" m outside what it reaches") != std::string::npos ? outside : -1;
    }
    return -1;
}

// A drag from the tool at the start, below the horizon by so many pixels from the tool, or to
// a row above the horizon.
struct Drag {
    const char* what;
    bool above_horizon;
    int dx;
    int dy;
};

// A robot's goals may go 1.5 times its reach from its base (the demo's bound).
constexpr float kMostOutsideReaches = 0.5f;

// Each drag from the tool at the start holds the goal on screen while the button is held (below
// the horizon under the cursor; above it the cursor's ray meets no plane near the robot, and the
// goal is held within its bound, toward the base) and leaves it where the robot reaches it, or
// less than 0.3 m beyond below the horizon and within the bound above it.
void expect_goal_kept(const std::string& file, const Drag& drag, float reach) {
    SCOPED_TRACE(drag.what);
    const std::string output_file = "/tmp/ik_robot_drag_output_" + std::to_string(getpid()) + "_" +
                                    std::to_string(drag.above_horizon);
    DemoSession demo(demo_command(),
                     DemoSession::Launch{{"--arm", demo_path(file)}, "", output_file});
    const auto disc_shown = [](const DemoSession::Image& p) { return goal_disc(p).x >= 0; };
    const ScreenPoint tool = goal_disc(demo.screenshot_showing(disc_shown));
    ASSERT_GE(tool.x, 0) << "the goal's disc on the tool at the start";
    const ScreenPoint to = drag.above_horizon ? ScreenPoint{tool.x + drag.dx, horizon_row() - 20}
                                              : ScreenPoint{tool.x + drag.dx, tool.y + drag.dy};
    demo.move_pointer(tool.x, tool.y);
    demo.press_button(LEFT);
    demo.move_pointer(to.x, to.y, 4);
    const auto kept = [&](const DemoSession::Image& p) {
        if (!drag.above_horizon) {
            return goal_at(p, to);
        }
        const ScreenPoint disc = goal_disc(p);
        return disc.x >= 0 && disc.y < tool.y;
    };
    EXPECT_TRUE(kept(demo.screenshot_showing(kept, 10)));
    demo.release_button(LEFT);
    const std::size_t from = demo.output().size();
    demo.press_key("h");
    demo.release_key("h");
    const std::string status = judged_status(demo, from);
    const float outside = metres_outside(status);
    EXPECT_GE(outside, 0) << status;
    EXPECT_LT(outside, drag.above_horizon ? kMostOutsideReaches * reach + 0.01f : 0.3f) << status;
    std::filesystem::remove(output_file);
}

const Drag DRAGS[] = {{"below the horizon", false, -120, 90}, {"above the horizon", true, -40, 0}};

// dart-doc's WAM stands at full stretch, its tool high above its base.
TEST(RobotDragXTest, WamGoalStaysUnderTheCursorAboveAndBelowTheHorizon) {
    for (const Drag& drag : DRAGS) {
        expect_goal_kept(dart_arm_path(WAM_FILE), drag, 1.33f);
    }
}

// The seven-joint arm stands straight up at its start, its tool at the top of its reach.
TEST(RobotDragXTest, SevenJointArmGoalStaysUnderTheCursorAboveAndBelowTheHorizon) {
    const TestFile arm(seven_joint_arm());
    for (const Drag& drag : DRAGS) {
        expect_goal_kept(arm.path, drag, 1.306f);
    }
}

// Two hands on hinges about the file's z, half a metre up: each reaches its circle of radius
// 0.5 about the hinge. The right hand's goal dragged 0.4 m further out is out of reach, the left
// hand's stays on it: the status names the right hand.
TEST(RobotDragXTest, TheStatusNamesTheTipWhoseGoalIsOutOfReach) {
    const TestFile figure(R"(<robot name="two_hands">
  <link name="base"/><link name="l_arm"/><link name="l_hand"/><link name="r_arm"/>
  <link name="r_hand"/>
  <joint name="l_turn" type="continuous"><parent link="base"/><child link="l_arm"/>
    <origin xyz="0 0 0.5"/><axis xyz="0 0 1"/></joint>
  <joint name="l_reach" type="fixed"><parent link="l_arm"/><child link="l_hand"/>
    <origin xyz="0 0.5 0"/></joint>
  <joint name="r_turn" type="continuous"><parent link="base"/><child link="r_arm"/>
    <origin xyz="0 0 0.5"/><axis xyz="0 0 1"/></joint>
  <joint name="r_reach" type="fixed"><parent link="r_arm"/><child link="r_hand"/>
    <origin xyz="0 -0.5 0"/></joint>
</robot>
)");
    const std::string output_file = "/tmp/ik_robot_drag_hands_" + std::to_string(getpid());
    DemoSession demo(demo_command(), DemoSession::Launch{{"--arm", demo_path(figure.path), "--tip",
                                                          "l_hand", "--tip", "r_hand"},
                                                         "",
                                                         output_file});
    // The scene is the file turned Y-up (x, z, -y) and scaled from the reach of 1 m to 1.5.
    const auto scene = [](float x, float y, float z) {
        return Vec3(1.5f * x, 1.5f * z, -1.5f * y);
    };
    const CameraState camera = robot_start_camera(
        {Vec3(0, 0, 0), scene(0, 0, 0.5f), scene(0, 0.5f, 0.5f), scene(0, -0.5f, 0.5f)});
    const ScreenPoint hand = project_to_window(scene(0, -0.5f, 0.5f), camera, WIDTH, HEIGHT);
    const ScreenPoint out = project_to_window(scene(0, -0.9f, 0.5f), camera, WIDTH, HEIGHT);
    const auto hand_shown = [&](const DemoSession::Image& p) { return tool_or_goal_at(p, hand); };
    ASSERT_TRUE(hand_shown(demo.screenshot_showing(hand_shown)));
    demo.move_pointer(hand.x, hand.y);
    demo.press_button(LEFT);
    demo.move_pointer(out.x, out.y, 4);
    const auto goal_out = [&](const DemoSession::Image& p) { return goal_at(p, out); };
    ASSERT_TRUE(goal_out(demo.screenshot_showing(goal_out)));
    demo.release_button(LEFT);
    const std::size_t from = demo.output().size();
    demo.press_key("h");
    demo.release_key("h");
    const std::string status = judged_status(demo, from);
    char tip[64] = "";
    float outside = -1;
    ASSERT_EQ(std::sscanf(status.c_str(), "cannot reach: %63s %f m outside what it reaches", tip,
                          &outside),
              2)
        << status;
    EXPECT_STREQ(tip, "r_hand");
    EXPECT_NE(status.find(" m outside what it reaches"), std::string::npos) << status;
    EXPECT_NEAR(outside, 0.4f, 0.02f) << status;
    std::filesystem::remove(output_file);
}

}  // namespace
