// The demo's panel, its new keys and its pictures, driven through the X server as a user does.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/app/demo_command.h"
#include "tests/support/demo_session.h"
#include "tests/support/scene_colours.h"

using IkMath::Vec3;

namespace {

using Rgb = DemoSession::Rgb;

const Vec3 START_GOAL(0, 0, 1);
// Off the arm's plane x = 0: the effector can only get as near as (0, 0, 1.5).
const Vec3 OUT_OF_REACH(0.5f, 0, 1.5f);
const Vec3 REACHABLE(0, 0, 1.5f);

constexpr unsigned LEFT = 1;
constexpr unsigned RIGHT = 3;
constexpr unsigned WHEEL_AWAY = 4;

// A point well inside the panel, which stands in the window's top-right corner.
constexpr int PANEL_X = 800;
constexpr int PANEL_Y = 60;

// A folder of its own for each test, removed afterwards.
class ScratchFolder {
  public:
    ScratchFolder() {
        char path[] = "/tmp/ik_demo_panel_XXXXXX";
        path_ = mkdtemp(path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// A PNG file as an image; zero size when it cannot be read.
DemoSession::Image read_png(const std::string& path) {
    DemoSession::Image image;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
    if (data == nullptr) {
        return DemoSession::Image{};
    }
    for (int i = 0; i < image.width * image.height; ++i) {
        image.pixels.push_back({data[3 * i], data[3 * i + 1], data[3 * i + 2]});
    }
    stbi_image_free(data);
    return image;
}

// The panel's dark background: pixels in the top-right region that are neither the black sky
// nor anything the scene draws there.
int panel_background_pixels(const DemoSession::Image& image) {
    int count = 0;
    for (int y = 30; y < 300; y += 3) {
        for (int x = 600; x < 1000; x += 3) {
            const Rgb p = image.at(x, y);
            count += p.r >= 10 && p.r <= 20 && p.g >= 10 && p.g <= 20 && p.b >= 10 && p.b <= 20;
        }
    }
    return count;
}

// The compact panel, with only its Solver and Method sections open, gives about 5,700.
bool shows_panel(const DemoSession::Image& image) {
    return panel_background_pixels(image) > 3000;
}

bool shows_no_panel(const DemoSession::Image& image) {
    return panel_background_pixels(image) < 1000;
}

// The leftmost column at which a row of the panel's top half has a run of its background.
int panel_left_edge(const DemoSession::Image& image) {
    int left = image.width;
    for (int y = 30; y < std::min(image.height, 200); ++y) {
        int run = 0;
        for (int x = 0; x < image.width && x - run < left; ++x) {
            const Rgb p = image.at(x, y);
            const bool background =
                p.r >= 10 && p.r <= 20 && p.g >= 10 && p.g <= 20 && p.b >= 10 && p.b <= 20;
            run = background ? run + 1 : 0;
            if (run == 20) {
                left = std::min(left, x - 19);
            }
        }
    }
    return left;
}

struct Rect {
    int x, y, width, height;
};

// The panel's controls in a 1024 x 768 window: the damping slider and the method buttons.
constexpr Rect DAMPING_SLIDER{705, 237, 108, 15};
constexpr Rect METHOD_BUTTONS{700, 188, 310, 42};
const Rgb SLIDER_GRAB{61, 133, 224};

bool same_within(const DemoSession::Image& a, const DemoSession::Image& b, const Rect& r) {
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            const Rgb p = a.at(x, y);
            const Rgb q = b.at(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) {
                return false;
            }
        }
    }
    return true;
}

// A slider shows its grab; while its text field is open it does not.
bool slider_closed(const DemoSession::Image& image) {
    const Rect& r = DAMPING_SLIDER;
    int grab = 0;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            const Rgb p = image.at(x, y);
            grab += std::abs(p.r - SLIDER_GRAB.r) + std::abs(p.g - SLIDER_GRAB.g) +
                                std::abs(p.b - SLIDER_GRAB.b) <
                            30
                        ? 1
                        : 0;
        }
    }
    return grab > 10;
}

