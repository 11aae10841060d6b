// The demo's panel, its new keys and its pictures, driven through the X server as a user does.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/app/demo_command.h"
#include "tests/app/demo_session.h"

using IkMath::Vec3;

namespace {

using Rgb = DemoSession::Rgb;

const Rgb YELLOW{255, 255, 0};
const Rgb ORANGE{255, 128, 0};
const Rgb REACH_LINE_MAGENTA{255, 51, 255};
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

int differing_pixels(const DemoSession::Image& a, const DemoSession::Image& b) {
    if (a.width != b.width || a.height != b.height) {
        return -1;
    }
    int count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const Rgb p = a.pixels[i];
        const Rgb q = b.pixels[i];
        count += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
    }
    return count;
}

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

// The last status the demo printed, "" before the first.
std::string last_status(const std::string& output) {
    const std::string prefix = "Solver: ";
    const size_t at = output.rfind(prefix);
    if (at == std::string::npos) {
        return "";
    }
    const size_t start = at + prefix.size();
    return output.substr(start, output.find('\n', start) - start);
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
    DemoSession::pause(0.5);
    const DemoSession::Image shown = demo.screenshot();
    EXPECT_GT(panel_background_pixels(shown), 6000) << "the panel after H";

    tap(demo, "h");
    DemoSession::pause(0.5);
    EXPECT_EQ(differing_pixels(demo.screenshot(), before), 0) << "the picture after H again";

    tap(demo, "F1");
    DemoSession::pause(0.5);
    EXPECT_GT(panel_background_pixels(demo.screenshot()), 6000) << "the panel after F1";
}

TEST_F(PanelXTest, StatusReadsCannotReachOutOfReachAndReachedAfterAReachableDrag) {
    DemoSession demo(demo_command(), in_folder({"--overlay"}));
    DemoSession::pause(0.5);
    EXPECT_EQ(last_status(demo.output()), "reached") << "the start goal";

    drag_goal_to(demo, OUT_OF_REACH);
    DemoSession::pause(2.0);
    EXPECT_EQ(last_status(demo.output()), "cannot reach");
    // The effector-to-goal line, grey like the grid without the panel, shows in magenta.
    const DemoSession::Image image = demo.screenshot();
    const ScreenPoint middle = at(Vec3(0.25f, 0, 1.5f));
    EXPECT_GE(image.count_line_near(middle.x, middle.y, 2, REACH_LINE_MAGENTA), 1)
        << "reach line at (" << middle.x << ", " << middle.y << ")";

    // A ground drag lands the goal a little off the arm's plane, never within 0.001 of it: a
    // pixel is worth about 0.004 there. Seen from straight along x, level with the ground, the
    // Shift drag plane through the start goal is the arm's plane x = 0 itself.
    tap(demo, "r");
    demo.move_pointer(300, 650);
    demo.press_button(RIGHT);
    demo.move_pointer(280, 630);
    demo.release_button(RIGHT);
    camera.azimuth = 0;
    camera.elevation = 0;
    DemoSession::pause(1.0);
    const size_t before_drag = demo.output().size();
    const ScreenPoint goal = at(START_GOAL);
    const ScreenPoint lifted = at(Vec3(0, 0.6f, 1.4f));
    demo.move_pointer(goal.x, goal.y);
    demo.press_key("Shift_L");
    demo.press_button(LEFT);
    demo.move_pointer(lifted.x, lifted.y);
    DemoSession::pause(0.5);
    demo.release_button(LEFT);
    demo.release_key("Shift_L");
    DemoSession::pause(1.0);
    const std::string after_drag = demo.output().substr(before_drag);
    EXPECT_EQ(after_drag.rfind("Solver: moving\n", 0), 0u) << after_drag;
    EXPECT_EQ(last_status(after_drag), "reached") << after_drag;
}

TEST_F(PanelXTest, MouseOverThePanelGoesToThePanelNotTheScene) {
    DemoSession demo(demo_command(), DemoSession::Launch{{"--overlay"}, "", ""});
    demo.move_pointer(PANEL_X, PANEL_Y);
    DemoSession::pause(0.3);
    demo.press_button(LEFT);
    demo.move_pointer(PANEL_X - 30, PANEL_Y + 20);
    DemoSession::pause(0.5);
    demo.release_button(LEFT);
    demo.press_button(RIGHT);
    demo.move_pointer(PANEL_X - 60, PANEL_Y + 20);
    demo.release_button(RIGHT);
    demo.press_button(WHEEL_AWAY);
    demo.release_button(WHEEL_AWAY);
    DemoSession::pause(0.5);

    // Neither the goal nor the camera moved: the effector still sits on the start goal as the
    // start camera sees it.
    const DemoSession::Image image = demo.screenshot();
    expect_disc(image, at(START_GOAL), YELLOW, "effector on the start goal");
    EXPECT_EQ(image.count_near(at(OUT_OF_REACH).x, at(OUT_OF_REACH).y, 4, ORANGE, 60), 0);
}

TEST_F(PanelXTest, WhilePausedADragMovesTheGoalButNotTheArmAndSStepsIt) {
    DemoSession demo(demo_command());
    const DemoSession::Image start = demo.screenshot();
    tap(demo, "space");
    drag_goal_to(demo, REACHABLE);
    DemoSession::pause(0.5);
    DemoSession::Image image = demo.screenshot();
    expect_disc(image, at(REACHABLE), ORANGE, "goal under the cursor");
    expect_disc(image, at(START_GOAL), YELLOW, "effector where it was");

    tap(demo, "s");
    DemoSession::pause(0.5);
    const DemoSession::Image stepped = demo.screenshot();
    EXPECT_EQ(stepped.count_near(at(START_GOAL).x, at(START_GOAL).y, 3, YELLOW, 60), 0)
        << "effector after one step";
    DemoSession::pause(0.5);
    EXPECT_EQ(differing_pixels(demo.screenshot(), stepped), 0) << "still paused after the step";

    // Resumed, the solver runs again: the arm put back to its start settles on its start goal
    // as at the beginning. (Where the one big step left it, it may be stuck: a goal just off
    // its plane and in line with a stretched arm gives no step at all.)
    tap(demo, "space");
    tap(demo, "r");
    DemoSession::pause(0.5);
    EXPECT_EQ(differing_pixels(demo.screenshot(), start), 0);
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
    DemoSession::pause(0.5);
    ASSERT_GT(differing_pixels(demo.screenshot(), start), 1000) << "goal and camera moved";

    tap(demo, "r");
    tap(demo, "c");
    DemoSession::pause(0.5);
    EXPECT_EQ(differing_pixels(demo.screenshot(), start), 0);
}

// Without the panel, whose figures change every frame, the settled picture stays the same, so
// the saved picture and the window's later one must agree.
TEST_F(PanelXTest, F12SavesThePictureOfTheWindowInTheWorkingFolder) {
    DemoSession demo(demo_command(), in_folder({}));
    demo.move_pointer(300, 650);
    tap(demo, "F12");
    DemoSession::pause(1.0);
    const DemoSession::Image window = demo.screenshot();

    const std::string output = demo.output();
    const std::string said = "Saved the window's picture to ";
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
    EXPECT_EQ(differing_pixels(picture, window), 0);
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
    EXPECT_EQ(differing_pixels(picture, window), 0);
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
    DemoSession::pause(1.0);
    // Keys go to the window under the pointer.
    demo.move_pointer(300, 300);
    demo.press_key("Escape");
    demo.release_key("Escape");
    EXPECT_EQ(demo.wait_for_exit(30), 0);
}

}  // namespace
