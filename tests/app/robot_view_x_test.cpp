// Robots as a user first sees them in the real program: framed left of the panel, the goal seen
// where it is dropped, a panel that stays put, the goal's numbers in the file's frame as typed,
// and a joint jogged from its bar.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/panel/panel_width.h"
#include "tests/app/demo_command.h"
#include "tests/app/robot_view.h"
#include "tests/support/demo_session.h"

namespace {

using Rgb = DemoSession::Rgb;
using Image = DemoSession::Image;

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr unsigned LEFT = 1;
const Rgb CYAN{0, 255, 255};
const Rgb PANEL_BACKGROUND{14, 14, 14};
const Rgb ORANGE_BAR{255, 140, 0};
const Rgb SLIDER_GRAB{61, 133, 224};
const Rgb CHECK_MARK{66, 150, 250};
// The panel's left edge at 1024 x 768: its fixed width from the right margin.
const int PANEL_LEFT = static_cast<int>(WIDTH - kPanelMargin - kPanelWidth);

// A robot file of the tests' own, copied into a folder of the test's own where the demo runs,
// so that the panel names it by its short name and lays out the same wherever the sources are.
class RobotViewXTest : public testing::Test {
  protected:
    void SetUp() override {
        char folder_template[] = "/tmp/ik_robot_view_XXXXXX";
        folder_ = mkdtemp(folder_template);
        for (const char* robot : {"ur5.urdf", "iiwa14.urdf"}) {
            std::filesystem::copy_file(std::string(IK_TEST_ROBOTS_DIR) + "/" + robot,
                                       folder_ + "/" + robot);
        }
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The demo showing the robot of that file with its panel, its output kept.
    DemoSession start(const char* robot) {
        return DemoSession(
            demo_command(),
            DemoSession::Launch{{"--arm", robot, "--overlay"}, folder_, folder_ + "/output"});
    }

    std::string folder_;
};

void tap(DemoSession& demo, const char* key) {
    demo.press_key(key);
    demo.release_key(key);
}

// Where the goal's disc is: the window point with the most of its orange about it (the goal
// marker's thin orange lines have less), or (-1, -1) when there is none.
ScreenPoint goal_disc(const Image& picture) {
    ScreenPoint best{-1, -1};
    int most = 39;
    for (int y = 0; y < picture.height; y += 2) {
        for (int x = 0; x < PANEL_LEFT; x += 2) {
            if (const int count = picture.count_near(x, y, 5, kGoalOrange, 40); count > most) {
                most = count;
                best = ScreenPoint{x, y};
            }
        }
    }
    return best;
}

bool disc_shown(const Image& picture) {
    return goal_disc(picture).x >= 0;
}

// The panel's left edge: its border, left of the leftmost column where a row of its upper part
// has a run of its background.
int panel_left_edge(const Image& picture) {
    int left = picture.width;
    for (int y = 40; y < 200; y += 4) {
        int run = 0;
        for (int x = 0; x < left + 10 && x < picture.width; ++x) {
            run = picture.count_near(x, y, 0, PANEL_BACKGROUND, 3) == 1 ? run + 1 : 0;
            if (run == 10) {
                left = std::min(left, x - 10);
            }
        }
    }
    return left;
}

// Whether any pixel within 6 pixels of the point differs between the pictures.
bool differs_near(const Image& a, const Image& b, ScreenPoint point) {
    for (int y = point.y - 6; y <= point.y + 6; ++y) {
        for (int x = point.x - 6; x <= point.x + 6; ++x) {
            const Rgb p = a.at(x, y);
            const Rgb q = b.at(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) {
                return true;
            }
        }
    }
    return false;
}

// The pointer rests on a control of the panel until it shows the pointer over it.
Image hover(DemoSession& demo, ScreenPoint at) {
    const Image away = demo.screenshot();
    demo.move_pointer(at.x, at.y);
    return demo.screenshot_showing([&](const Image& p) { return differs_near(p, away, at); });
}

// A click on a control of the panel that the panel sees, however slow its frames: the button
// is held, with the modifier key if one is named, until the control shows it pressed.
void click_control(DemoSession& demo, ScreenPoint at, const char* modifier = nullptr) {
    const Image hovered = hover(demo, at);
    if (modifier != nullptr) {
        demo.press_key(modifier);
    }
    demo.press_button(LEFT);
    demo.screenshot_showing([&](const Image& p) { return differs_near(p, hovered, at); });
    demo.release_button(LEFT);
    if (modifier != nullptr) {
        demo.release_key(modifier);
    }
}

// The numbers of the last line the demo printed that has count of them.
std::vector<double> last_numbers(const std::string& output, std::size_t count) {
    std::istringstream lines(output);
    std::vector<double> found;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::vector<double> numbers;
        for (double number = 0; in >> number;) {
            numbers.push_back(number);
        }
        if (numbers.size() == count && in.eof()) {
            found = numbers;
        }
    }
    return found;
}

// P prints the goal line; the numbers of the first such line printed after `from` characters.
std::vector<double> printed_goal(DemoSession& demo, std::size_t count) {
    const std::size_t from = demo.output().size();
    tap(demo, "p");
    const auto printed = [&](const std::string& output) {
        return output.size() > from && !last_numbers(output.substr(from), count).empty();
    };
    const std::string output = demo.output_showing(printed, 10);
    return output.size() > from ? last_numbers(output.substr(from), count) : std::vector<double>{};
}

// The last status the demo printed.
std::string last_status(const std::string& output) {
    const std::size_t at = output.rfind("Solver: ");
    return at == std::string::npos ? "" : output.substr(at + 8, output.find('\n', at) - at - 8);
}

// The seven-joint arm stands 1.3 m tall at its start, its tool at the top of its reach: the
// whole of it, bones and tool, shows left of the panel and below the window's top.
TEST_F(RobotViewXTest, IiwaStartPictureHoldsTheWholeRobotLeftOfThePanel) {
    DemoSession demo = start("iiwa14.urdf");
    const Image picture = demo.screenshot_showing(disc_shown);
    const ScreenPoint tool = goal_disc(picture);
    ASSERT_GE(tool.x, 0) << "the tool and its goal";
    int top = HEIGHT, bottom = 0, right = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (picture.count_near(x, y, 0, CYAN, 30) == 1) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                right = std::max(right, x);
            }
        }
    }
    EXPECT_LT(right, PANEL_LEFT - 20) << "the bones left of the panel";
    EXPECT_GT(top, 20) << "the bones below the window's top";
    EXPECT_GT(tool.y, 20) << "the tool below the window's top";
    EXPECT_LT(tool.x, PANEL_LEFT - 20) << "the tool left of the panel";
    EXPECT_GT(bottom - top, HEIGHT / 4) << "a robot as tall as a quarter of the window at least";
    EXPECT_EQ(panel_left_edge(picture), PANEL_LEFT);
}