// Whether a picture is the same as expected, for screenshot_showing.
std::function<bool(const DemoSession::Image&)> same_as(const DemoSession::Image& expected) {
    return [&expected](const DemoSession::Image& image) {
        return image.differing_pixels(expected) == 0;
    };
}

std::string last_status(const std::string& output) {
    const std::string prefix = "Solver: ";
    const size_t at = output.rfind(prefix);
    if (at == std::string::npos) {
        return "";
    }
    const size_t start = at + prefix.size();
    return output.substr(start, output.find('\n', start) - start);
}

// The status lines of output, without what else the program printed (the Windows build under
// wine prints its drivers' empty shader logs).
std::string status_lines(const std::string& output) {
    std::string lines;
    for (std::size_t start = 0; start < output.size();) {
        const std::size_t end = std::min(output.find('\n', start), output.size() - 1) + 1;
        if (output.compare(start, 8, "Solver: ") == 0) {
            lines += output.substr(start, end - start);
        }
        start = end;
    }
    return lines;
}

// Whether the output's last status is status, for output_showing.
std::function<bool(const std::string&)> status_is(const char* status) {
    return [status](const std::string& output) { return last_status(output) == status; };
}

// What the demo printed after its first `from` characters, once that holds text (or after
// DemoSession's deadline).
std::string output_showing(const DemoSession& demo, size_t from, const std::string& text) {
    const std::string output = demo.output_showing(
        [&](const std::string& printed) {
            return printed.size() > from && printed.find(text, from) != std::string::npos;
        },
        10);
    return output.size() > from ? output.substr(from) : "";
}

// The faint dim blue of the arm's reachable points: pixels left of the panel, where the arm's
// ring lies, bluer than anything else the scene draws there.
int workspace_pixels(const DemoSession::Image& image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < 400; ++x) {
            const Rgb p = image.at(x, y);
            count += p.b >= p.r + 20 && p.b >= p.g + 15 && p.b <= 110 ? 1 : 0;
        }
    }
    return count;
}

class PanelXTest : public testing::Test {
  protected:
    // The demo started in the test's folder, with its output kept there.
    DemoSession::Launch in_folder(std::vector<std::string> arguments) const {
        return {std::move(arguments), folder.path(), folder.path() + "/output.txt"};
    }

    ScreenPoint at(const Vec3& world) const { return project_to_window(world, camera, 1024, 768); }

    // A left drag from beside the goal's start to the pixel, held for a second.
    void drag_goal_to(DemoSession& demo, const Vec3& goal) { drag_goal_to(demo, at(goal)); }
    void drag_goal_to(DemoSession& demo, const ScreenPoint& cursor) {
        demo.move_pointer(at(START_GOAL).x - 40, at(START_GOAL).y + 30);
        demo.press_button(LEFT);
        demo.move_pointer(cursor.x, cursor.y);
        DemoSession::pause(1.0);
        demo.release_button(LEFT);
    }

    static void tap(DemoSession& demo, const char* key) {
        demo.press_key(key);
        demo.release_key(key);
    }

    static void expect_disc(const DemoSession::Image& image, const ScreenPoint& p, Rgb colour,
                            const char* what) {
        EXPECT_GE(image.count_near(p.x, p.y, 5, colour, 60), 30)
            << what << " at (" << p.x << ", " << p.y << ")";
    }

    ScratchFolder folder;
    CameraState camera;
};

TEST_F(PanelXTest, HShowsAndHidesThePanelAndTheSceneReturnsUnchanged) {
    DemoSession demo(demo_command());
    const DemoSession::Image before = demo.screenshot();
    EXPECT_LT(panel_background_pixels(before), 1000) << "no panel at the start";

    demo.move_pointer(300, 650);
    tap(demo, "h");
    EXPECT_TRUE(shows_panel(demo.screenshot_showing(shows_panel))) << "the panel after H";

    tap(demo, "h");
    EXPECT_EQ(demo.screenshot_showing(same_as(before)).differing_pixels(before), 0)
        << "the picture after H again";

    tap(demo, "F1");
    EXPECT_TRUE(shows_panel(demo.screenshot_showing(shows_panel))) << "the panel after F1";
}

