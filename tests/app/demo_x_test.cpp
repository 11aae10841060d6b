// The real demo program on the X server, driven only through the X server as a user drives it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <regex>
#include <string>

#include "tests/app/demo_command.h"
#include "tests/support/demo_session.h"
#include "tests/support/scene_colours.h"

using IkMath::Vec3;

namespace {

using Rgb = DemoSession::Rgb;

// The demo arm's effector settles on its goal (0, 0, 1) within a few frames of the start.
const Vec3 START_GOAL(0, 0, 1);

constexpr unsigned LEFT = 1;
constexpr unsigned RIGHT = 3;
constexpr unsigned WHEEL_AWAY = 4;
constexpr unsigned WHEEL_TOWARD = 5;

class DemoXTest : public testing::Test {
  protected:
    // A disc of a point marker (about 25 pixels across at the start distance) shows at p.
    static bool has_disc(const DemoSession::Image& image, const ScreenPoint& p, Rgb colour) {
        return image.count_near(p.x, p.y, 5, colour, 60) >= 30;
    }
    static bool has_no_disc(const DemoSession::Image& image, const ScreenPoint& p, Rgb colour) {
        return image.count_near(p.x, p.y, 3, colour, 60) == 0;
    }
    static void expect_disc(const DemoSession::Image& image, const ScreenPoint& p, Rgb colour,
                            const char* what) {
        EXPECT_TRUE(has_disc(image, p, colour)) << what << " at (" << p.x << ", " << p.y << ")";
    }
    static void expect_no_disc(const DemoSession::Image& image, const ScreenPoint& p, Rgb colour,
                               const char* what) {
        EXPECT_TRUE(has_no_disc(image, p, colour))
            << what << " still at (" << p.x << ", " << p.y << ")";
    }
    // The picture once the effector's disc has moved from `from` to `to` (or the last look).
    DemoSession::Image screenshot_with_effector_moved(const ScreenPoint& from,
                                                      const ScreenPoint& to) const {
        return demo.screenshot_showing([&](const DemoSession::Image& image) {
            return has_disc(image, to, YELLOW) && has_no_disc(image, from, YELLOW);
        });
    }
    // A line of the colour passes within two pixels of p.
    static void expect_line(const DemoSession::Image& image, const ScreenPoint& p, Rgb colour,
                            const char* what) {
        EXPECT_GE(image.count_line_near(p.x, p.y, 2, colour), 1)
            << what << " at (" << p.x << ", " << p.y << ")";
    }

    ScreenPoint at(const Vec3& world) const {
        return project_to_window(world, camera, width, height);
    }

