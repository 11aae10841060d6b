// Robot arms from dart-doc's URDF files in the real program: where the file's numbers put the
// joints, the drag of the tool, the start keys, the race and a file that cannot be loaded.

#include <gtest/gtest.h>
#include <unistd.h>

#include <Eigen/Geometry>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/app/demo_command.h"
#include "tests/app/robot_view.h"
#include "tests/support/dart_arm_files.h"
#include "tests/support/demo_session.h"
#include "tests/support/scene_colours.h"

using IkMath::Vec3;

namespace {

using Rgb = DemoSession::Rgb;

// The panel's colour for a load that failed, and its text fields' background.
const Rgb ERROR_TEXT{255, 89, 77};
const Rgb FIELD{28, 46, 72};
constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr unsigned LEFT = 1;
constexpr unsigned RIGHT = 3;

// How each file stands: URDF is Z-up, but the KR5's file is written for a Y-up world (its base
// hangs half a metre below the world's origin on a quarter turn about x), and the scene's
// origin is the base link's.
struct Placement {
    bool z_up;
    Eigen::Vector3d base;
};
const Placement PLACEMENTS[] = {{false, {0, -0.5, 0}}, {true, {0, 0, 0}}};

std::string arm_file(const Arm& arm) {
    return dart_arm_path(arm.file);
}

// The joints' pivots at the zero pose in the scene: the file's frames, turned so that its up
// is the scene's y, from the base link's origin, scaled to the scene's reach. The first point
// is the base, the last the tip.
std::vector<Vec3> scene_pivots(const Arm& arm, const Placement& placement) {
    std::vector<Eigen::Vector3d> points{placement.base};
    Eigen::Affine3d frame = Eigen::Affine3d::Identity();
    for (const FileJoint& joint : arm.joints) {
        frame.translate(Eigen::Vector3d(joint.xyz[0], joint.xyz[1], joint.xyz[2]));
        frame.rotate(Eigen::AngleAxisd(joint.rpy[2], Eigen::Vector3d::UnitZ()));
        frame.rotate(Eigen::AngleAxisd(joint.rpy[1], Eigen::Vector3d::UnitY()));
        frame.rotate(Eigen::AngleAxisd(joint.rpy[0], Eigen::Vector3d::UnitX()));
        points.push_back(frame.translation());
    }
    double reach = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        reach += (points[i] - points[i - 1]).norm();
    }
    std::vector<Vec3> scene;
    for (const Eigen::Vector3d& point : points) {
        const Eigen::Vector3d p = point - placement.base;
        const Eigen::Vector3d up = placement.z_up ? Eigen::Vector3d(p.x(), p.z(), -p.y()) : p;
        const Eigen::Vector3d s = kSceneReach / reach * up;
        scene.emplace_back(static_cast<float>(s.x()), static_cast<float>(s.y()),
                           static_cast<float>(s.z()));
    }
    return scene;
}

// Where the start view of the arm whose pivots those are shows a scene point.
ScreenPoint on_screen(const Vec3& scene, const std::vector<Vec3>& pivots) {
    return project_to_window(scene, robot_start_camera(pivots), WIDTH, HEIGHT);
}

// A red joint marker, a disc sized for the arm's joints (at least about 7 pixels across), lies
// about the window point; the bones that meet there cross it in cyan.
bool marker_at(const DemoSession::Image& picture, ScreenPoint point) {
    return picture.count_near(point.x, point.y, 4, RED, 60) >= 10;
}