// The pointer reaches the panel and presses within one frame: the press is the panel's, and
// the goal stays where it was.
TEST_F(PanelXTest, PressArrivingOnThePanelWithinAFrameLeavesTheGoal) {
    DemoSession demo(demo_command(), in_folder({"--overlay"}));
    demo.move_pointer(300, 650);
    tap(demo, "h");
    const DemoSession::Image start = demo.screenshot_showing(shows_no_panel);
    tap(demo, "h");
    ASSERT_TRUE(shows_panel(demo.screenshot_showing(shows_panel)));

    // Where the scene would put the goal: the ground square under the panel.
    const ScreenPoint on_panel{880, 220};
    const Vec3 ground =
        plane_point_at(on_panel.x, on_panel.y, camera, 1024, 768, Vec3(0, 0, 0), Vec3(0, 1, 0));
    ASSERT_LT(std::fabs(ground(0)), 5.0f);
    ASSERT_LT(std::fabs(ground(2)), 5.0f);
    demo.press_button_at(on_panel.x, on_panel.y, LEFT);
    demo.move_pointer(on_panel.x - 20, on_panel.y + 10);
    demo.release_button(LEFT);
    tap(demo, "h");
    const DemoSession::Image after = demo.screenshot_showing(same_as(start));
    EXPECT_EQ(after.differing_pixels(start), 0) << demo.output();
}

// At 1024 x 768 the panel keeps right of the arm; after the window was very small it is back
// where it was, wholly in the window.
TEST_F(PanelXTest, PanelStaysRightOfTheArmAndWhollyInTheWindow) {
    DemoSession demo(demo_command(), DemoSession::Launch{{"--overlay"}, "", ""});
    const DemoSession::Image start = demo.screenshot_showing(shows_panel);
    const int left = panel_left_edge(start);
    EXPECT_GT(left, at(Vec3(0, 0, 0)).x + 60) << "the panel's left edge, right of the arm's root";
    expect_disc(start, at(START_GOAL), YELLOW, "effector on the start goal beside the panel");

    demo.resize(160, 120);
    demo.screenshot_showing([](const DemoSession::Image& image) { return image.width == 160; });
    demo.resize(1024, 768);
    const DemoSession::Image back = demo.screenshot_showing([&](const DemoSession::Image& image) {
        return image.width == 1024 && panel_left_edge(image) == left;
    });
    EXPECT_EQ(panel_left_edge(back), left);
    EXPECT_TRUE(shows_panel(back));
}

// ImGui lays a new window out unseen in its first frame: the panel's first frame is the
// picture's.
TEST_F(PanelXTest, OneFrameScreenshotWithTheOverlayShowsThePanel) {
    std::string command = "cd '" + folder.path() + "' &&";
    for (const std::string& part : demo_command()) {
        command += " '" + part + "'";
    }
    command += " --frames 1 --overlay --screenshot shot.png >output.txt 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    EXPECT_TRUE(shows_panel(read_png(folder.path() + "/shot.png")));
}

