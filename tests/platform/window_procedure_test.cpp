/*
 * Drives window_procedure directly, and process_messages through the fake backend's queue, to pin
 * down how native messages reach a frame's handlers and its input state. WindowProcedureTest uses
 * a RecordingFrame, whose calls list shows which handlers ran and in what order. InputStateTest
 * uses ObservingFrame, which also snapshots the input state and event fields as each handler runs.
 * Both fixtures build their frame as a member, so its native window handle is the one
 * window_procedure maps back to that frame; any other handle falls through to the backend's
 * default processing, which the backend from FakePlatformTest records along with its queued
 * messages.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/key_codes.h"
#include "platform/message_parameters.h"
#include "platform/native.h"
#include "platform/window_procedure.h"
#include "tests/platform/fake_platform.h"
#include "tests/platform/recording_frame.h"

using namespace Zeph::Native;
using Zeph::Input::process_messages;
using Zeph::Input::window_procedure;
using Strings = std::vector<std::string>;

using Zeph::Input::KEY_ESCAPE;
using Zeph::Input::KEY_SHIFT;
using Zeph::Input::KEY_SPACE;

class WindowProcedureTest : public FakePlatformTest {
  protected:
    // Calls the procedure as the platform would, for the frame's own window, and passes its result
    // back so tests can check that handled messages return 0.
    std::int64_t send(std::uint32_t message, std::uint64_t wparam = 0, std::int64_t lparam = 0) {
        return window_procedure(frame.native_window().handle(), message, wparam, lparam);
    }

    RecordingFrame frame;
};

// Each case lists the expected handlers in order, from on_event down to the most specific one.
// WM_SIZE with a nonzero kind runs two dispatches: a minimize or maximize event, then a resize.
// Kinds 3 and 4 run the maximize chain and kind 5 runs nothing, yet every case still returns 0.
TEST_F(WindowProcedureTest, EachMessageRunsItsHandlerChainMostGeneralFirst) {
    struct Case {
        std::uint32_t message;
        std::uint64_t wparam;
        std::int64_t lparam;
        Strings handlers;
    };
    const Case cases[] = {
        {WM_KEYDOWN, 83, 0, {"on_event", "on_key_event", "on_key_down"}},
        {WM_KEYUP, 83, 0, {"on_event", "on_key_event", "on_key_up"}},
        {WM_CHAR, 115, 0, {"on_event", "on_character"}},
        {WM_LBUTTONDOWN,
         0,
         0,
         {"on_event", "on_mouse_event", "on_mouse_button", "on_mouse_left", "on_mouse_left_down"}},
        {WM_LBUTTONUP,
         0,
         0,
         {"on_event", "on_mouse_event", "on_mouse_button", "on_mouse_left", "on_mouse_left_up"}},
        {WM_MBUTTONDOWN,
         0,
         0,
         {"on_event", "on_mouse_event", "on_mouse_button", "on_mouse_middle",
          "on_mouse_middle_down"}},
        {WM_MBUTTONUP,
         0,
         0,
         {"on_event", "on_mouse_event", "on_mouse_button", "on_mouse_middle",
          "on_mouse_middle_up"}},
        {WM_RBUTTONDOWN,
         0,
         0,
         {"on_event", "on_mouse_event", "on_mouse_button", "on_mouse_right",
          "on_mouse_right_down"}},
        {WM_RBUTTONUP,
         0,
         0,
         {"on_event", "on_mouse_event", "on_mouse_button", "on_mouse_right", "on_mouse_right_up"}},
        {WM_MOUSEWHEEL,
         static_cast<std::uint64_t>(pack_words(0, 120)),
         0,
         {"on_event", "on_mouse_event", "on_mouse_scroll"}},
        {WM_MOUSEHWHEEL,
         static_cast<std::uint64_t>(pack_words(0, -120)),
         0,
         {"on_event", "on_mouse_event", "on_mouse_scroll"}},
        {WM_MOUSEMOVE, 0, pack_words(3, 4), {"on_event", "on_mouse_event", "on_mouse_move"}},
        {WM_COMMAND, 7, 0, {"on_event", "on_frame_menu_item"}},
        {WM_CLOSE, 0, 0, {"on_event", "on_frame_event", "on_frame_close"}},
        {WM_MOVE, 0, pack_words(10, 20), {"on_event", "on_frame_event", "on_frame_move"}},
        {WM_SIZE,
         SIZE_RESTORED,
         pack_words(640, 480),
         {"on_event", "on_frame_event", "on_frame_resize"}},
        {WM_SIZE,
         SIZE_MINIMIZED,
         0,
         {"on_event", "on_frame_event", "on_frame_minimize", "on_event", "on_frame_event",
          "on_frame_resize"}},
        {WM_SIZE,
         SIZE_MAXIMIZED,
         pack_words(1920, 1080),
         {"on_event", "on_frame_event", "on_frame_maximize", "on_event", "on_frame_event",
          "on_frame_resize"}},
        {WM_SIZE,
         3,
         pack_words(5, 5),
         {"on_event", "on_frame_event", "on_frame_maximize", "on_event", "on_frame_event",
          "on_frame_resize"}},
        {WM_SIZE,
         4,
         pack_words(5, 5),
         {"on_event", "on_frame_event", "on_frame_maximize", "on_event", "on_frame_event",
          "on_frame_resize"}},
        {WM_SIZE, 5, pack_words(5, 5), {}},
    };
    // The frame is shared by all cases, and its calls and events accumulate, so both are cleared
    // before each message.
    for (const Case& c : cases) {
        frame.calls.clear();
        frame.events.clear();
        EXPECT_EQ(send(c.message, c.wparam, c.lparam), 0) << c.message;
        EXPECT_EQ(frame.calls, c.handlers) << c.message << " " << c.wparam;
        // All handlers of one dispatch see the same event object.
        const std::size_t per_event = c.message == WM_SIZE && c.wparam != 0 ? 3 : c.handlers.size();
        // per_event is 3 for the two-dispatch WM_SIZE cases, so events 0 to 2 must equal event 0
        // and events 3 to 5 must equal event 3. For example, i = 4 compares with events[4 - 4 % 3]
        // = events[3]. For every other message, each event is compared with the first.
        for (std::size_t i = 0; i < frame.events.size(); ++i) {
            EXPECT_EQ(frame.events[i], frame.events[i - i % per_event]) << c.message;
        }
    }
    // None of these messages goes on to default processing, not even the WM_SIZE kind that runs no
    // handler.
    EXPECT_TRUE(backend.default_processed.empty());
}

// Messages the procedure does not handle, and any message for a window no frame owns, go to the
// backend's default processing, and its result is returned unchanged.
TEST_F(WindowProcedureTest, OtherMessagesAndUnownedWindowsGoToDefaultProcessing) {
    backend.default_result = 1234;
    const WindowHandle handle = frame.native_window().handle();
    struct Case {
        WindowHandle window;
        std::uint32_t message;
    };
    const Case cases[] = {
        {handle, 0x0104},         // WM_SYSKEYDOWN
        {handle, 0x020B},         // WM_XBUTTONDOWN
        {handle, 0x000F},         // WM_PAINT
        {handle + 50, WM_CLOSE},  // a window no frame owns
        {handle + 50, WM_KEYDOWN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window_procedure(c.window, c.message, 9, 11), 1234) << c.message;
    }
    ASSERT_EQ(backend.default_processed.size(), 5u);
    // Entry 3 is the first unowned case; the window handle and both parameters reach the backend
    // untouched.
    EXPECT_EQ(backend.default_processed[3].window, handle + 50);
    EXPECT_EQ(backend.default_processed[3].message, WM_CLOSE);
    EXPECT_EQ(backend.default_processed[3].wparam, 9u);
    EXPECT_EQ(backend.default_processed[3].lparam, 11);
    // Even the WM_CLOSE and WM_KEYDOWN sent to the unowned window run no handler of this frame.
    EXPECT_TRUE(frame.calls.empty());
}

// Records what the input state and the event say while the handlers run.
class ObservingFrame : public RecordingFrame {
  public:
    // on_event runs first in every chain, so each snapshot shows the input state as it stands when
    // the event is dispatched. Because this override does not call RecordingFrame's version,
    // on_event leaves no entry in calls.
    void on_event(const Zeph::Input::Events::EventBase&) override {
        const Zeph::Input::InputState& input = input_state();
        seen.push_back({input.x, input.y, input.dx, input.dy, input.scroll_x, input.scroll_y,
                        input.is_key_down(KEY_SHIFT), input.left_down, input.middle_down,
                        input.right_down});
    }
    void on_mouse_move(const Zeph::Input::Events::EventMouseMove& event) override {
        moves.push_back({event.x, event.y, event.dx, event.dy});
    }
    void on_mouse_scroll(const Zeph::Input::Events::EventMouseScroll& event) override {
        scrolls.push_back({event.horizontal, event.vertical});
    }
    void on_key_event(const Zeph::Input::Events::EventKeyBase& event) override {
        keys.push_back({event.type, event.key});
    }
    // Calling the base keeps on_key_down in calls, which the process_messages test expects, before
    // the repeat flag is recorded.
    void on_key_down(const Zeph::Input::Events::EventKeyDown& event) override {
        RecordingFrame::on_key_down(event);
        repeats.push_back(event.repeat);
    }
    void on_character(const Zeph::Input::Events::EventCharacter& event) override {
        characters += event.unit;
    }
    void on_frame_move(const Zeph::Input::Events::EventFrameMove& event) override {
        // Pairs the event's position with the frame's own x() and y() as read inside the handler,
        // showing whether the frame was updated before the event.
        frame_moves.push_back({event.x, event.y, x(), y()});
    }
    void on_frame_resize(const Zeph::Input::Events::EventFrameResize& event) override {
        resizes.push_back({event.width, event.height, width(), height()});
    }
    void on_frame_menu_item(const Zeph::Input::Events::EventFrameMenuItem& event) override {
        menu_items.push_back({event.first, event.second});
    }

    // One snapshot per dispatch: pointer position, motion, scroll amounts, Shift, and the three
    // button flags.
    struct Seen {
        int x, y, dx, dy, scroll_x, scroll_y;
        bool shift, left, middle, right;
    };
    std::vector<Seen> seen;
    // Each inner vector holds fields in the order its handler pushes them; for example, moves are
    // {x, y, dx, dy}.
    std::vector<std::vector<int>> moves;
    std::vector<std::vector<int>> scrolls;
    // Each entry is {type, key}.
    std::vector<std::vector<int>> keys;
    std::vector<bool> repeats;
    std::vector<std::vector<int>> frame_moves;
    std::vector<std::vector<int>> resizes;
    std::vector<std::vector<std::uintptr_t>> menu_items;
    // UTF-16 units are appended in arrival order, so a surrogate pair joins back into one
    // character.
    std::u16string characters;
};

class InputStateTest : public FakePlatformTest {
  protected:
    // The result is dropped; these tests check the recorded state and events instead.
    void send(std::uint32_t message, std::uint64_t wparam = 0, std::int64_t lparam = 0) {
        window_procedure(frame.native_window().handle(), message, wparam, lparam);
    }

    ObservingFrame frame;
};

TEST_F(InputStateTest, MouseMovesReportMotionFromThePreviousPositionOnlyDuringDispatch) {
    // With no earlier position, the first move's motion counts from (0, 0), so it reports (10, 5).
    send(WM_MOUSEMOVE, 0, pack_words(10, 5));
    send(WM_MOUSEMOVE, 0, pack_words(12, 5));
    // Coordinates are signed 16-bit words: left of and above the client area is negative.
    send(WM_MOUSEMOVE, 0, pack_words(-3, -7));
    // For the third move, -3 - 12 = -15 and -7 - 5 = -12.
    EXPECT_EQ(frame.moves,
              (std::vector<std::vector<int>>{{10, 5, 10, 5}, {12, 5, 2, 0}, {-3, -7, -15, -12}}));
    ASSERT_EQ(frame.seen.size(), 3u);
    EXPECT_EQ(frame.seen[1].dx, 2);
    EXPECT_EQ(frame.seen[1].x, 12);
    // Outside dispatch, the motion reads 0, while previous_x and previous_y keep the position the
    // last move started from.
    const Zeph::Input::InputState& input = frame.input_state();
    EXPECT_EQ(input.dx, 0);
    EXPECT_EQ(input.dy, 0);
    EXPECT_EQ(input.x, -3);
    EXPECT_EQ(input.y, -7);
    EXPECT_EQ(input.previous_x, 12);
    EXPECT_EQ(input.previous_y, 5);
}

TEST_F(InputStateTest, WheelNotchesGiveScaledAmountsOnlyDuringDispatch) {
    // Amounts are the wheel delta times 120, so -120 gives -14400 and 240 gives 28800. The low
    // word does not change the amount.
    send(WM_MOUSEWHEEL, static_cast<std::uint64_t>(pack_words(0, -120)));
    send(WM_MOUSEWHEEL, static_cast<std::uint64_t>(pack_words(0x0008, 240)));
    // The horizontal wheel fills the horizontal amount and leaves the vertical one at 0.
    send(WM_MOUSEHWHEEL, static_cast<std::uint64_t>(pack_words(0, 120)));
    EXPECT_EQ(frame.scrolls, (std::vector<std::vector<int>>{{0, -14400}, {0, 28800}, {14400, 0}}));
    ASSERT_EQ(frame.seen.size(), 3u);
    EXPECT_EQ(frame.seen[0].scroll_y, -14400);
    EXPECT_EQ(frame.seen[2].scroll_x, 14400);
    // Scroll amounts exist only while their event is dispatched; afterwards both read 0.
    EXPECT_EQ(frame.input_state().scroll_x, 0);
    EXPECT_EQ(frame.input_state().scroll_y, 0);
}

TEST_F(InputStateTest, KeyStateIsUpdatedBeforeTheEventAndRepeatsAreKeyDowns) {
    send(WM_KEYDOWN, KEY_SHIFT);
    send(WM_KEYDOWN, KEY_SHIFT);
    ASSERT_EQ(frame.seen.size(), 2u);
    // Shift already reads down in the snapshot taken by the first key-down's own on_event.
    EXPECT_TRUE(frame.seen[0].shift);
    send(WM_KEYUP, KEY_SHIFT);
    // Likewise, the key-up's snapshot already sees Shift released.
    EXPECT_FALSE(frame.seen[2].shift);
    EXPECT_FALSE(frame.input_state().is_key_down(KEY_SHIFT));
    // The second key-down of a held key is still reported with the key-down type, not as a
    // separate kind.
    EXPECT_EQ(frame.keys, (std::vector<std::vector<int>>{{1, 16}, {1, 16}, {2, 16}}));
    // A key never seen reads up and is not added.
    EXPECT_FALSE(frame.input_state().is_key_down(KEY_ESCAPE));
    // Only key messages add entries, so after Shift's press and release the map holds Shift alone,
    // marked up.
    EXPECT_EQ(frame.input_state().keys, (std::map<std::uint32_t, bool>{{KEY_SHIFT, false}}));
}

// The backends mark a held key's auto-repeat as Win32 does, with the previous key state in
// bit 30 of the second parameter; the key-down event says so.
TEST_F(InputStateTest, KeyDownWithThePreviousKeyStateBitIsARepeat) {
    const WindowHandle handle = frame.native_window().handle();
    constexpr std::uint32_t scan_code = 65;
    // key_parameter sets bit 30 when its last argument is true. The queue is drained in order by
    // process_messages.
    backend.messages = {
        {handle, WM_KEYDOWN, KEY_SPACE, key_parameter(scan_code, false)},
        {handle, WM_KEYDOWN, KEY_SPACE, key_parameter(scan_code, true)},
        {handle, WM_KEYDOWN, KEY_SPACE, key_parameter(scan_code, true)},
        {handle, WM_KEYUP, KEY_SPACE, key_parameter(scan_code, true)},
        {handle, WM_KEYDOWN, KEY_SPACE, key_parameter(scan_code, false)},
        // The bit decides, not the key state: a key down already, with the extended-key bit
        // 24 set and bit 30 clear, is pressed anew.
        {handle, WM_KEYDOWN, KEY_SPACE, key_parameter(scan_code, false) | (1 << 24)},
    };
    process_messages();
    // There is one repeat flag per key-down. The key-up adds a key event but no repeat entry, so
    // keys holds six entries and repeats holds five.
    EXPECT_EQ(frame.repeats, (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(frame.keys.size(), 6u);
    // The last key-down left Space held.
    EXPECT_TRUE(frame.input_state().is_key_down(KEY_SPACE));
}

// A character beyond the basic plane comes as its two surrogates, each an event of its own.
TEST_F(InputStateTest, CharacterMessagesDeliverTheirUtf16Units) {
    // The loop also visits the literal's terminating zero, hence the check. The last character is
    // sent as two units.
    for (const char16_t unit : u"7\u00e9\U0001F600") {
        if (unit != 0) {
            send(WM_CHAR, unit);
        }
    }
    EXPECT_EQ(frame.characters, u"7\u00e9\U0001F600");
}

TEST_F(InputStateTest, ButtonFlagsFollowPressesAndAreSetDuringTheirEvent) {
    struct Case {
        std::uint32_t message;
        bool left, middle, right;
    };
    // The cases run in order on one frame, so each row's flags are cumulative. After the three
    // presses all buttons are down, and the releases clear them one at a time; each flag already
    // has its new value in the event's own snapshot.
    const Case cases[] = {
        {WM_LBUTTONDOWN, true, false, false}, {WM_RBUTTONDOWN, true, false, true},
        {WM_MBUTTONDOWN, true, true, true},   {WM_LBUTTONUP, false, true, true},
        {WM_MBUTTONUP, false, false, true},   {WM_RBUTTONUP, false, false, false},
    };
    for (const Case& c : cases) {
        send(c.message);
        const ObservingFrame::Seen& seen = frame.seen.back();
        EXPECT_EQ(seen.left, c.left) << c.message;
        EXPECT_EQ(seen.middle, c.middle) << c.message;
        EXPECT_EQ(seen.right, c.right) << c.message;
    }
}

// A press or release carries the pointer's position, taken before its event: the next move
// counts its motion from there even when no move reported how the pointer got there (the
// window came back under a pointer moved meanwhile).
TEST_F(InputStateTest, ButtonMessagesTakeThePointerPositionTheyCarry) {
    const std::uint32_t buttons[] = {WM_LBUTTONDOWN, WM_LBUTTONUP,   WM_MBUTTONDOWN,
                                     WM_MBUTTONUP,   WM_RBUTTONDOWN, WM_RBUTTONUP};
    for (std::uint32_t button : buttons) {
        // A move to (20, 20) comes first, so a stale position would show up as motion.
        send(WM_MOUSEMOVE, 0, pack_words(20, 20));
        send(button, 0, pack_words(821, 521));
        EXPECT_EQ(frame.seen.back().x, 821) << button;
        EXPECT_EQ(frame.seen.back().y, 521) << button;
        // The press or release itself reports no motion, even though the pointer jumped from (20,
        // 20).
        EXPECT_EQ(frame.seen.back().dx, 0) << button;
        send(WM_MOUSEMOVE, 0, pack_words(822, 523));
        // Motion counts from the button's position: 822 - 821 = 1 and 523 - 521 = 2.
        EXPECT_EQ(frame.moves.back(), (std::vector<int>{822, 523, 1, 2})) << button;
        // Signed words, as for moves: a release outside the client area.
        send(button, 0, pack_words(-4, 900));
        // -4 comes back as a negative x, not as a large unsigned word.
        EXPECT_EQ(frame.input_state().x, -4) << button;
        EXPECT_EQ(frame.input_state().y, 900) << button;
    }
}

// Losing the keyboard focus, or being minimised or hidden, releases everything held: the
// releases themselves go to another window and would never arrive.
TEST_F(InputStateTest, LosingTheFocusReleasesEveryHeldButtonAndKey) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint32_t, std::uint64_t>> held;
    };
    // The cases run on the same frame without a reset, so each one starts from the state the
    // previous WM_KILLFOCUS left, with everything released.
    const Case cases[] = {
        {"left button", {{WM_LBUTTONDOWN, 0}}},
        {"right button and Shift", {{WM_RBUTTONDOWN, 0}, {WM_KEYDOWN, KEY_SHIFT}}},
        {"every button and two keys",
         {{WM_LBUTTONDOWN, 0},
          {WM_MBUTTONDOWN, 0},
          {WM_RBUTTONDOWN, 0},
          {WM_KEYDOWN, KEY_SHIFT},
          {WM_KEYDOWN, 'S'}}},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        for (const auto& [message, wparam] : c.held) {
            send(message, wparam);
        }
        // The snapshot count is taken before the focus loss to show that the loss dispatches no
        // event.
        const std::size_t events = frame.seen.size();
        send(WM_KILLFOCUS);
        const Zeph::Input::InputState& input = frame.input_state();
        EXPECT_FALSE(input.left_down) << c.what;
        EXPECT_FALSE(input.middle_down) << c.what;
        EXPECT_FALSE(input.right_down) << c.what;
        // Keys stay in the map, but every one reads up, including 'S'.
        for (const auto& [key, down] : input.keys) {
            EXPECT_FALSE(down) << c.what << ", key " << key;
        }
        EXPECT_EQ(frame.seen.size(), events) << c.what << ": no event";
    }
    // The state then follows presses as before.
    send(WM_KEYDOWN, KEY_SHIFT);
    EXPECT_TRUE(frame.input_state().is_key_down(KEY_SHIFT));
}

TEST_F(InputStateTest, MoveAndSizeMessagesUpdateTheFrameBeforeTheirEvents) {
    send(WM_MOVE, 0, pack_words(-8, 300));
    send(WM_SIZE, SIZE_RESTORED, pack_words(40000, 30));  // sizes are unsigned words
    send(WM_SIZE, SIZE_MINIMIZED, 0);
    send(WM_SIZE, 9, pack_words(7, 7));  // unknown kind: swallowed
    // The frame's x() and y() already match the event's position inside the handler.
    EXPECT_EQ(frame.frame_moves, (std::vector<std::vector<int>>{{-8, 300, -8, 300}}));
    // The minimized resize carries an lparam of 0, so the frame's size becomes 0 by 0; the unknown
    // kind 9 adds no resize.
    EXPECT_EQ(frame.resizes, (std::vector<std::vector<int>>{{40000, 30, 40000, 30}, {0, 0, 0, 0}}));
    EXPECT_EQ(frame.width(), 0);
    EXPECT_EQ(frame.height(), 0);
    // Taking the new geometry from these messages never asks the backend to move the window.
    EXPECT_TRUE(backend.calls_starting_with("move_window").empty());
}

TEST_F(InputStateTest, MenuCommandsDeliverTheRegisteredPairOrZeros) {
    (*Zeph::menu_item_registry())[5] = {0xAB, 0xCD};
    // Identifier 5 was registered, so its pair is delivered; identifier 6 was not, so its event
    // carries zeros.
    send(WM_COMMAND, 5);
    send(WM_COMMAND, 0xFFFFFFFF00000006ull);  // only the low 32 bits are the identifier
    EXPECT_EQ(frame.menu_items, (std::vector<std::vector<std::uintptr_t>>{{0xAB, 0xCD}, {0, 0}}));
    // The lookup for the unregistered identifier 6 leaves an entry behind in the registry.
    EXPECT_EQ(Zeph::menu_item_registry()->count(6), 1u);
}

TEST_F(InputStateTest, MinMaxInfoIsWidenedWithoutAnEvent) {
    // Field order puts max_size (1920, 1080) second, min_track_size (100, 50) fourth and
    // max_track_size (1930, 1090) last; the structure's address travels in lparam.
    MinMaxInfo info{{0, 0}, {1920, 1080}, {0, 0}, {100, 50}, {1930, 1090}};
    send(WM_GETMINMAXINFO, 0, reinterpret_cast<std::int64_t>(&info));
    // Both maximum sizes are multiplied by 1024, while the minimum tracking size stays as it was.
    EXPECT_EQ(info.max_size.x, 1920 * 1024);
    EXPECT_EQ(info.max_size.y, 1080 * 1024);
    EXPECT_EQ(info.max_track_size.x, 1930 * 1024);
    EXPECT_EQ(info.max_track_size.y, 1090 * 1024);
    EXPECT_EQ(info.min_track_size.x, 100);
    // No handler runs for this message.
    EXPECT_TRUE(frame.seen.empty());
}

TEST_F(InputStateTest, ProcessMessagesDrainsTheQueueInOrderForEveryFrame) {
    ObservingFrame other;
    const WindowHandle first = frame.native_window().handle();
    const WindowHandle second = other.native_window().handle();
    backend.messages = {
        {first, WM_MOUSEMOVE, 0, pack_words(1, 2)},
        {second, WM_KEYDOWN, KEY_ESCAPE, 0},
        {first, WM_MOUSEMOVE, 0, pack_words(4, 6)},
        {second, WM_CLOSE, 0, 0},
    };
    // The queue mixes two windows. Each message reaches the frame that owns its handle, in queue
    // order.
    process_messages();
    EXPECT_TRUE(backend.messages.empty());
    // The second move's motion counts from the first: (4 - 1, 6 - 2) = (3, 4).
    EXPECT_EQ(frame.moves, (std::vector<std::vector<int>>{{1, 2, 1, 2}, {4, 6, 3, 4}}));
    EXPECT_EQ(other.keys, (std::vector<std::vector<int>>{{1, 27}}));
    // Only overrides that call the base record in calls. on_key_down does; ObservingFrame's
    // on_event and on_key_event do not, so they are missing here.
    EXPECT_EQ(other.calls, (Strings{"on_key_down", "on_frame_event", "on_frame_close"}));
    // Nothing waiting: returns at once.
    process_messages();
    EXPECT_EQ(frame.moves.size(), 2u);
}

// Win32 sends size, move, size-limit and close messages to the window procedure from inside
// other calls instead of queuing them; the backend hands them over through the seam.
TEST_F(InputStateTest, MessagesTheBackendSendsStraightReachTheFrame) {
    const WindowHandle handle = frame.native_window().handle();
    // send_message runs the procedure right away and returns its result, which is 0 for these
    // handled messages.
    EXPECT_EQ(backend.send_message({handle, WM_SIZE, SIZE_RESTORED, pack_words(300, 200)}), 0);
    EXPECT_EQ(backend.send_message({handle, WM_MOVE, 0, pack_words(40, 30)}), 0);
    MinMaxInfo info{{0, 0}, {800, 600}, {0, 0}, {1, 1}, {810, 610}};
    EXPECT_EQ(
        backend.send_message({handle, WM_GETMINMAXINFO, 0, reinterpret_cast<std::int64_t>(&info)}),
        0);
    EXPECT_EQ(backend.send_message({handle, WM_CLOSE, 0, 0}), 0);
    EXPECT_EQ(frame.resizes, (std::vector<std::vector<int>>{{300, 200, 300, 200}}));
    EXPECT_EQ(frame.frame_moves, (std::vector<std::vector<int>>{{40, 30, 40, 30}}));
    // The procedure widened the structure in place, just as when window_procedure is called
    // directly.
    EXPECT_EQ(info.max_track_size.x, 810 * 1024);
    EXPECT_EQ(frame.calls.back(), "on_frame_close");
    // None of the four messages reached default processing.
    EXPECT_TRUE(backend.default_processed.empty());

    // A window no frame owns yet (one being created) gets default processing.
    backend.default_result = 77;
    // The backend's default result comes back through send_message.
    EXPECT_EQ(backend.send_message({handle + 50, WM_SIZE, SIZE_RESTORED, pack_words(1, 1)}), 77);
    ASSERT_EQ(backend.default_processed.size(), 1u);
    EXPECT_EQ(backend.default_processed[0].window, handle + 50);
}