// What of the arm does not show: every pivot has its marker, the tip its tool and goal, drawn
// over the markers of the pivots nearest it, and every bone long enough to show between its
// markers shows in cyan at its middle. Empty when all of it shows.
std::string missing_part(const DemoSession::Image& picture, const std::vector<Vec3>& pivots) {
    const ScreenPoint tip = on_screen(pivots.back(), pivots);
    for (std::size_t i = 1; i < pivots.size(); ++i) {
        const ScreenPoint a = on_screen(pivots[i - 1], pivots);
        const ScreenPoint b = on_screen(pivots[i], pivots);
        const bool under_tool = std::hypot(b.x - tip.x, b.y - tip.y) < 10;
        if (!(under_tool ? tool_or_goal_at(picture, b) : marker_at(picture, b))) {
            return "the marker of pivot " + std::to_string(i) + " at " + std::to_string(b.x) +
                   ", " + std::to_string(b.y);
        }
        const ScreenPoint middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
        if (std::hypot(a.x - b.x, a.y - b.y) > 60 &&
            picture.count_line_near(middle.x, middle.y, 3, CYAN) < 3) {
            return "the bone to pivot " + std::to_string(i) + " at " + std::to_string(middle.x) +
                   ", " + std::to_string(middle.y);
        }
    }
    return "";
}

bool shows_arm(const DemoSession::Image& picture, const std::vector<Vec3>& pivots) {
    return missing_part(picture, pivots).empty();
}

// Looks at what the demo has printed until it holds text or seconds have passed.
bool output_shows(const DemoSession& demo, const std::string& text, double seconds) {
    const auto holds = [&](const std::string& output) {
        return output.find(text) != std::string::npos;
    };
    return holds(demo.output_showing(holds, seconds));
}

// The demo's output goes to output_file when one is named.
DemoSession start_arm(const Arm& arm, std::vector<std::string> more = {},
                      const std::string& output_file = "") {
    std::vector<std::string> arguments{"--arm", demo_path(arm_file(arm))};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return DemoSession(demo_command(), DemoSession::Launch{arguments, "", output_file});
}

// Pixels that differ between two pictures within the box from (x0, y0) to (x1, y1).
int differing_in_box(const DemoSession::Image& a, const DemoSession::Image& b, int x0, int y0,
                     int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgb p = a.at(x, y);
            const Rgb q = b.at(x, y);
            count += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
        }
    }
    return count;
}

TEST(RobotArmXTest, JointsShowWhereTheFilesNumbersPutThem) {
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(kArms[i].file);
        const std::vector<Vec3> pivots = scene_pivots(kArms[i], PLACEMENTS[i]);
        DemoSession demo = start_arm(kArms[i]);
        const auto shown = [&](const DemoSession::Image& p) { return shows_arm(p, pivots); };
        EXPECT_EQ(missing_part(demo.screenshot_showing(shown), pivots), "");
    }
}

// The tool follows the goal dragged across the plane at its height (the KR5, whose tool can
// move there) or, with Shift, on the vertical plane facing the camera (the WAM, which stands at
// full stretch: sideways and a little down, where it can reach).
TEST(RobotArmXTest, LeftDragBringsTheToolUnderTheCursor) {
    const auto output_file = [](std::size_t i) {
        return "/tmp/ik_demo_arm_drag_" + std::to_string(getpid()) + "_" + std::to_string(i);
    };
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(kArms[i].file);
        const bool vertical = i == 1;
        const std::vector<Vec3> pivots = scene_pivots(kArms[i], PLACEMENTS[i]);
        DemoSession demo = start_arm(kArms[i], {}, output_file(i));
        const Vec3& tip = pivots.back();
        const ScreenPoint tool = on_screen(tip, pivots);
        const auto tool_at = [tool](const DemoSession::Image& p) {
            return tool_or_goal_at(p, tool);
        };
        ASSERT_TRUE(tool_at(demo.screenshot_showing(tool_at)));
        const ScreenPoint target =
            vertical ? ScreenPoint{tool.x - 45, tool.y + 20}
                     : on_screen(Vec3(tip(0) - 0.06f, tip(1), tip(2) + 0.05f), pivots);
        // Over the window first, so that the window has the keyboard when Shift goes down.
        demo.move_pointer(tool.x, tool.y);
        if (vertical) {
            demo.press_key("Shift_L");
        }
        demo.press_button(LEFT);
        demo.move_pointer(target.x, target.y, 4);
        // The goal's disc is drawn over the tool's, and the panel's status says whether the
        // tool is on the goal.
        const auto goal_at = [target](const DemoSession::Image& p) {
            return p.count_near(target.x, target.y, 5, kGoalOrange, 40) >= 40;
        };
        EXPECT_TRUE(goal_at(demo.screenshot_showing(goal_at)));
        demo.release_button(LEFT);
        if (vertical) {
            demo.release_key("Shift_L");
        }
        demo.press_key("h");
        demo.release_key("h");
        EXPECT_TRUE(output_shows(demo, "Solver: reached\n", 10)) << demo.output();
    }
    for (std::size_t i = 0; i < 2; ++i) {
        std::filesystem::remove(output_file(i));
    }
}