// Ctrl + click opens a slider's text field; the digits typed there, on the top row or the
// keypad, go to the field and not to the method keys; the value is held to the slider's range;
// Escape leaves the field, not the demo. Outside the field the keypad's digits choose methods.
TEST_F(PanelXTest, CtrlClickOnASliderTakesTypedDigitsHeldToItsRange) {
    DemoSession demo(demo_command(), DemoSession::Launch{{"--overlay"}, "", ""});
    const DemoSession::Image before = demo.screenshot_showing(shows_panel);
    // Ctrl held until the field shows, as a hand holds it.
    const auto open_field = [&] {
        demo.press_key("Control_L");
        demo.press_button(LEFT);
        demo.release_button(LEFT);
        const bool opened = !slider_closed(demo.screenshot_showing(
            [](const DemoSession::Image& image) { return !slider_closed(image); }));
        demo.release_key("Control_L");
        return opened;
    };
    demo.move_pointer(DAMPING_SLIDER.x + DAMPING_SLIDER.width / 2,
                      DAMPING_SLIDER.y + DAMPING_SLIDER.height / 2);

    ASSERT_TRUE(open_field()) << "the text field after Ctrl + click";
    tap(demo, "2");
    tap(demo, "Return");
    const DemoSession::Image two = demo.screenshot_showing([&](const DemoSession::Image& image) {
        return slider_closed(image) && !same_within(image, before, DAMPING_SLIDER);
    });
    EXPECT_FALSE(same_within(two, before, DAMPING_SLIDER)) << "damping typed as 2";
    EXPECT_TRUE(same_within(two, before, METHOD_BUTTONS)) << "2 typed chose no method";

    ASSERT_TRUE(open_field());
    tap(demo, "Num_Lock");
    tap(demo, "KP_1");
    tap(demo, "KP_0");
    tap(demo, "KP_0");
    tap(demo, "Return");
    const DemoSession::Image hundred = demo.screenshot_showing(
        [&](const DemoSession::Image& image) { return same_within(image, two, DAMPING_SLIDER); });
    EXPECT_TRUE(same_within(hundred, two, DAMPING_SLIDER)) << "100 typed is held to 2";

    ASSERT_TRUE(open_field());
    tap(demo, "Escape");
    EXPECT_TRUE(slider_closed(demo.screenshot_showing(slider_closed))) << "Escape left the field";
    EXPECT_TRUE(demo.running());

    tap(demo, "KP_2");
    const DemoSession::Image chosen = demo.screenshot_showing([&](const DemoSession::Image& image) {
        return !same_within(image, before, METHOD_BUTTONS);
    });
    tap(demo, "Num_Lock");
    EXPECT_FALSE(same_within(chosen, before, METHOD_BUTTONS)) << "the keypad's 2 chose a method";
}

TEST_F(PanelXTest, StatusReadsCannotReachOutOfReachAndReachedAfterAReachableDrag) {
    DemoSession demo(demo_command(), in_folder({"--overlay"}));
    EXPECT_EQ(last_status(demo.output_showing(status_is("reached"))), "reached")
        << "the start goal";

    const size_t before_out_of_reach = demo.output().size();
    drag_goal_to(demo, OUT_OF_REACH);
    output_showing(demo, before_out_of_reach, "Solver: cannot reach");
    // Beside the arm's plane, over the ring it reaches: the goal lies its distance from the
    // plane outside, as near as the drag put it.
    const std::string status = last_status(demo.output());
    float outside = 0;
    ASSERT_EQ(std::sscanf(status.c_str(), "cannot reach: %f", &outside), 1) << status;
    char expected[64];
    std::snprintf(expected, sizeof expected, "cannot reach: %.4f outside what the arm reaches",
                  static_cast<double>(outside));
    EXPECT_EQ(status, expected);
    EXPECT_NEAR(outside, OUT_OF_REACH(0), 0.02f) << status;
    // The effector-to-goal line, grey like the grid without the panel, shows in magenta.
    const ScreenPoint middle = at(Vec3(0.25f, 0, 1.5f));
    const DemoSession::Image image = demo.screenshot_showing([&](const DemoSession::Image& shot) {
        return shot.count_line_near(middle.x, middle.y, 2, REACH_LINE_MAGENTA) >= 1;
    });
    EXPECT_GE(image.count_line_near(middle.x, middle.y, 2, REACH_LINE_MAGENTA), 1)
        << "reach line at (" << middle.x << ", " << middle.y << ")";

    // A ground drag lands the goal a little off the arm's plane, never within 0.001 of it: a
    // pixel is worth about 0.004 there. Seen from straight along x, level with the ground, the
    // Shift drag plane through the start goal is the arm's plane x = 0 itself.
    const size_t before_reset = demo.output().size();
    tap(demo, "r");
    demo.move_pointer(300, 650);
    demo.press_button(RIGHT);
    demo.move_pointer(280, 630);
    demo.release_button(RIGHT);
    camera.azimuth = 0;
    camera.elevation = 0;
    const size_t before_drag = demo.output_showing([&](const std::string& output) {
                                       return last_status(output.substr(before_reset)) == "reached";
                                   })
                                   .size();
    const ScreenPoint goal = at(START_GOAL);
    const ScreenPoint lifted = at(Vec3(0, 0.6f, 1.4f));
    demo.move_pointer(goal.x, goal.y);
    demo.press_key("Shift_L");
    demo.press_button(LEFT);
    demo.move_pointer(lifted.x, lifted.y);
    DemoSession::pause(0.5);
    demo.release_button(LEFT);
    demo.release_key("Shift_L");
    const std::string after_drag =
        demo.output_showing([&](const std::string& output) {
                return last_status(output.substr(before_drag)) == "reached";
            })
            .substr(before_drag);
    EXPECT_EQ(after_drag.rfind("Solver: moving\n", 0), 0u) << after_drag;
    EXPECT_EQ(last_status(after_drag), "reached") << after_drag;
}