// Drags the goal from the tool 60 pixels left and 40 up, holding the button until the goal
// shows under the cursor, and moves the pointer off the scene; returns where it was dropped.
ScreenPoint drag_goal_off_the_tool(DemoSession& demo, ScreenPoint tool) {
    const ScreenPoint drop{tool.x - 60, tool.y - 40};
    demo.move_pointer(tool.x, tool.y);
    demo.press_button(LEFT);
    demo.move_pointer(drop.x, drop.y, 4);
    const auto goal_at_drop = [&](const Image& p) {
        return p.count_near(drop.x, drop.y, 4, kGoalOrange, 40) >= 30;
    };
    EXPECT_TRUE(goal_at_drop(demo.screenshot_showing(goal_at_drop))) << "under the cursor";
    demo.release_button(LEFT);
    demo.move_pointer(200, 700);
    return drop;
}

// Dragged toward the base on the plane at the tool's height, the six-joint arm's goal is seen
// where it was dropped, over the tool that reaches it.
TEST_F(RobotViewXTest, Ur5GoalIsSeenWhereItWasDroppedAndReached) {
    DemoSession demo = start("ur5.urdf");
    const ScreenPoint tool = goal_disc(demo.screenshot_showing(disc_shown));
    ASSERT_GE(tool.x, 0);
    const ScreenPoint drop = drag_goal_off_the_tool(demo, tool);
    // The goal's disc where it was dropped, in the tool's ring.
    const auto reached_at_drop = [&](const Image& p) {
        return p.count_near(drop.x, drop.y, 6, kGoalOrange, 40) >= 30 &&
               p.count_near(drop.x, drop.y, 12, kToolYellow, 40) >= 20;
    };
    EXPECT_TRUE(reached_at_drop(demo.screenshot_showing(reached_at_drop, 20)));
    const auto reached = [](const std::string& output) { return last_status(output) == "reached"; };
    EXPECT_TRUE(reached(demo.output_showing(reached, 20))) << demo.output();
}