// After a turn of the camera and a drag of the goal, R and C give back the start picture.
TEST(RobotArmXTest, RAndCRestoreTheStartPicture) {
    const std::vector<Vec3> pivots = scene_pivots(kArms[0], PLACEMENTS[0]);
    DemoSession demo = start_arm(kArms[0]);
    const auto shown = [&](const DemoSession::Image& p) { return shows_arm(p, pivots); };
    const DemoSession::Image start = demo.screenshot_showing(shown);
    ASSERT_TRUE(shown(start));

    const ScreenPoint tool = on_screen(pivots.back(), pivots);
    demo.move_pointer(tool.x, tool.y);
    demo.press_button(LEFT);
    demo.move_pointer(tool.x + 60, tool.y + 40, 4);
    demo.release_button(LEFT);
    demo.move_pointer(300, 600);
    demo.press_button(RIGHT);
    demo.move_pointer(360, 560);
    demo.release_button(RIGHT);
    const auto changed = [&](const DemoSession::Image& p) {
        return p.differing_pixels(start) > 1000;
    };
    ASSERT_TRUE(changed(demo.screenshot_showing(changed)));

    for (const char* key : {"r", "c"}) {
        demo.press_key(key);
        demo.release_key(key);
    }
    const auto as_at_start = [&](const DemoSession::Image& p) {
        return p.differing_pixels(start) == 0;
    };
    EXPECT_EQ(demo.screenshot_showing(as_at_start).differing_pixels(start), 0);
}

// Every other method's arm shows as a ghost in its colour, over the ground or over the drawn
// arm where it keeps up with it.
TEST(RobotArmXTest, RaceShowsEveryMethodsGhost) {
    const std::vector<Vec3> pivots = scene_pivots(kArms[1], PLACEMENTS[1]);
    DemoSession demo = start_arm(kArms[1], {"--race"});
    demo.press_key("h");
    demo.release_key("h");
    const ScreenPoint tool = on_screen(pivots.back(), pivots);

    struct Ghost {
        const char* method;
        Rgb colour;
    };
    const auto half = [](float r, float g, float b, Rgb under) {
        return Rgb{static_cast<int>(r * 127.5f + under.r / 2),
                   static_cast<int>(g * 127.5f + under.g / 2),
                   static_cast<int>(b * 127.5f + under.b / 2)};
    };
    // sdls, an arm's default method, is the drawn arm.
    const Vec3 colours[] = {Vec3(0.3f, 0.5f, 1), Vec3(0.75f, 0.4f, 1), Vec3(0.3f, 1, 0.3f),
                            Vec3(0.85f, 0.85f, 0.2f)};
    const char* methods[] = {"pseudoinverse", "truncated", "dls", "transpose"};
    std::set<int> seen;
    const auto all_seen = [&](const DemoSession::Image& p) {
        for (int m = 0; m < 4; ++m) {
            const Vec3& c = colours[m];
            for (const Rgb under : {Rgb{0, 0, 0}, CYAN}) {
                if (p.count_near(WIDTH / 2, HEIGHT / 2, WIDTH, half(c(0), c(1), c(2), under), 8) >=
                    15) {
                    seen.insert(m);
                }
            }
        }
        return seen.size() == 4;
    };
    // The ghosts are looked for while the goal is dragged, as they chase it: arms that have
    // caught up with it may stand in one pose, one ghost over the other.
    demo.move_pointer(tool.x, tool.y);
    demo.press_button(LEFT);
    for (int step = 1; step <= 20 && !all_seen(demo.screenshot()); ++step) {
        demo.move_pointer(tool.x + 150 * step / 20, tool.y + 200 * step / 20, 10);
    }
    demo.release_button(LEFT);
    demo.screenshot_showing(all_seen, 10);
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(seen.count(m), 1u) << methods[m] << "'s ghost";
    }
}