// A line only when the status changes: hiding and showing the panel is no change, pausing is,
// and a goal moved while paused is none until solving resumes.
TEST_F(PanelXTest, StatusIsPrintedWhenItChangesAndReadsPausedWhilePaused) {
    DemoSession demo(demo_command(), in_folder({"--overlay"}));
    const std::string start = output_showing(demo, 0, "Solver: reached\n");
    ASSERT_NE(start.find("Solver: reached\n"), std::string::npos) << start;
    const size_t reached = demo.output().size();

    const auto panel_shown = [](const DemoSession::Image& image) {
        return panel_background_pixels(image) > 3000;
    };
    const auto panel_hidden = [](const DemoSession::Image& image) {
        return panel_background_pixels(image) < 1000;
    };
    for (int twice = 0; twice < 2; ++twice) {
        tap(demo, "h");
        ASSERT_TRUE(panel_hidden(demo.screenshot_showing(panel_hidden))) << twice;
        tap(demo, "h");
        ASSERT_TRUE(panel_shown(demo.screenshot_showing(panel_shown))) << twice;
    }
    tap(demo, "space");
    EXPECT_EQ(output_showing(demo, reached, "Solver: paused\n"), "Solver: paused\n");

    drag_goal_to(demo, REACHABLE);
    EXPECT_EQ(status_lines(demo.output().substr(reached)), "Solver: paused\n")
        << "after a drag while paused";
    // Resumed, the arm goes as near as it can to the goal, which a ground drag puts a little
    // off the arm's plane.
    tap(demo, "space");
    const std::string resumed = output_showing(demo, reached, "Solver: cannot reach");
    EXPECT_EQ(resumed.rfind("Solver: paused\n", 0), 0u) << resumed;
    float outside = 1;
    EXPECT_EQ(std::sscanf(last_status(resumed).c_str(), "cannot reach: %f", &outside), 1)
        << resumed;
    EXPECT_LT(outside, 0.02f) << resumed;
}

// While the panel shows, the points the arm reaches show faintly in the scene; hidden, the
// picture is as it always was.
TEST_F(PanelXTest, ThePanelShowsWhatTheArmReachesFaintly) {
    DemoSession demo(demo_command());
    const DemoSession::Image before = demo.screenshot();
    EXPECT_EQ(workspace_pixels(before), 0);
    // Without a window manager the keys go to the window under the pointer, which the previous
    // test may have left anywhere.
    demo.move_pointer(300, 650);
    tap(demo, "h");
    const auto shows_workspace = [](const DemoSession::Image& image) {
        return workspace_pixels(image) > 500;
    };
    EXPECT_TRUE(shows_workspace(demo.screenshot_showing(shows_workspace)));
    tap(demo, "h");
    const auto as_before = [&before](const DemoSession::Image& image) {
        return image.differing_pixels(before) == 0;
    };
    EXPECT_EQ(workspace_pixels(demo.screenshot_showing(as_before)), 0);
}