// The panel keeps its place and width when its status grows long: a goal dragged far out of
// reach names its tip and how far outside it lies.
TEST_F(RobotViewXTest, PanelKeepsItsPlaceWhateverItSays) {
    DemoSession demo = start("ur5.urdf");
    const Image start_picture = demo.screenshot_showing(disc_shown);
    EXPECT_EQ(panel_left_edge(start_picture), PANEL_LEFT);
    EXPECT_LE(WIDTH - PANEL_LEFT, WIDTH / 3) << "a third of the window at most";
    const ScreenPoint tool = goal_disc(start_picture);
    demo.move_pointer(tool.x, tool.y);
    demo.press_button(LEFT);
    demo.move_pointer(40, HEIGHT - 40, 8);
    demo.release_button(LEFT);
    const auto out_of_reach = [](const std::string& output) {
        return output.find("Solver: cannot reach: ee_link") != std::string::npos;
    };
    ASSERT_TRUE(out_of_reach(demo.output_showing(out_of_reach, 20))) << demo.output();
    const auto edge_kept = [](const Image& p) { return panel_left_edge(p) == PANEL_LEFT; };
    EXPECT_EQ(panel_left_edge(demo.screenshot_showing(edge_kept)), PANEL_LEFT);
}

// With the Method section closed, the goal's section of the six-joint arm lies in the window:
// its switch and, for a pose goal, its roll, pitch and yaw sliders.
constexpr ScreenPoint METHOD_HEADER{750, 317};
constexpr ScreenPoint POSITION_ONLY{713, 591};
constexpr ScreenPoint ROLL{800, 614};
constexpr ScreenPoint PITCH{800, 637};

// The pixels of a slider's grab in the slider's row, from the panel's left edge to its labels.
int grab_pixels(const Image& picture, ScreenPoint slider) {
    int count = 0;
    for (int x = PANEL_LEFT + 5; x < slider.x + 110; x += 4) {
        count += picture.count_near(x, slider.y, 4, SLIDER_GRAB, 30);
    }
    return count;
}

// Ctrl + click on a slider opens its text field, which shows no grab: the digits typed then
// replace its value, and Return closes it.
void type_into_slider(DemoSession& demo, ScreenPoint slider, const std::vector<const char*>& keys) {
    click_control(demo, slider, "Control_L");
    const auto open = [slider](const Image& p) { return grab_pixels(p, slider) == 0; };
    ASSERT_TRUE(open(demo.screenshot_showing(open))) << "the slider's text field";
    for (const char* key : keys) {
        tap(demo, key);
    }
    tap(demo, "Return");
    const auto closed = [slider](const Image& p) { return grab_pixels(p, slider) > 0; };
    EXPECT_TRUE(closed(demo.screenshot_showing(closed))) << "the slider again";
}