// Loads the file of that name and text from the panel while the KR5 shows, typing the name
// letter by letter (the keys' names); the load must fail: the KR5 stays, and the panel and the
// demo's output say why, the output with `said`.
void expect_panel_load_refused(const std::string& name, const std::vector<const char*>& keys,
                               const std::string& text, const std::string& said) {
    char folder_template[] = "/tmp/ik_demo_arm_XXXXXX";
    const std::string folder = mkdtemp(folder_template);
    std::ofstream(folder + "/" + name) << text;
    const std::vector<Vec3> pivots = scene_pivots(kArms[0], PLACEMENTS[0]);
    {
        DemoSession demo(demo_command(),
                         DemoSession::Launch{
                             {"--arm", demo_path(arm_file(kArms[0]))}, folder, folder + "/output"});
        const auto shown = [&](const DemoSession::Image& p) { return shows_arm(p, pivots); };
        const DemoSession::Image start = demo.screenshot_showing(shown);
        ASSERT_TRUE(shown(start));
        // The panel covers the arm while it shows.
        demo.press_key("h");
        demo.release_key("h");
        const auto panel_shows = [&](const DemoSession::Image& p) {
            return p.differing_pixels(start) > 100000;
        };
        const DemoSession::Image opened = demo.screenshot_showing(panel_shows);
        ASSERT_TRUE(panel_shows(opened));
        // The file field: the robot section comes first, in a panel of fixed width in the
        // top-right corner, the field below the robot's name and file, whose path wraps. Return
        // loads as the button does and leaves the field, so that H hides the panel again.
        int field_row = 0;
        for (int y = 40; y < 400 && field_row == 0; ++y) {
            field_row = opened.count_near(790, y, 0, FIELD, 6) == 1 ? y + 5 : 0;
        }
        ASSERT_GT(field_row, 0) << "the file field";
        const ScreenPoint field{790, field_row};
        // The field shows its text cursor, a thin line at its left end, once it has the
        // keyboard: keys typed before that would be lost on a slow machine. The cursor blinks,
        // and the pictures are taken until one shows it.
        const auto field_has_cursor = [&](const DemoSession::Image& p) {
            return differing_in_box(p, opened, field.x - 250, field.y - 8, field.x, field.y + 8) >
                   5;
        };
        demo.move_pointer(field.x, field.y);
        demo.press_button(LEFT);
        demo.release_button(LEFT);
        ASSERT_TRUE(field_has_cursor(demo.screenshot_showing(field_has_cursor)))
            << "the file field takes the keyboard";
        for (const char* key : keys) {
            demo.press_key(key);
            demo.release_key(key);
        }
        demo.press_key("Return");
        demo.release_key("Return");
        const auto says_why = [](const DemoSession::Image& p) {
            return p.count_near(730, 150, 300, ERROR_TEXT, 30) >= 40;
        };
        EXPECT_TRUE(says_why(demo.screenshot_showing(says_why)));
        demo.press_key("h");
        demo.release_key("h");
        EXPECT_EQ(missing_part(demo.screenshot_showing(shown), pivots), "") << "the KR5 stays";
        EXPECT_NE(demo.output().find(said), std::string::npos) << demo.output();
    }
    std::filesystem::remove_all(folder);
}