TEST_F(PanelXTest, MouseOverThePanelGoesToThePanelNotTheScene) {
    DemoSession demo(demo_command(), DemoSession::Launch{{"--overlay"}, "", ""});
    demo.move_pointer(PANEL_X, PANEL_Y);
    demo.press_button(LEFT);
    demo.move_pointer(PANEL_X - 30, PANEL_Y + 20);
    DemoSession::pause(0.5);
    demo.release_button(LEFT);
    demo.press_button(RIGHT);
    demo.move_pointer(PANEL_X - 60, PANEL_Y + 20);
    demo.release_button(RIGHT);
    demo.press_button(WHEEL_AWAY);
    demo.release_button(WHEEL_AWAY);
    // Once the panel has gone, the demo has taken every event before: neither the goal nor the
    // camera moved, and the effector still sits on the start goal as the start camera sees it.
    tap(demo, "h");
    const DemoSession::Image image = demo.screenshot_showing(shows_no_panel);
    expect_disc(image, at(START_GOAL), YELLOW, "effector on the start goal");
    EXPECT_EQ(image.count_near(at(OUT_OF_REACH).x, at(OUT_OF_REACH).y, 4, ORANGE, 60), 0);
}

TEST_F(PanelXTest, WhilePausedADragMovesTheGoalButNotTheArmAndSStepsIt) {
    DemoSession demo(demo_command());
    const DemoSession::Image start = demo.screenshot();
    tap(demo, "space");
    drag_goal_to(demo, REACHABLE);
    DemoSession::Image image = demo.screenshot_showing([&](const DemoSession::Image& shot) {
        return shot.count_near(at(REACHABLE).x, at(REACHABLE).y, 5, ORANGE, 60) >= 30;
    });
    expect_disc(image, at(REACHABLE), ORANGE, "goal under the cursor");
    expect_disc(image, at(START_GOAL), YELLOW, "effector where it was");

    tap(demo, "s");
    const DemoSession::Image stepped = demo.screenshot_showing([&](const DemoSession::Image& shot) {
        return shot.count_near(at(START_GOAL).x, at(START_GOAL).y, 3, YELLOW, 60) == 0;
    });
    EXPECT_EQ(stepped.count_near(at(START_GOAL).x, at(START_GOAL).y, 3, YELLOW, 60), 0)
        << "effector after one step";
    // Frames pass without a change.
    DemoSession::pause(0.5);
    EXPECT_EQ(demo.screenshot().differing_pixels(stepped), 0) << "still paused after the step";

    // Resumed, the solver runs again: the arm put back to its start settles on its start goal
    // as at the beginning. (Where the one big step left it, it may be stuck: a goal just off
    // its plane and in line with a stretched arm gives no step at all.)
    tap(demo, "space");
    tap(demo, "r");
    EXPECT_EQ(demo.screenshot_showing(same_as(start)).differing_pixels(start), 0);
}

TEST_F(PanelXTest, RAndCRestoreTheStartPicture) {
    DemoSession demo(demo_command());
    const DemoSession::Image start = demo.screenshot();
    drag_goal_to(demo, REACHABLE);
    demo.move_pointer(400, 650);
    demo.press_button(RIGHT);
    demo.move_pointer(440, 630);
    demo.release_button(RIGHT);
    demo.press_button(WHEEL_AWAY);
    demo.release_button(WHEEL_AWAY);
    const DemoSession::Image moved = demo.screenshot_showing(
        [&](const DemoSession::Image& shot) { return shot.differing_pixels(start) > 1000; });
    ASSERT_GT(moved.differing_pixels(start), 1000) << "goal and camera moved";

    tap(demo, "r");
    tap(demo, "c");
    EXPECT_EQ(demo.screenshot_showing(same_as(start)).differing_pixels(start), 0);
}

