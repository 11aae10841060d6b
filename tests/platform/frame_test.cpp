/*
 * Checks frames and native windows against a fake backend that keeps each created window's
 * parameters and logs platform calls as strings, read through the fixture's `backend` after each
 * action. RecordingFrame logs its own draw calls in `calls`. PreconditionRecorder collects the
 * precondition messages raised while it lives, so a failed check is seen as a message and the code
 * under test keeps running. The tests cover creation and naming, registry membership, client-area
 * geometry, titles, show-state commands and the order of a redraw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frame_base.h"
#include "platform/native_window.h"
#include "tests/platform/fake_platform.h"
#include "tests/platform/recording_frame.h"
#include "tests/support/precondition_recorder.h"

using namespace Zeph::Frame;
using namespace Zeph::Flags;
using Zeph::Native::FakeBackend;
using Strings = std::vector<std::string>;

using FrameTest = FakePlatformTest;

TEST_F(FrameTest, NewFrameHasInitialStateAndHiddenDefaultWindow) {
    RecordingFrame frame(STYLE_BORDER | STYLE_TITLEBAR | STYLE_RESIZABLE,
                         BUTTON_MINIMIZE | BUTTON_MAXIMIZE | BUTTON_CLOSE);
    EXPECT_EQ(frame.width(), 118);
    EXPECT_EQ(frame.height(), 33);
    EXPECT_EQ(frame.x(), 0);
    EXPECT_EQ(frame.y(), 0);
    EXPECT_EQ(frame.show_state(), SHOW_HIDDEN);
    const Zeph::Input::InputState& input = frame.input_state();
    EXPECT_FALSE(input.left_down || input.middle_down || input.right_down);
    EXPECT_EQ(input.previous_x, -1);
    EXPECT_EQ(input.previous_y, -1);
    EXPECT_TRUE(input.keys.empty());

    // Only the frame's own window exists, and creating it issues no show or animate call, so the
    // frame starts hidden until a show state is set.
    ASSERT_EQ(backend.windows.size(), 1u);
    const FakeBackend::CreatedWindow& window = backend.windows[0];
    EXPECT_EQ(window.title, u"[default title]");
    EXPECT_EQ(window.style, 0x06000000u | 0x00040000u | 0x00C00000u | 0x00800000u | 0x00020000u |
                                0x00010000u | 0x80880000u);
    EXPECT_EQ(window.ex_style, 0u);
    EXPECT_EQ(window.x, 0);
    EXPECT_EQ(window.y, 0);
    EXPECT_EQ(window.width, 118);
    EXPECT_EQ(window.height, 33);
    EXPECT_EQ(window.parent, 0u);
    EXPECT_TRUE(backend.calls_starting_with("show_window").empty());
    EXPECT_TRUE(backend.calls_starting_with("animate_window").empty());
    EXPECT_EQ((*Zeph::frame_registry())[window.handle], &frame);
}

TEST_F(FrameTest, WindowsAreNamedInCreationOrderAndChildrenNameTheirParent) {
    // A bare NativeWindow takes its name from the same counter as frames, so it gets window0 and
    // the frames get window1 and window2. A count of 3 after three windows shows the counter
    // starts each test at zero.
    NativeWindow private_window(STYLE_BORDER | STYLE_TITLEBAR, BUTTON_CLOSE, nullptr, 0, 0, 10, 10);
    RecordingFrame first;
    RecordingFrame second(STYLE_TOOL, BUTTON_NONE, &first);
    EXPECT_EQ(private_window.class_name(), u"window0");
    EXPECT_EQ(first.native_window().class_name(), u"window1");
    EXPECT_EQ(second.native_window().class_name(), u"window2");
    EXPECT_EQ(window_counter(), 3);
    ASSERT_EQ(backend.windows.size(), 3u);
    EXPECT_EQ(backend.windows[1].class_name, u"window1");
    EXPECT_EQ(backend.windows[2].parent, first.native_window().handle());
    // The tool-styled child gets extended style 0x80, the same value the tool window passes to the
    // rectangle adjustment further down.
    EXPECT_EQ(backend.windows[2].ex_style, 0x80u);
}

TEST_F(FrameTest, DestroyingAFrameLeavesTheRegistryAndDestroysItsWindow) {
    auto* frame = new RecordingFrame();
    const Zeph::Native::WindowHandle handle = frame->native_window().handle();
    ASSERT_EQ(Zeph::frame_registry()->count(handle), 1u);
    delete frame;
    EXPECT_EQ(Zeph::frame_registry()->count(handle), 0u);
    EXPECT_EQ(backend.destroyed_windows, std::vector<Zeph::Native::WindowHandle>{handle});
}

TEST_F(FrameTest, NonPositiveWindowSizeIsReported) {
    PreconditionRecorder recorder;
    // A zero width triggers the generic message, not a size-specific one.
    NativeWindow window(STYLE_NONE, BUTTON_NONE, nullptr, 0, 0, 0, 5);
    EXPECT_EQ(recorder.messages(), Strings{"Implementation error!"});
}

TEST_F(FrameTest, SizeAndPositionPlaceTheClientAreaThroughTheAdjustedRectangle) {
    // A caption and a sizing frame: the fake adds 20 on top and 4 on every side.
    RecordingFrame frame(STYLE_BORDER | STYLE_TITLEBAR | STYLE_RESIZABLE, BUTTON_CLOSE);
    const std::string handle = std::to_string(frame.native_window().handle());
    frame.set_size(1024, 768);
    EXPECT_EQ(frame.width(), 1024);
    EXPECT_EQ(frame.height(), 768);
    frame.set_position(200, 100);
    EXPECT_EQ(frame.x(), 200);
    EXPECT_EQ(frame.y(), 100);
    // Worked numbers: the adjusted rectangle adds 4 to each side of 1024x768 and 20 more on top,
    // so it is 1032 wide and 768+24+4 = 796 high. Its corner lies 4 left of and 24 above the
    // client corner, so (0,0) puts it at (-4,-24) and (200,100) at (196,76).
    EXPECT_EQ(backend.calls_starting_with("move_window"),
              (Strings{"move_window " + handle + " -4 -24 1032 796 no-repaint",
                       "move_window " + handle + " 196 76 1032 796 no-repaint"}));
    // Each set_size and set_position runs the adjustment again with the same style, which gives
    // two identical adjust calls.
    EXPECT_EQ(backend.calls_starting_with("adjust_window_rect"),
              (Strings(2, "adjust_window_rect 0x86cc0000 0x0 no-menu")));
}

TEST_F(FrameTest, ToolWindowIsAdjustedWithItsExtendedStyle) {
    RecordingFrame frame(STYLE_TOOL | STYLE_TITLEBAR, BUTTON_NONE);
    frame.set_size(200, 100);
    EXPECT_EQ(backend.calls_starting_with("adjust_window_rect"),
              Strings{"adjust_window_rect 0x86c00000 0x80 no-menu"});
}

TEST_F(FrameTest, BadSizeIsReportedButStoredAndApplied) {
    RecordingFrame frame(STYLE_NONE, BUTTON_NONE);
    PreconditionRecorder recorder;
    // The size precondition only reports. The bad values are still stored and passed on to one
    // move_window call.
    frame.set_size(0, -3);
    EXPECT_EQ(recorder.messages(), Strings{"Frame size must be positive (got (0,-3))!"});
    EXPECT_EQ(frame.width(), 0);
    EXPECT_EQ(frame.height(), -3);
    EXPECT_EQ(backend.calls_starting_with("move_window").size(), 1u);
}

TEST_F(FrameTest, TitleWidensEachByte) {
    RecordingFrame frame;
    frame.set_title("Inverse Kinematics - Corvandi - 2014");
    frame.set_title("caf\xe9");
    const std::string handle = std::to_string(frame.native_window().handle());
    EXPECT_EQ(backend.calls_starting_with("set_window_text"),
              (Strings{"set_window_text " + handle + " Inverse Kinematics - Corvandi - 2014",
                       "set_window_text " + handle + " caf\\u0xe9"}));
}

// The cases in the next test imply the state order: normal 0, hidden 1, minimized 2, maximized 3,
// reserved 4. -1 on the diagonal is a same-state request, and -2 marks reserved or out-of-range
// states, as the two checks after the loop show.
TEST_F(FrameTest, ShowStateTransitionsIssueTheTableCommands) {
    // Rows: from; columns: to. -1 and -2 are the failed transitions.
    const int table[5][5] = {
        {-1, 0x10000, 6, 3, -2}, {5, -1, 7, 7, -2},    {9, 9, -1, 3, -2},
        {9, 9, 6, -1, -2},       {-2, -2, -2, -2, -2},
    };
    for (int from = 0; from < 5; ++from) {
        for (int to = 0; to < 5; ++to) {
            EXPECT_EQ(show_command(from, to), table[from][to]) << from << " -> " << to;
        }
    }
    EXPECT_EQ(show_command(5, 0), -2);
    EXPECT_EQ(show_command(0, -1), -2);
}

TEST_F(FrameTest, ShowStateGoesToShowOrFadeAndRecordsTheRequest) {
    struct Case {
        int from;  // reached first without fading
        int to;
        int blending_ms;
        std::string call;  // the platform call of the second transition ("" for none)
        Strings messages;
    };
    // With a positive blending time, the fade call carries the table's command plus 0x80000.
    // Hidden to normal is 5, so faded it is 0x80005. Normal to hidden is the table's 0x10000, so
    // faded it is 0x90000, but at 0 ms it becomes show_window 0.
    const Case cases[] = {
        {SHOW_HIDDEN, SHOW_NORMAL, 0, "show_window 5", {}},
        {SHOW_HIDDEN, SHOW_NORMAL, 200, "animate_window 200 0x80005", {}},
        {SHOW_NORMAL, SHOW_HIDDEN, 150, "animate_window 150 0x90000", {}},
        // Hiding at once is the hide command, not the fade flag.
        {SHOW_NORMAL, SHOW_HIDDEN, 0, "show_window 0", {}},
        {SHOW_NORMAL, SHOW_MINIMIZED, 0, "show_window 6", {}},
        {SHOW_HIDDEN, SHOW_MAXIMIZED, 0, "show_window 7", {}},
        {SHOW_MINIMIZED, SHOW_NORMAL, 0, "show_window 9", {}},
        {SHOW_MAXIMIZED, SHOW_MINIMIZED, 40, "animate_window 40 0x80006", {}},
        {SHOW_HIDDEN, SHOW_HIDDEN, 0, "", {"Implementation error!"}},
        {SHOW_HIDDEN, SHOW_RESERVED, 100, "", {"Not implemented!"}},
        {SHOW_HIDDEN,
         SHOW_NORMAL,
         -1,
         "animate_window -1 0x80005",
         {"Blending time must be nonnegative!"}},
    };
    for (const Case& c : cases) {
        RecordingFrame frame;
        const std::string handle = std::to_string(frame.native_window().handle());
        // Each case uses a fresh hidden frame. Any other start state is reached without blending,
        // and its calls are cleared, so only the second transition's call is compared.
        if (c.from != SHOW_HIDDEN) {
            frame.set_show_state(c.from, 0);
        }
        backend.calls.clear();
        PreconditionRecorder recorder;
        frame.set_show_state(c.to, c.blending_ms);
        Strings expected_calls;
        if (!c.call.empty()) {
            // The case strings leave out the handle, so it is inserted after the call name.
            const std::size_t space = c.call.find(' ');
            expected_calls.push_back(c.call.substr(0, space) + " " + handle + c.call.substr(space));
        }
        EXPECT_EQ(backend.calls, expected_calls) << c.from << " -> " << c.to;
        EXPECT_EQ(recorder.messages(), c.messages) << c.from << " -> " << c.to;
        // Reported or failed transitions still store the requested state.
        EXPECT_EQ(frame.show_state(), c.to);
    }
}

TEST_F(FrameTest, RedrawDrawsThenFinishesThenSwaps) {
    RecordingFrame frame;
    const std::string handle = std::to_string(frame.native_window().handle());
    backend.calls.clear();
    // redraw(false) only draws. redraw(true) follows the draw with finish and then a buffer swap
    // of this window, in that order.
    frame.redraw(false);
    EXPECT_EQ(frame.calls, Strings{"draw"});
    EXPECT_TRUE(backend.calls.empty());
    frame.redraw(true);
    EXPECT_EQ(frame.calls, (Strings{"draw", "draw"}));
    EXPECT_EQ(backend.calls, (Strings{"finish", "swap_buffers " + handle}));
}
