/*
 * Drives an EventLogFrame shown by ShownFrameTest on an X server where a window manager decorates,
 * minimizes and maximizes it, and compares what XProbe reads from the server with what the frame
 * logged. Its log holds one string per handler call, such as "resize 320 240", and lines(prefix)
 * filters it. The manager answers asynchronously, so every check polls with pump_until, and
 * pump_for drains late events before a log is compared. The tests cover client placement inside
 * the decorations, minimize and maximize round trips, and the release of held input when the frame
 * loses the focus or is minimized.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/frame_base.h"
#include "platform/key_codes.h"
#include "tests/platform/event_log_frame.h"
#include "tests/platform/shown_frame_test.h"
#include "tests/platform/x_probe.h"

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;
using namespace Zeph::Frame;

// A frame shown under a window manager, which decorates, minimizes and maximizes it.
class FrameWindowManagerXTest : public ShownFrameTest<EventLogFrame, 200, 100, 320, 240> {
  protected:
    FrameWindowManagerXTest() {
        // Setup is done only when the server's geometry, the frame's logged move and resize, and
        // the frame's own position all agree on (200,100) and 320x240.
        EXPECT_TRUE(pump_until([&] {
            const XProbe::Geometry geometry = probe.geometry(window);
            return probe.viewable(window) && geometry.x == X && geometry.y == Y &&
                   frame->logged("frame_move 200 100") && frame->logged("resize 320 240") &&
                   frame->x() == X && frame->y() == Y;
        }));
        // Let the manager finish placing and decorating before the test starts.
        pump_for(200ms);
        // Clearing the log here leaves each test only the events it causes itself.
        frame->log.clear();
    }

    XProbe probe;
};

TEST_F(FrameWindowManagerXTest, ClientAreaLandsWhereAskedInsideTheDecorations) {
    // The manager has reparented the window into its decorations, yet the probe's geometry and the
    // frame's position still match the requested client placement.
    EXPECT_TRUE(probe.reparented(window));
    const XProbe::Geometry geometry = probe.geometry(window);
    EXPECT_EQ(geometry.x, X);
    EXPECT_EQ(geometry.y, Y);
    EXPECT_EQ(geometry.width, WIDTH);
    EXPECT_EQ(geometry.height, HEIGHT);
    EXPECT_EQ(frame->x(), X);
    EXPECT_EQ(frame->y(), Y);
    // A later move follows the same rule: frame_move reports where the client area went, not where
    // the decoration frame went.
    frame->set_position(260, 180);
    EXPECT_TRUE(pump_until([&] { return frame->logged("frame_move 260 180"); }));
    EXPECT_EQ(probe.geometry(window).x, 260);
    EXPECT_EQ(probe.geometry(window).y, 180);
}

TEST_F(FrameWindowManagerXTest, MinimizeReportsAnEmptyClientAndRestoreOnlyTheSize) {
    // Minimizing unmaps the window, so it still exists but is not viewable, and logs exactly a
    // minimize event followed by an empty client size.
    frame->set_show_state(SHOW_MINIMIZED, 0);
    EXPECT_TRUE(pump_until([&] { return frame->logged("resize 0 0"); }));
    EXPECT_EQ(frame->log, (Strings{"minimize", "resize 0 0"}));
    EXPECT_EQ(frame->width(), 0);
    EXPECT_TRUE(probe.exists(window));
    EXPECT_FALSE(probe.viewable(window));

    frame->log.clear();
    // Restoring brings back the former size through a resize alone. The 200 ms drain confirms that
    // no minimize or maximize event arrives late.
    frame->set_show_state(SHOW_NORMAL, 0);
    EXPECT_TRUE(pump_until([&] { return probe.viewable(window); }));
    EXPECT_TRUE(pump_until([&] { return frame->logged("resize 320 240"); }));
    pump_for(200ms);
    EXPECT_TRUE(frame->lines("minimize").empty());
    EXPECT_TRUE(frame->lines("maximize").empty());
    EXPECT_EQ(frame->width(), WIDTH);
}

TEST_F(FrameWindowManagerXTest, MaximizeReportsTheLargerClientAndRestoreTheFormerOne) {
    frame->set_show_state(SHOW_MAXIMIZED, 0);
    // The maximized size depends on the screen, so the test only waits for the width to grow past
    // the normal one.
    EXPECT_TRUE(pump_until([&] { return frame->width() > WIDTH; }));
    pump_for(200ms);
    const Strings resizes = frame->lines("resize");
    ASSERT_FALSE(resizes.empty());
    EXPECT_FALSE(frame->lines("maximize").empty());
    // The maximize event comes right before the resize that carries the maximized size.
    const std::string last_resize = resizes.back();
    // In the reversed log, last + 1 is the entry logged just before the final resize.
    const auto last = std::find(frame->log.rbegin(), frame->log.rend(), last_resize);
    ASSERT_NE(last + 1, frame->log.rend());
    EXPECT_EQ(*(last + 1), "maximize");
    EXPECT_EQ(probe.geometry(window).width, frame->width());
    EXPECT_EQ(probe.geometry(window).height, frame->height());

    frame->log.clear();
    // Restoring must return both dimensions without reporting any new state event.
    frame->set_show_state(SHOW_NORMAL, 0);
    EXPECT_TRUE(pump_until([&] { return frame->width() == WIDTH; }));
    pump_for(200ms);
    EXPECT_EQ(frame->height(), HEIGHT);
    EXPECT_TRUE(frame->lines("maximize").empty());
    EXPECT_TRUE(frame->lines("minimize").empty());
}

// Held input is released when the window loses the focus or is minimised: the releases then
// go to another window, and nothing may stay held in the frame (a goal following the bare
// pointer, a camera orbiting on hover, a plain drag on the vertical plane).
TEST_F(FrameWindowManagerXTest, LosingTheFocusOrMinimizingReleasesHeldButtonsAndKeys) {
    struct Case {
        const char* what;
        std::function<void()> leave;
        std::function<void()> come_back;
    };
    // Each case pairs a way to take the frame out of the focus with a way to bring it back.
    const Case cases[] = {
        {"another window takes the focus", [&] { probe.focus_another_window(X + WIDTH + 60, Y); },
         [&] {
             probe.move_pointer(X + 40, Y + 40);
             probe.click(2);  // a click brings the focus back
         }},
        {"minimized",
         [&] {
             frame->set_show_state(SHOW_MINIMIZED, 0);
             EXPECT_TRUE(pump_until([&] { return frame->logged("minimize"); }));
         },
         [&] {
             frame->set_show_state(SHOW_NORMAL, 0);
             EXPECT_TRUE(pump_until([&] { return probe.viewable(window); }));
         }},
    };
    const Zeph::Input::InputState& input = frame->input_state();
    for (const Case& c : cases) {
        probe.move_pointer(X + 40, Y + 40);
        // A middle click gives the frame the focus without touching the left and right flags the
        // test checks.
        probe.click(2);
        probe.key("Shift_L", true);
        probe.button(1, true);
        probe.button(3, true);
        EXPECT_TRUE(pump_until([&] {
            return input.is_key_down(Zeph::Input::KEY_SHIFT) && input.left_down && input.right_down;
        })) << c.what;

        c.leave();
        // After the drain, the releases happen while the frame is away and the pointer is outside
        // it, so the frame never receives them.
        pump_for(200ms);
        probe.move_pointer(X + WIDTH + 300, Y + HEIGHT + 300);
        probe.button(1, false);
        probe.button(3, false);
        probe.key("Shift_L", false);
        c.come_back();
        pump_for(300ms);
        EXPECT_FALSE(input.left_down) << c.what;
        EXPECT_FALSE(input.right_down) << c.what;
        EXPECT_FALSE(input.is_key_down(Zeph::Input::KEY_SHIFT)) << c.what;
        // Its release went elsewhere: the key's next press is no repeat.
        probe.move_pointer(X + 40, Y + 40);
        probe.click(2);
        frame->log.clear();
        probe.key("Shift_L", true);
        // lines matches by prefix, so it would also list repeat-marked presses. The first entry
        // must be a plain "key_down 16", the code paired with Shift here, which shows the missed
        // release left no repeat state behind.
        EXPECT_TRUE(pump_until([&] { return !frame->lines("key_down 16").empty(); })) << c.what;
        EXPECT_EQ(frame->lines("key_down 16").front(), "key_down 16") << c.what;
        probe.key("Shift_L", false);
        EXPECT_TRUE(pump_until([&] { return frame->logged("key_up 16"); })) << c.what;
    }
}