    DemoSession demo{demo_command()};
    CameraState camera;
    int width = 1024;
    int height = 768;
};

TEST_F(DemoXTest, WindowIsTitledWithItsClientAreaOf1024By768At200100) {
    EXPECT_EQ(demo.title(), "Inverse Kinematics - Corvandi - 2014");
    const DemoSession::Geometry client = demo.client_geometry();
    EXPECT_EQ(client.x, 200);
    EXPECT_EQ(client.y, 100);
    EXPECT_EQ(client.width, 1024);
    EXPECT_EQ(client.height, 768);
}

TEST_F(DemoXTest, SceneShowsArmGizmosGridAndGoalInTheirColours) {
    const DemoSession::Image image = demo.screenshot();
    expect_disc(image, at(START_GOAL), YELLOW, "effector on its goal");
    expect_disc(image, at(Vec3(0, 1, 0)), RED, "first joint");
    EXPECT_GE(image.count_near(at(Vec3(0, 0, 0)).x, at(Vec3(0, 0, 0)).y, 8, WHITE, 60), 30)
        << "root body point";
    expect_line(image, at(Vec3(0, 0.5f, 0)), CYAN, "root bone");

    // The first hinge's circle of radius 0.1 about x, around its pivot.
    int green_points = 0;
    for (int i = 0; i < 12; ++i) {
        const float angle = static_cast<float>(i * M_PI / 6);
        const ScreenPoint p = at(Vec3(0, 1 + 0.1f * std::cos(angle), 0.1f * std::sin(angle)));
        green_points += image.count_line_near(p.x, p.y, 2, {0, 255, 0}) > 0 ? 1 : 0;
    }
    EXPECT_GE(green_points, 9) << "of 12 points on the first hinge's gizmo circle";

    // Two grid lines on the far side of the origin, away from the arm, where they are on
    // the screen.
    int grid_points = 0;
    int visible_points = 0;
    for (float t : {-2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f}) {
        for (const Vec3& world : {Vec3(-3, 0, t), Vec3(t, 0, -3)}) {
            const ScreenPoint p = at(world);
            if (p.x >= 2 && p.x < width - 2) {
                ++visible_points;
                grid_points += image.count_line_near(p.x, p.y, 2, GRID_GREY) > 0 ? 1 : 0;
            }
        }
    }
    EXPECT_GE(visible_points, 8);
    EXPECT_EQ(grid_points, visible_points) << "points on the grid lines x = -3 and z = -3";

    EXPECT_EQ(image.count_near(10, 10, 5, BLACK, 0), 81) << "sky in the top-left corner";
}

TEST_F(DemoXTest, LeftDragMovesTheGoalMarkerToTheCursorAndTheArmAfterIt) {
    // Off the arm's plane x = 0: the effector gets as near as it can, to (0, 0, 1.5).
    const Vec3 goal(0.5f, 0, 1.5f);
    const ScreenPoint cursor = at(goal);
    demo.move_pointer(cursor.x - 40, cursor.y + 30);
    demo.press_button(LEFT);
    demo.move_pointer(cursor.x, cursor.y);
    DemoSession::pause(1.0);
    demo.release_button(LEFT);

    const DemoSession::Image image =
        screenshot_with_effector_moved(at(START_GOAL), at(Vec3(0, 0, 1.5f)));
    expect_disc(image, cursor, ORANGE, "goal under the cursor");
    expect_line(image, at(Vec3(0.75f, 0, 1.5f)), ORANGE, "goal marker along x");
    expect_disc(image, at(Vec3(0, 0, 1.5f)), YELLOW, "effector as near the goal as it gets");
    expect_no_disc(image, at(START_GOAL), YELLOW, "effector");
}

TEST_F(DemoXTest, ShiftDragMovesTheGoalOnTheVerticalPlaneFacingTheCamera) {
    const ScreenPoint start = at(START_GOAL);
    const ScreenPoint cursor{start.x - 120, start.y - 100};
    demo.move_pointer(start.x, start.y);
    demo.press_key("Shift_L");
    demo.press_button(LEFT);
    demo.move_pointer(cursor.x, cursor.y);
    DemoSession::pause(1.0);
    demo.release_button(LEFT);
    demo.release_key("Shift_L");

    // The plane through the goal's ground point, facing the camera's horizontal direction.
    const float azimuth = static_cast<float>(camera.azimuth * M_PI / 180);
    const Vec3 facing(std::cos(azimuth), 0, std::sin(azimuth));
    const Vec3 goal = plane_point_at(cursor.x, cursor.y, camera, width, height, START_GOAL, facing);
    ASSERT_GT(goal(1), 0.3f) << "the drag lifts the goal off the ground";
    // Behind the arm's plane as the camera sees it, so the effector's disc is drawn over the
    // goal's where they overlap.
    ASSERT_LT(goal(0), -0.1f);
    const ScreenPoint reach = at(Vec3(0, goal(1), goal(2)));

    // The vertical goal marker rises from the goal's ground point toward the cursor.
    const DemoSession::Image image = screenshot_with_effector_moved(at(START_GOAL), reach);
    for (float fraction : {0.25f, 0.5f, 0.7f}) {
        expect_line(image, at(Vec3(goal(0), fraction * goal(1), goal(2))), ORANGE,
                    "vertical goal marker");
    }
    expect_disc(image, reach, YELLOW, "effector after the goal");
}

TEST_F(DemoXTest, RightDragTurnsTheViewOneDegreePerPixel) {
    demo.move_pointer(400, 650);
    demo.press_button(RIGHT);
    demo.move_pointer(430, 650);
    demo.release_button(RIGHT);

    const ScreenPoint before = at(START_GOAL);
    camera.azimuth = 50;
    const DemoSession::Image image = screenshot_with_effector_moved(before, at(START_GOAL));
    expect_disc(image, at(START_GOAL), YELLOW, "effector seen from azimuth 50");
    expect_no_disc(image, before, YELLOW, "effector seen from azimuth 20");
}

TEST_F(DemoXTest, WheelZoomsOneStepPerNotch) {
    demo.move_pointer(400, 650);
    demo.press_button(WHEEL_AWAY);
    demo.release_button(WHEEL_AWAY);
    const ScreenPoint from_four = at(START_GOAL);
    camera.radius = 4.0f * 0.9f;
    DemoSession::Image image = screenshot_with_effector_moved(from_four, at(START_GOAL));
    expect_disc(image, at(START_GOAL), YELLOW, "effector at distance 3.6");
    expect_no_disc(image, from_four, YELLOW, "effector at distance 4");

    for (int notch = 0; notch < 2; ++notch) {
        demo.press_button(WHEEL_TOWARD);
        demo.release_button(WHEEL_TOWARD);
    }
    camera.radius = 4.0f * 0.9f * 1.1111112f * 1.1111112f;
    image = screenshot_with_effector_moved(from_four, at(START_GOAL));
    expect_disc(image, at(START_GOAL), YELLOW, "effector at distance 4.44");
    expect_no_disc(image, from_four, YELLOW, "effector at distance 4");
}

// Long turns of the wheel stop at the nearest and farthest distances, where the scene is
// still drawn: the root's white marker fills the middle from near, the grid shows from afar.
TEST_F(DemoXTest, LongWheelTurnsLeaveTheSceneOnScreen) {
    demo.move_pointer(400, 650);
    for (int notch = 0; notch < 990; ++notch) {
        demo.press_button(WHEEL_AWAY);
        demo.release_button(WHEEL_AWAY);
    }
    const auto root_marker_fills_the_middle = [&](const DemoSession::Image& picture) {
        return picture.count_near(width / 2, height / 2, 8, WHITE, 60) >= 100;
    };
    DemoSession::Image image = demo.screenshot_showing(root_marker_fills_the_middle);
    EXPECT_TRUE(root_marker_fills_the_middle(image)) << "root marker from the nearest distance";

    for (int notch = 0; notch < 2000; ++notch) {
        demo.press_button(WHEEL_TOWARD);
        demo.release_button(WHEEL_TOWARD);
    }
    camera.radius = 90;
    const auto grid_border_points = [&](const DemoSession::Image& picture) {
        int points = 0;
        for (float t : {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f}) {
            for (const Vec3& world :
                 {Vec3(-5, 0, t), Vec3(t, 0, -5), Vec3(5, 0, t), Vec3(t, 0, 5)}) {
                const ScreenPoint p = at(world);
                points += picture.count_line_near(p.x, p.y, 1, GRID_GREY) > 0 ? 1 : 0;
            }
        }
        return points;
    };
    // Two thousand notches take a while to arrive where each passes through more hands (the
    // Windows build under wine).
    image = demo.screenshot_showing(
        [&](const DemoSession::Image& picture) { return grid_border_points(picture) >= 15; });
    EXPECT_GE(grid_border_points(image), 15)
        << "of 20 points on the grid's border from the farthest distance";
}

TEST_F(DemoXTest, AfterAResizeTo800By600ThePictureFillsTheNewWindow) {
    demo.resize(800, 600);
    width = 800;
    height = 600;
    const DemoSession::Geometry client = demo.client_geometry();
    ASSERT_EQ(client.width, 800);
    ASSERT_EQ(client.height, 600);

    // The demo redraws at the new size within a few frames: the effector shows where the new
    // size puts it.
    const DemoSession::Image image =
        demo.screenshot_showing([&](const DemoSession::Image& picture) {
            return has_disc(picture, at(START_GOAL), YELLOW);
        });
    expect_disc(image, at(START_GOAL), YELLOW, "effector");
    expect_disc(image, at(Vec3(0, 1, 0)), RED, "first joint");
    const ScreenPoint far_corner = at(Vec3(-5, 0, -5));
    EXPECT_GE(image.count_line_near(far_corner.x, far_corner.y, 3, GRID_GREY), 1)
        << "far corner of the grid";
}

TEST_F(DemoXTest, EscapeEndsTheProcessWithStatusZero) {
    demo.move_pointer(512, 384);
    demo.press_key("Escape");
    demo.release_key("Escape");
    EXPECT_EQ(demo.wait_for_exit(20), 0);
}

TEST_F(DemoXTest, CloseRequestEndsTheProcessWithStatusZero) {
    demo.request_close();
    EXPECT_EQ(demo.wait_for_exit(20), 0);
}

// Ctrl-C in the demo's terminal, or a request to terminate, ends it as its close box does.
TEST(DemoSignalXTest, InterruptAndTerminateEndTheLoopAndTheProcessWithStatusZero) {
    for (const int number : {SIGINT, SIGTERM}) {
        DemoSession demo(IK_DEMO);
        demo.send_signal(number);
        EXPECT_EQ(demo.wait_for_exit(20), 0) << strsignal(number);
    }
}

// With a debug context every OpenGL error ends the process abnormally.
TEST(DemoDebugContextXTest, HundredsOfFramesWithADragInProgressEndNormally) {
    DemoSession demo(debug_context_demo_command());
    const CameraState camera;
    const ScreenPoint centre = project_to_window(Vec3(0, 0, 1.5f), camera, 1024, 768);
    demo.move_pointer(centre.x, centre.y);
    demo.press_button(LEFT);
    // About five seconds of dragging in a circle, with and without Shift.
    for (int step = 0; step < 100; ++step) {
        const double angle = step * 2 * M_PI / 25;
        if (step == 50) {
            demo.press_key("Shift_L");
        }
        demo.move_pointer(centre.x + static_cast<int>(60 * std::cos(angle)),
                          centre.y + static_cast<int>(60 * std::sin(angle)));
        DemoSession::pause(0.04);
    }
    demo.release_key("Shift_L");
    demo.release_button(LEFT);
    demo.press_key("Escape");
    demo.release_key("Escape");
    EXPECT_EQ(demo.wait_for_exit(30), 0);
}

// A driver below OpenGL 4.0 runs, but offers no 4.0 core-profile context: the one line the
// program ends with names the version the driver gave (Mesa told to offer less than it can).
TEST(DemoStartXTest, DriverBelowOpenGL4IsNamedInTheLastLine) {
    struct Case {
        const char* override_version;
        const char* named;
    };
    for (const Case& c : {Case{"3.3", "3\\.3"}, Case{"2.1", "2\\.1"}}) {
        const std::string command =
            std::string("MESA_GL_VERSION_OVERRIDE=") + c.override_version + " " + IK_DEMO + " 2>&1";
        FILE* output = popen(command.c_str(), "r");
        ASSERT_NE(output, nullptr);
        std::string text;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, output) != nullptr) {
            text += buffer;
        }
        const int status = pclose(output);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.override_version;
        EXPECT_TRUE(std::regex_match(
            text, std::regex(std::string("Zeph: the OpenGL driver offers no OpenGL 4\\.0 "
                                         "core-profile context; it gives OpenGL ") +
                             c.named + "[^\n]*\n")))
            << text;
    }
}

}  // namespace
