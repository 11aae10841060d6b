/*
 * Checks an EventLogFrame on an X server with no window manager, where the frame's requests take
 * effect directly and the keyboard focus follows the pointer. XProbe reads properties, geometry
 * and the cursor image, and synthesizes pointer, button and key input. Each test acts through the
 * probe or the frame, then polls with pump_until until the frame's log or input state shows the
 * result. FrameKeyboardXTest changes layouts, groups and Num Lock, which the server shares among
 * all clients, and restores them when each test ends. Close requests go through an external tool
 * run by std::system.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "platform/frame_base.h"
#include "platform/key_codes.h"
#include "tests/platform/event_log_frame.h"
#include "tests/platform/shown_frame_test.h"
#include "tests/platform/x_probe.h"

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;
using namespace Zeph::Input;
using Zeph::Frame::SHOW_NORMAL;

// A frame shown on the real X server at a known place, without a window manager.
class FrameXTest : public ShownFrameTest<EventLogFrame, 120, 90, 320, 240> {
  protected:
    FrameXTest() {
        // Shown, and the frame has heard of its final geometry: no late message remains.
        const bool shown = pump_until([&] {
            // Waiting for both logged lines as well as viewability means the frame has received
            // its final geometry, so no late message lands in a test's cleared log.
            return probe.viewable(window) && frame->logged("frame_move 120 90") &&
                   frame->logged("resize 320 240");
        });
        EXPECT_TRUE(shown);
        frame->log.clear();
    }

    // Moves the pointer to a client-area point and waits until the frame has seen it.
    void point_at(int x, int y) {
        // The probe works in root coordinates. With no manager the client area sits at (X,Y), so
        // adding them turns client coordinates into root ones.
        probe.move_pointer(X + x, Y + y);
        EXPECT_TRUE(
            pump_until([&] { return frame->input_state().x == x && frame->input_state().y == y; }));
    }

    XProbe probe;
};

TEST_F(FrameXTest, WindowHasTheClassTitleSizeAndPositionAskedFor) {
    // This is the test's first window, so the counter names it window0. WM_CLASS carries that name
    // in both its name and class parts.
    EXPECT_EQ(frame->native_window().class_name(), u"window0");
    EXPECT_EQ(probe.wm_class_name(window), "window0");
    EXPECT_EQ(probe.wm_class_class(window), "window0");
    EXPECT_EQ(probe.property_text(window, "_NET_WM_NAME", "UTF8_STRING"), "Zeph test frame");
    EXPECT_EQ(probe.property_text(window, "WM_NAME", "STRING"), "Zeph test frame");
    const XProbe::Geometry geometry = probe.geometry(window);
    EXPECT_EQ(geometry.x, X);
    EXPECT_EQ(geometry.y, Y);
    EXPECT_EQ(geometry.width, WIDTH);
    EXPECT_EQ(geometry.height, HEIGHT);
    EXPECT_EQ(frame->width(), WIDTH);
    EXPECT_EQ(frame->x(), X);
}

TEST_F(FrameXTest, LatinOneTitleIsUtf8InTheNetNameAndLatinOneInTheOldName) {
    // The title bytes are read as Latin-1. In the UTF-8 name, each byte above 0x7F becomes two
    // bytes, while the older STRING name keeps the bytes unchanged.
    frame->set_title("Caf\xe9 \xbd");
    // Once WM_NAME has changed, both properties are expected to hold the new title.
    EXPECT_TRUE(pump_until(
        [&] { return probe.property_text(window, "WM_NAME", "STRING") != "Zeph test frame"; }));
    EXPECT_EQ(probe.property_text(window, "_NET_WM_NAME", "UTF8_STRING"), "Caf\xc3\xa9 \xc2\xbd");
    EXPECT_EQ(probe.property_text(window, "WM_NAME", "STRING"), "Caf\xe9 \xbd");
}

TEST_F(FrameXTest, MovingAndResizingReportsClientGeometry) {
    frame->set_position(300, 200);
    frame->set_size(200, 150);
    EXPECT_TRUE(pump_until(
        [&] { return frame->logged("frame_move 300 200") && frame->logged("resize 200 150"); }));
    EXPECT_EQ(probe.geometry(window).x, 300);
    EXPECT_EQ(probe.geometry(window).height, 150);
    EXPECT_EQ(frame->x(), 300);
    EXPECT_EQ(frame->height(), 150);
}

TEST_F(FrameXTest, CloseRequestArrivesAsCloseEventAndTheWindowStays) {
    // The tool takes the window id as its argument, and exit status 0 means it sent the request.
    const std::string command = std::string(SEND_CLOSE_REQUEST) + " " + std::to_string(window);
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(pump_until([&] { return frame->logged("close"); }));
    pump_for(100ms);
    // The frame gets exactly one close event and neither destroys nor hides the window by itself.
    EXPECT_EQ(frame->lines("close").size(), 1u);
    EXPECT_TRUE(probe.exists(window));
    EXPECT_TRUE(probe.viewable(window));
}

TEST_F(FrameXTest, CloseRequestToolFindsTheWindowByClassAndTitle) {
    // The tool can also find the window by WM_CLASS or by title. The shell passes the quoted title
    // as one argument.
    for (const std::string arguments : {"--class window0", "--title 'Zeph test frame'"}) {
        frame->log.clear();
        const std::string command = std::string(SEND_CLOSE_REQUEST) + " " + arguments;
        ASSERT_EQ(std::system(command.c_str()), 0) << arguments;
        EXPECT_TRUE(pump_until([&] { return frame->logged("close"); })) << arguments;
    }
    // A class that no window has makes the tool exit with a non-zero status. Its error output is
    // discarded.
    const std::string missing =
        std::string(SEND_CLOSE_REQUEST) + " --class nosuchwindow 2>/dev/null";
    EXPECT_NE(std::system(missing.c_str()), 0);
}

TEST_F(FrameXTest, PointerMotionArrivesInClientCoordinates) {
    point_at(10, 5);
    point_at(12, 5);
    point_at(0, 0);
    // Each line gives the position and then the step from the previous one: 12-10 = 2 and 5-5 = 0,
    // then 0-12 = -12 and 0-5 = -5. The first step equals the position, 10 5.
    EXPECT_EQ(frame->lines("move"),
              (Strings{"move 10 5 10 5", "move 12 5 2 0", "move 0 0 -12 -5"}));
    // The state's dx reads 0 once the moves have been handled.
    EXPECT_EQ(frame->input_state().dx, 0);
}

TEST_F(FrameXTest, ButtonsAndWheelReachTheirHandlers) {
    point_at(50, 50);
    struct Case {
        unsigned int button;
        Strings lines;
    };
    // Buttons 1 to 3 map to left, middle and right. Buttons 4 and 5 scroll vertically by +14400
    // and -14400, and 6 and 7 scroll horizontally by -14400 and +14400.
    const Case cases[] = {
        {1, {"left_down", "left_up"}},   {2, {"middle_down", "middle_up"}},
        {3, {"right_down", "right_up"}}, {4, {"scroll 0 14400"}},
        {5, {"scroll 0 -14400"}},        {6, {"scroll -14400 0"}},
        {7, {"scroll 14400 0"}},
    };
    for (const Case& c : cases) {
        frame->log.clear();
        probe.click(c.button);
        EXPECT_TRUE(pump_until([&] { return frame->log.size() >= c.lines.size(); })) << c.button;
        // The extra 50 ms catches stray lines, so the exact comparison also rules out duplicates.
        pump_for(50ms);
        EXPECT_EQ(frame->log, c.lines) << "button " << c.button;
    }
    EXPECT_FALSE(frame->input_state().left_down);
    // After the clicks nothing stays held, and the state keeps no scroll amount.
    EXPECT_EQ(frame->input_state().scroll_y, 0);
}

TEST_F(FrameXTest, HeldButtonSetsItsFlagUntilReleased) {
    point_at(30, 30);
    probe.button(1, true);
    EXPECT_TRUE(pump_until([&] { return frame->input_state().left_down; }));
    probe.button(1, false);
    EXPECT_TRUE(pump_until([&] { return !frame->input_state().left_down; }));
}

// The window comes back under a pointer that moved while it was hidden: no move reports the
// pointer's arrival, so the press must carry the position the next move's motion counts from.
TEST_F(FrameXTest, PressUnderAPointerMovedWhileHiddenStartsTheMotionThere) {
    // (20,20) becomes the last position the frame has seen. The pointer then moves to (200,150)
    // while the window is unmapped, and showing it again reports no motion.
    point_at(20, 20);
    frame->set_show_state(Zeph::Frame::SHOW_HIDDEN, 0);
    EXPECT_TRUE(pump_until([&] { return !probe.viewable(window); }));
    probe.move_pointer(X + 200, Y + 150);
    frame->set_show_state(SHOW_NORMAL, 0);
    EXPECT_TRUE(pump_until([&] { return probe.viewable(window); }));
    pump_for(100ms);
    frame->log.clear();

    probe.button(3, true);
    EXPECT_TRUE(pump_until([&] { return frame->input_state().right_down; }));
    // The press itself carries the new position.
    EXPECT_EQ(frame->input_state().x, 200);
    EXPECT_EQ(frame->input_state().y, 150);
    probe.move_pointer(X + 203, Y + 151);
    EXPECT_TRUE(pump_until([&] { return !frame->lines("move").empty(); }));
    // The step 3 1 is counted from the press at (200,150), not from the stale (20,20).
    EXPECT_EQ(frame->lines("move"), Strings{"move 203 151 3 1"});
    probe.button(3, false);
    EXPECT_TRUE(pump_until([&] { return !frame->input_state().right_down; }));
}

TEST_F(FrameXTest, KeysArriveAsVirtualKeyCodes) {
    point_at(40, 40);  // without a window manager the focus follows the pointer
    struct Case {
        const char* keysym;
        std::uint32_t virtual_key;
    };
    // Both Shift keys give KEY_SHIFT. Lower-case letters give their upper-case character code, and
    // digits give their own character code.
    const Case cases[] = {
        {"Shift_L", KEY_SHIFT},
        {"Shift_R", KEY_SHIFT},
        {"Escape", KEY_ESCAPE},
        {"a", 'A'},
        {"s", 'S'},
        {"z", 'Z'},
        {"0", '0'},
        {"7", '7'},
        {"Return", KEY_RETURN},
        {"space", KEY_SPACE},
        {"Left", KEY_LEFT},
        {"Down", KEY_DOWN},
        {"F1", KEY_F1},
        {"Tab", KEY_TAB},
        {"Control_L", KEY_CONTROL},
    };
    for (const Case& c : cases) {
        frame->log.clear();
        probe.tap(c.keysym);
        const Strings expected{"key_down " + std::to_string(c.virtual_key),
                               "key_up " + std::to_string(c.virtual_key)};
        EXPECT_TRUE(pump_until([&] { return frame->log.size() >= 2; })) << c.keysym;
        EXPECT_EQ(frame->log, expected) << c.keysym;
    }
    // Every tap released its key, so Shift is not left held.
    EXPECT_FALSE(frame->input_state().is_key_down(KEY_SHIFT));
}

// Keys typed with other keyboard layouts and lock states, which the server keeps for every
// client: each test leaves the US layout, its first group and Num Lock off behind.
class FrameKeyboardXTest : public FrameXTest {
  protected:
    // Group, Num Lock and layout are server-wide, so each test resets them, and the next test
    // starts from the US layout with Num Lock off.
    ~FrameKeyboardXTest() override {
        probe.lock_group(0);
        probe.lock_num_lock(false);
        set_layout("us");
    }
    // Without the sanitizer build's preload, whose leak check would fail the tool.
    static void set_layout(const std::string& layouts) {
        // setxkbmap replaces the keymap for every client. A non-zero exit fails the test.
        ASSERT_EQ(std::system(("env -u LD_PRELOAD setxkbmap -layout " + layouts).c_str()), 0)
            << layouts;
    }
    // Taps a key and returns the key events that arrived for it.
    Strings tap_at(const char* xkb_key_name) {
        frame->log.clear();
        // The key is chosen by its XKB position name, so the same physical key is pressed whatever
        // the layout.
        probe.tap_at(xkb_key_name);
        // The wait's result is ignored on purpose: if fewer than two key events arrive within 2 s,
        // the returned lines show it in the caller's comparison.
        pump_until([&] { return frame->lines("key_").size() >= 2; }, 2s);
        pump_for(30ms);
        return frame->lines("key_");
    }
    static Strings down_up(std::uint32_t virtual_key) {
        return {"key_down " + std::to_string(virtual_key), "key_up " + std::to_string(virtual_key)};
    }
};

TEST_F(FrameKeyboardXTest, LetterKeysGiveTheirLetterInEveryLayoutGroup) {
    point_at(40, 40);
    struct Case {
        const char* layouts;
        int group;
        const char* key;  // by position: AC02 is S on a US keyboard, AB01 Z, AD06 Y
        std::uint32_t virtual_key;
    };
    // Russian types no Latin letters, yet AC02 and AB01 still give S and Z. The German group gives
    // its own letters: Y at AD06, Z at AB01. lock_group picks a group by its index in the
    // comma-separated layout list.
    const Case cases[] = {
        {"us", 0, "AC02", 'S'},          {"us", 0, "AB01", 'Z'},    {"ru", 0, "AC02", 'S'},
        {"ru", 0, "AB01", 'Z'},          {"ru,us", 0, "AC02", 'S'}, {"ru,us", 0, "AB01", 'Z'},
        {"ru,us", 0, "ESC", KEY_ESCAPE}, {"ru,us", 1, "AC02", 'S'}, {"us,de", 0, "AD06", 'Y'},
        {"us,de", 1, "AD06", 'Z'},       {"us,de", 1, "AB01", 'Y'}, {"us,de", 1, "AE01", '1'},
    };
    for (const Case& c : cases) {
        set_layout(c.layouts);
        probe.lock_group(c.group);
        EXPECT_EQ(tap_at(c.key), down_up(c.virtual_key))
            << c.key << " with " << c.layouts << ", group " << c.group;
    }
}

TEST_F(FrameKeyboardXTest, KeypadKeysGiveNumpadCodesWithNumLockAndNavigationCodesWithout) {
    point_at(40, 40);
    struct Case {
        const char* key;
        std::uint32_t with_num_lock;
        std::uint32_t without;
    };
    const Case cases[] = {
        {"KP7", KEY_NUMPAD0 + 7, KEY_HOME},      {"KP8", KEY_NUMPAD0 + 8, KEY_UP},
        {"KP9", KEY_NUMPAD0 + 9, KEY_PAGE_UP},   {"KP4", KEY_NUMPAD0 + 4, KEY_LEFT},
        {"KP5", KEY_NUMPAD0 + 5, KEY_CLEAR},     {"KP6", KEY_NUMPAD0 + 6, KEY_RIGHT},
        {"KP1", KEY_NUMPAD0 + 1, KEY_END},       {"KP2", KEY_NUMPAD0 + 2, KEY_DOWN},
        {"KP3", KEY_NUMPAD0 + 3, KEY_PAGE_DOWN}, {"KP0", KEY_NUMPAD0, KEY_INSERT},
        {"KPDL", KEY_DECIMAL, KEY_DELETE},       {"KPAD", KEY_ADD, KEY_ADD},
        {"KPSU", KEY_SUBTRACT, KEY_SUBTRACT},    {"KPMU", KEY_MULTIPLY, KEY_MULTIPLY},
        {"KPDV", KEY_DIVIDE, KEY_DIVIDE},        {"KPEN", KEY_RETURN, KEY_RETURN},
    };
    // Every keypad key is tapped with Num Lock on and again with it off. The operator keys and
    // Enter give the same code either way.
    for (const bool num_lock : {true, false}) {
        probe.lock_num_lock(num_lock);
        for (const Case& c : cases) {
            EXPECT_EQ(tap_at(c.key), down_up(num_lock ? c.with_num_lock : c.without))
                << c.key << (num_lock ? " with" : " without") << " Num Lock";
        }
    }
}

// A plain key-down that types something is followed by its characters, as on Windows: Shift
// and Num Lock applied, the Delete and function keys typing nothing.
TEST_F(FrameKeyboardXTest, KeyDownsAreFollowedByTheCharactersTheyType) {
    point_at(40, 40);
    struct Case {
        const char* key;
        bool shift;
        bool num_lock;
        std::vector<int> characters;
    };
    // The characters follow the key-down. Shift makes s upper-case, KP1 types '1' only with Num
    // Lock on, and Escape, Return and Backspace type 27, 13 and 8. Delete and F5 type nothing.
    const Case cases[] = {
        {"AC02", false, false, {'s'}}, {"AC02", true, false, {'S'}}, {"AE07", false, false, {'7'}},
        {"AB09", false, false, {'.'}}, {"KP1", false, true, {'1'}},  {"KP1", false, false, {}},
        {"KPDL", false, true, {'.'}},  {"ESC", false, false, {27}},  {"RTRN", false, false, {13}},
        {"BKSP", false, false, {8}},   {"DELE", false, false, {}},   {"FK05", false, false, {}},
    };
    for (const Case& c : cases) {
        // Num Lock is set for every case because the previous case may have left it in the other
        // state.
        probe.lock_num_lock(c.num_lock);
        if (c.shift) {
            probe.key("Shift_L", true);
        }
        frame->characters.clear();
        tap_at(c.key);
        if (c.shift) {
            probe.key("Shift_L", false);
        }
        EXPECT_EQ(frame->characters, c.characters) << c.key;
    }
}

// A keysym beyond Latin-1 that names its code point types it: F5 made to type U+1F600 gives
// its two surrogates.
TEST_F(FrameKeyboardXTest, UnicodeKeysymsTypeTheirUtf16Units) {
    point_at(40, 40);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // A keysym of 0x01000000 plus a code point names that code point under the X keysym rules, so
    // this one is U+1F600.
    KeySym emoji = 0x0101F600;
    // Binds F5's keycode to that single keysym, one keysym per keycode. The change applies to
    // every client of the server.
    XChangeKeyboardMapping(display, XKeysymToKeycode(display, XK_F5), 1, &emoji, 1);
    // XCloseDisplay does a final sync, so the new mapping has reached the server before the tap.
    XCloseDisplay(display);
    frame->characters.clear();
    tap_at("FK05");
    // U+1F600 minus 0x10000 is 0xF600. Its top ten bits (0x3D) give 0xD800+0x3D = 0xD83D, and its
    // low ten bits (0x200) give 0xDC00+0x200 = 0xDE00.
    EXPECT_EQ(frame->characters, (std::vector<int>{0xD83D, 0xDE00}));
}

TEST_F(FrameKeyboardXTest, KeysWithAltHeldAndF10AreLeftToDefaultProcessing) {
    point_at(40, 40);
    // F10 produces no key event at all.
    EXPECT_TRUE(tap_at("FK10").empty());
    frame->log.clear();
    // While Alt is held, s and Escape reach no handler and S is not marked as held.
    probe.key("Alt_L", true);
    probe.tap("s");
    probe.tap("Escape");
    probe.key("Alt_L", false);
    pump_for(200ms);
    EXPECT_TRUE(frame->lines("key_").empty()) << frame->lines("key_").front();
    EXPECT_FALSE(frame->input_state().is_key_down('S'));
    // Control with Alt is no system combination; and after Alt the keys are plain again.
    probe.key("Control_L", true);
    probe.key("Alt_L", true);
    probe.tap("s");
    probe.key("Alt_L", false);
    probe.key("Control_L", false);
    // 83 is the character code of 'S', so the Control+Alt+s release reached the frame.
    EXPECT_TRUE(pump_until([&] { return frame->logged("key_up 83"); }));
    EXPECT_EQ(tap_at("AC02"), down_up('S'));
}

TEST_F(FrameKeyboardXTest, KeyPressedBeforeAltIsReleasedWhileAltIsHeld) {
    point_at(40, 40);
    // Shift goes down before Alt and is released while Alt is held. Its release must still be
    // delivered, or Shift would stay held in the input state.
    probe.key("Shift_L", true);
    EXPECT_TRUE(pump_until([&] { return frame->input_state().is_key_down(KEY_SHIFT); }));
    probe.key("Alt_L", true);
    probe.key("Shift_L", false);
    probe.key("Alt_L", false);
    EXPECT_TRUE(pump_until([&] { return frame->logged("key_up 16"); }));
    EXPECT_FALSE(frame->input_state().is_key_down(KEY_SHIFT));
    EXPECT_EQ(frame->lines("key_"), (Strings{"key_down 16", "key_up 16"}));
}

TEST_F(FrameXTest, PointerOverTheWindowShowsTheArrow) {
    // The root window's cursor is sampled with the pointer outside the frame.
    probe.move_pointer(X + WIDTH + 100, Y + HEIGHT + 100);
    const std::vector<unsigned long> root_cursor = probe.cursor_image();
    // The probe's own window shows the arrow, which gives a reference image to compare against.
    probe.show_arrow_window(X + WIDTH + 200, Y);
    probe.move_pointer(X + WIDTH + 210, Y + 10);
    const std::vector<unsigned long> arrow = probe.cursor_image();
    ASSERT_NE(arrow, root_cursor) << "the probe cannot tell the arrow from the root's cursor";
    point_at(30, 30);
    // Over the frame the cursor must match that arrow image.
    EXPECT_EQ(probe.cursor_image(), arrow);
}

TEST_F(FrameXTest, HeldKeyRepeatsKeyDownsWithoutKeyUps) {
    point_at(40, 40);
    // With Shift held, the repeats of s keep arriving as key-downs without key-ups, and Shift
    // stays marked as held.
    probe.key("Shift_L", true);
    probe.key("s", true);
    EXPECT_TRUE(pump_until([&] { return frame->lines("key_down 83").size() >= 3; }));
    EXPECT_TRUE(frame->input_state().is_key_down(KEY_SHIFT));
    probe.key("s", false);
    probe.key("Shift_L", false);
    EXPECT_TRUE(pump_until([&] { return frame->logged("key_up 16"); }));
    // Only the final release produces a key-up for S.
    EXPECT_EQ(frame->lines("key_up 83").size(), 1u);
    EXPECT_FALSE(frame->input_state().is_key_down('S'));
}

// With detectable auto-repeat the server repeats a held key's press alone; the backend marks
// each repeat as Win32 does, and the press after the release is a fresh one.
TEST_F(FrameXTest, HeldKeyMarksItsRepeatsAndTheNextPressIsFresh) {
    point_at(40, 40);
    probe.key("s", true);
    EXPECT_TRUE(pump_until([&] { return frame->lines("key_down 83").size() >= 3; }));
    probe.key("s", false);
    EXPECT_TRUE(pump_until([&] { return frame->logged("key_up 83"); }));
    const Strings downs = frame->lines("key_down 83");
    ASSERT_GE(downs.size(), 3u);
    EXPECT_EQ(downs.front(), "key_down 83");
    // Every press after the first carries the repeat mark.
    EXPECT_EQ(Strings(downs.begin() + 1, downs.end()),
              Strings(downs.size() - 1, "key_down 83 repeat"));
    frame->log.clear();
    // A new tap after the release logs a plain press, without the repeat mark.
    probe.tap("s");
    EXPECT_TRUE(pump_until([&] { return frame->logged("key_up 83"); }));
    EXPECT_EQ(frame->lines("key_"), (Strings{"key_down 83", "key_up 83"}));
}

TEST_F(FrameXTest, KeysReachTheWindowOnlyWhileItHasTheFocus) {
    probe.move_pointer(X + WIDTH + 200, Y + HEIGHT + 200);  // outside: the root has the focus
    probe.tap("Escape");
    pump_for(200ms);
    EXPECT_TRUE(frame->lines("key_").empty());
    point_at(20, 20);
    probe.tap("Escape");
    EXPECT_TRUE(pump_until([&] { return frame->logged("key_up 27"); }));
    EXPECT_EQ(frame->lines("key_"), (Strings{"key_down 27", "key_up 27"}));
}

TEST_F(FrameXTest, HidingWithdrawsTheWindowAndShowingMapsItAgain) {
    frame->set_show_state(Zeph::Frame::SHOW_HIDDEN, 0);
    EXPECT_TRUE(pump_until([&] { return !probe.viewable(window); }));
    // Showing again with a 30 ms blend maps the window, and the opacity check shows the fade
    // leaves no _NET_WM_WINDOW_OPACITY property behind.
    frame->set_show_state(SHOW_NORMAL, 30);
    EXPECT_TRUE(pump_until([&] { return probe.viewable(window); }));
    EXPECT_EQ(probe.property_text(window, "_NET_WM_WINDOW_OPACITY", "CARDINAL"), "");
}

TEST_F(FrameXTest, MaximizingWithoutAWindowManagerLeavesTheWindowAsItIs) {
    // With no manager to act on it, the request is only stored: no event arrives, and the window
    // keeps its size and stays viewable.
    frame->set_show_state(Zeph::Frame::SHOW_MAXIMIZED, 0);
    pump_for(200ms);
    EXPECT_EQ(frame->show_state(), Zeph::Frame::SHOW_MAXIMIZED);
    EXPECT_TRUE(frame->log.empty());
    EXPECT_TRUE(probe.viewable(window));
    EXPECT_EQ(probe.geometry(window).width, WIDTH);
}