// A file that cannot be loaded from the panel leaves the arm shown and says why.
TEST(RobotArmXTest, BadFileFromThePanelKeepsTheArmAndSaysWhy) {
    expect_panel_load_refused("bad.urdf", {"b", "a", "d", "period", "u", "r", "d", "f"},
                              "<robot name=\"bad\"><link name=\"a\"/>",
                              "bad.urdf: not a valid URDF robot");
}

// A file in which nothing moves, loaded from the panel, is refused naming its tip: the running
// demo keeps its arm.
TEST(RobotArmXTest, AFileWhoseTipNothingMovesIsRefusedFromThePanel) {
    expect_panel_load_refused("fixed.urdf", {"f", "i", "x", "e", "d", "period", "u", "r", "d", "f"},
                              "<robot name=\"fixed\"><link name=\"world\"/>"
                              "<link name=\"ground\"/><joint name=\"g\" type=\"fixed\">"
                              "<parent link=\"world\"/><child link=\"ground\"/></joint></robot>",
                              "fixed.urdf: link 'ground'");
}

}  // namespace

// Ctrl + left drag turns the goal: its axes show in full red, green and blue, the tool is no
// longer on its goal, and the solver then turns the tool onto it (the status says "reached"
// only with the tool within a twentieth of a degree of the goal's orientation).
TEST(RobotArmXTest, CtrlDragTurnsTheGoalAndTheToolFollows) {
    const std::string output_file = "/tmp/ik_demo_arm_turn_" + std::to_string(getpid());
    const std::vector<Vec3> pivots = scene_pivots(kArms[0], PLACEMENTS[0]);
    DemoSession demo = start_arm(kArms[0], {"--overlay"}, output_file);
    const ScreenPoint tool = on_screen(pivots.back(), pivots);
    const auto shown = [&](const DemoSession::Image& p) { return shows_arm(p, pivots); };
    ASSERT_TRUE(shown(demo.screenshot_showing(shown)));
    ASSERT_TRUE(output_shows(demo, "Solver: reached\n", 10)) << demo.output();
    const Rgb GREEN{0, 255, 0};
    const Rgb BLUE{0, 0, 255};
    const auto goal_axes = [&](const DemoSession::Image& p) {
        return p.count_near(tool.x, tool.y, 60, GREEN, 40) >= 20 &&
               p.count_near(tool.x, tool.y, 60, BLUE, 40) >= 20;
    };
    ASSERT_FALSE(goal_axes(demo.screenshot())) << "a position goal shows no axes";

    const std::size_t before_turn = demo.output().size();
    // Over the window first, so that the window has the keyboard when Ctrl goes down.
    demo.move_pointer(tool.x, tool.y);
    demo.press_key("Control_L");
    demo.press_button(LEFT);
    // The drag's first frame makes the goal a pose goal at the tool's rotation: its axes show.
    // Each step waits, button held, for the frames to see it, however slow they are.
    EXPECT_TRUE(goal_axes(demo.screenshot_showing(goal_axes)));
    demo.move_pointer(tool.x + 50, tool.y + 20, 4);
    const auto turned = [&](const std::string& output) {
        return output.find("Solver: moving\n", before_turn) != std::string::npos;
    };
    EXPECT_TRUE(turned(demo.output_showing(turned, 20))) << demo.output().substr(before_turn);
    demo.release_button(LEFT);
    demo.release_key("Control_L");

    const auto reached_after_turn = [&](const std::string& output) {
        const std::size_t moving = output.find("Solver: moving\n", before_turn);
        return moving != std::string::npos &&
               output.find("Solver: reached\n", moving) != std::string::npos;
    };
    EXPECT_TRUE(reached_after_turn(demo.output_showing(reached_after_turn, 20)))
        << demo.output().substr(before_turn);
    std::filesystem::remove(output_file);
}