// Without the panel, whose figures change every frame, the settled picture stays the same, so
// the saved picture and the window's later one must agree.
TEST_F(PanelXTest, F12SavesThePictureOfTheWindowInTheWorkingFolder) {
    DemoSession demo(demo_command(), in_folder({}));
    demo.move_pointer(300, 650);
    tap(demo, "F12");
    const std::string said = "Saved the window's picture to ";
    const std::string output = demo.output_showing(
        [&](const std::string& text) { return text.find(said) != std::string::npos; });
    const DemoSession::Image window = demo.screenshot();

    const size_t at = output.find(said);
    ASSERT_NE(at, std::string::npos) << output;
    const size_t start = at + said.size();
    const std::string named = output.substr(start, output.find('\n', start) - start);
    const std::string folder_named = demo_path(folder.path() + "/");
    ASSERT_EQ(named.rfind(folder_named + "ik_demo-", 0), 0u) << named;
    const std::string path = folder.path() + "/" + named.substr(folder_named.size());
    const DemoSession::Image picture = read_png(path);
    EXPECT_EQ(picture.width, 1024) << path;
    EXPECT_EQ(picture.height, 768);
    EXPECT_EQ(picture.differing_pixels(window), 0);
}

TEST_F(PanelXTest, ScreenshotOptionSavesThePictureAfterItsFramesAndEndsWithZero) {
    const std::string path = folder.path() + "/shot.png";
    DemoSession demo(demo_command(), in_folder({"--screenshot", path, "--frames", "300"}));
    const DemoSession::Image window = demo.screenshot();
    EXPECT_EQ(demo.wait_for_exit(60), 0);
    EXPECT_NE(demo.output().find("Saved the window's picture to " + demo_path(path)),
              std::string::npos);
    const DemoSession::Image picture = read_png(path);
    EXPECT_EQ(picture.width, 1024);
    EXPECT_EQ(picture.height, 768);
    EXPECT_EQ(picture.differing_pixels(window), 0);
}

// Escape before the last frame: no picture, and the run is not a success.
TEST_F(PanelXTest, ScreenshotWhoseFramesNeverRanEndsWithOneAndSaysSo) {
    const std::string path = folder.path() + "/shot.png";
    DemoSession demo(demo_command(), in_folder({"--screenshot", path, "--frames", "1000000"}));
    demo.move_pointer(300, 300);
    tap(demo, "Escape");
    EXPECT_EQ(demo.wait_for_exit(30), 1);
    EXPECT_NE(demo.output().find("no picture saved to " + demo_path(path)), std::string::npos)
        << demo.output();
    EXPECT_FALSE(std::filesystem::exists(path));
}

// With a debug context every OpenGL error ends the process abnormally: the panel's drawing
// must cause none.
TEST(PanelDebugContextXTest, FramesWithThePanelOpenAndInUseEndNormally) {
    DemoSession demo(debug_context_demo_command(), DemoSession::Launch{{"--overlay"}, "", ""});
    demo.move_pointer(PANEL_X, PANEL_Y);
    demo.press_button(LEFT);
    demo.move_pointer(PANEL_X - 100, PANEL_Y + 100);
    demo.release_button(LEFT);
    demo.move_pointer(300, 600);
    demo.press_button(LEFT);
    demo.move_pointer(350, 620);
    demo.release_button(LEFT);
    demo.resize(800, 600);
    // Frames drawn at the new size show the panel there.
    demo.screenshot_showing([](const DemoSession::Image& image) {
        return image.width == 800 && panel_left_edge(image) < 800;
    });
    // Keys go to the window under the pointer.
    demo.move_pointer(300, 300);
    demo.press_key("Escape");
    demo.release_key("Escape");
    EXPECT_EQ(demo.wait_for_exit(30), 0);
}

}  // namespace