// At the zero pose the tool's orientation in the file's frame is (pi, 0, pi/2). A pitch of 90
// degrees typed, then a roll of 45, keep the other two angles as they were shown, and the goal
// line ik_solve would read says so, where the angles derived from the goal alone would be
// another triple for the same turn, and the roll typed then turn the goal elsewhere.
TEST_F(RobotViewXTest, TypingRollAtPitchNinetyKeepsPitchAndYaw) {
    DemoSession demo = start("ur5.urdf");
    demo.screenshot_showing(disc_shown);
    // Paused, the arm stays at its zero pose, from which the pitch of 90 degrees is a turn it
    // cannot begin (builds that round otherwise report it stuck), and the status keeps to one
    // line: the rows below it stay where they are looked for.
    tap(demo, "space");
    const std::vector<double> start = printed_goal(demo, 3);
    ASSERT_EQ(start.size(), 3u) << demo.output();
    EXPECT_NEAR(start[0], 0.81725, 1e-5);
    EXPECT_NEAR(start[1], 0.19145, 1e-5);
    EXPECT_NEAR(start[2], -0.005491, 1e-5);

    click_control(demo, METHOD_HEADER);
    const auto switch_shown = [](const Image& p) {
        return p.count_near(POSITION_ONLY.x, POSITION_ONLY.y, 6, CHECK_MARK, 30) > 5;
    };
    ASSERT_TRUE(switch_shown(demo.screenshot_showing(switch_shown))) << "position only, ticked";
    click_control(demo, POSITION_ONLY);
    const auto sliders_shown = [](const Image& p) {
        return p.count_near(ROLL.x + 40, ROLL.y, 60, SLIDER_GRAB, 30) > 0;
    };
    ASSERT_TRUE(sliders_shown(demo.screenshot_showing(sliders_shown))) << "the pose goal's angles";
    const std::vector<double> pose = printed_goal(demo, 6);
    ASSERT_EQ(pose.size(), 6u) << demo.output();
    EXPECT_NEAR(std::fabs(pose[3]), M_PI, 1e-4);
    EXPECT_NEAR(pose[4], 0, 1e-4);
    EXPECT_NEAR(pose[5], M_PI / 2, 1e-4);

    type_into_slider(demo, PITCH, {"9", "0"});
    type_into_slider(demo, ROLL, {"4", "5"});
    demo.move_pointer(200, 700);
    const std::vector<double> typed = printed_goal(demo, 6);
    ASSERT_EQ(typed.size(), 6u) << demo.output();
    EXPECT_NEAR(typed[3], M_PI / 4, 1e-4) << "the roll typed";
    EXPECT_NEAR(typed[4], M_PI / 2, 1e-4) << "the pitch typed before";
    EXPECT_NEAR(typed[5], M_PI / 2, 1e-4) << "the yaw as it was shown";
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(typed[i], start[i], 1e-5) << "the position stays";
    }
}

// With the Method section closed, the elbow's bar is the third of the joints': pressed and
// dragged past its left end, the elbow goes to its lower limit, the bar turns orange, and the
// goal follows the tool there (the status stays "reached").
TEST_F(RobotViewXTest, ElbowJoggedFromItsBarToItsLowerLimitTurnsTheBarOrange) {
    DemoSession demo = start("ur5.urdf");
    demo.screenshot_showing(disc_shown);
    const std::vector<double> start = printed_goal(demo, 3);
    ASSERT_EQ(start.size(), 3u) << demo.output();
    click_control(demo, METHOD_HEADER);
    const ScreenPoint elbow_bar{950, 432};
    const auto bar_blue = [&](const Image& p) {
        return p.count_near(elbow_bar.x - 5, elbow_bar.y, 4, Rgb{66, 150, 250}, 30) > 20;
    };
    ASSERT_TRUE(bar_blue(demo.screenshot_showing(bar_blue))) << "the elbow's bar, half full";
    // The button is held until the panel shows the bar taken, and over the bar's end until it
    // shows the limit: slow frames would otherwise see the press where the pointer has gone.
    const Image hovered = hover(demo, elbow_bar);
    demo.press_button(LEFT);
    demo.screenshot_showing([&](const Image& p) { return differs_near(p, hovered, elbow_bar); });
    demo.move_pointer(elbow_bar.x - 60, elbow_bar.y, 4);
    const auto bar_orange = [&](const Image& p) {
        return p.count_near(elbow_bar.x + 20, elbow_bar.y, 5, ORANGE_BAR, 40) > 30;
    };
    EXPECT_TRUE(bar_orange(demo.screenshot_showing(bar_orange))) << "the bar at the lower limit";
    demo.release_button(LEFT);
    demo.move_pointer(200, 700);
    const std::vector<double> jogged = printed_goal(demo, 3);
    ASSERT_EQ(jogged.size(), 3u) << demo.output();
    // Folded back by half a turn at the elbow, the tool comes back over the shoulder.
    EXPECT_LT(jogged[0], 0.2) << "the goal followed the tool";
    EXPECT_EQ(demo.output().find("Solver: cannot reach"), std::string::npos) << demo.output();
}

}  // namespace

namespace {

// The demo arm's panel, its Robot section opened last in it, loads the six-joint arm by name: the
// robot is solved with sdls, as with --arm, not with the demo arm's pseudoinverse.
TEST_F(RobotViewXTest, ARobotLoadedFromThePanelIsSolvedWithSdls) {
    DemoSession demo(demo_command(),
                     DemoSession::Launch{{"--overlay"}, folder_, folder_ + "/output"});
    const ScreenPoint robot_header{750, 404};
    demo.screenshot_showing([&](const Image& p) {
        return p.count_near(714, 197, 4, CHECK_MARK, 30) > 5;  // 1 pseudoinverse, chosen
    });
    click_control(demo, robot_header);
    const ScreenPoint field{790, 457};
    const auto field_shown = [&](const Image& p) {
        return p.count_near(field.x, field.y, 0, Rgb{28, 46, 72}, 6) == 1;
    };
    ASSERT_TRUE(field_shown(demo.screenshot_showing(field_shown))) << "the file field";
    click_control(demo, field);
    for (const char* key : {"u", "r", "5", "period", "u", "r", "d", "f", "Return"}) {
        tap(demo, key);
    }
    // The robot's panel: its method buttons wrap under the scroll bar, sdls fourth.
    const ScreenPoint pseudoinverse{714, 340};
    const ScreenPoint sdls{714, 386};
    const auto sdls_chosen = [&](const Image& p) {
        return p.count_near(sdls.x, sdls.y, 4, CHECK_MARK, 30) > 5 &&
               p.count_near(pseudoinverse.x, pseudoinverse.y, 4, CHECK_MARK, 30) == 0;
    };
    EXPECT_TRUE(sdls_chosen(demo.screenshot_showing(sdls_chosen))) << demo.output();
}

}  // namespace

// The Solve button's colour, which no header or field of the panel has.
const Rgb SOLVE_BUTTON{34, 68, 108};

// The middle of the Solve button's left part, at the foot of the goal's section: its row lies
// lower when the goal's line above it wraps. (-1, -1) while there is none.
ScreenPoint solve_button(const Image& picture) {
    for (int y = POSITION_ONLY.y + 10; y < HEIGHT; ++y) {
        if (picture.count_near(PANEL_LEFT + 42, y, 0, SOLVE_BUTTON, 8) == 1) {
            return ScreenPoint{PANEL_LEFT + 42, y + 8};
        }
    }
    return ScreenPoint{-1, -1};
}

// Paused, the six-joint arm leaves its goal where it was dropped; Solve brings the tool there at
// once, and the panel and the output say it was reached.
TEST_F(RobotViewXTest, SolveBringsThePausedArmToItsGoal) {
    DemoSession demo = start("ur5.urdf");
    const ScreenPoint tool = goal_disc(demo.screenshot_showing(disc_shown));
    ASSERT_GE(tool.x, 0);
    click_control(demo, METHOD_HEADER);
    tap(demo, "space");
    const auto paused = [](const std::string& output) { return last_status(output) == "paused"; };
    ASSERT_TRUE(paused(demo.output_showing(paused, 20))) << demo.output();
    const ScreenPoint drop = drag_goal_off_the_tool(demo, tool);
    const auto tool_at_drop = [&](const Image& p) {
        return p.count_near(drop.x, drop.y, 12, kToolYellow, 40) >= 20;
    };
    const auto button_shown = [](const Image& p) { return solve_button(p).x >= 0; };
    const Image before = demo.screenshot_showing(button_shown);
    EXPECT_FALSE(tool_at_drop(before)) << "paused, the tool stays where it was";

    click_control(demo, solve_button(before));
    demo.move_pointer(200, 700);
    const auto solved = [](const std::string& output) {
        return output.find("Solve: reached") != std::string::npos;
    };
    EXPECT_TRUE(solved(demo.output_showing(solved, 20))) << demo.output();
    EXPECT_TRUE(tool_at_drop(demo.screenshot_showing(tool_at_drop, 20))) << "the tool on its goal";
    EXPECT_EQ(last_status(demo.output()), "paused") << "the per-frame solve stays paused";
}
