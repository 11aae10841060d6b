// The controls table as the window's key and mouse handling reads it.

#include "app/cli/controls.h"

#include <gtest/gtest.h>

#include <set>

#include "kinematics/solver_method.h"
#include "platform/key_codes.h"

namespace {

using Zeph::Input::KEY_F1;
using Zeph::Input::KEY_NUMPAD0;

// One key to look up, the control it must resolve to, and the place that control_of_key reports
// through its out parameter.
struct KeyCase {
    std::uint32_t key;
    ControlAction action;
    int place;
};

TEST(ControlsTest, KeysFindTheirControlAndPlace) {
    // The highest method place, so method keys are checked at both ends: digits run from '1'
    // (place 0) to '1' + last, and numpad keys from KEY_NUMPAD0 + 1 (place 0), so KEY_NUMPAD0 + 2
    // gives place 1.
    const int last = Linkra::kSolverMethodCount - 1;
    const KeyCase cases[] = {
        {'S', ControlAction::SolveOnce, 0},
        {'H', ControlAction::TogglePanel, 0},
        {KEY_F1, ControlAction::TogglePanel, 0},
        {'1', ControlAction::ChooseMethod, 0},
        {static_cast<std::uint32_t>('1' + last), ControlAction::ChooseMethod, last},
        {KEY_NUMPAD0 + 2, ControlAction::ChooseMethod, 1},
        {Zeph::Input::KEY_ESCAPE, ControlAction::Quit, 0},
    };
    for (const KeyCase& c : cases) {
        // Starts at -1 so that a lookup which never sets place fails the cases expecting 0.
        int place = -1;
        const Control* control = control_of_key(c.key, place);
        // ASSERT ends the test here rather than dereferencing a null control below.
        ASSERT_NE(control, nullptr) << c.key;
        EXPECT_EQ(control->action, c.action) << c.key;
        EXPECT_EQ(place, c.place) << c.key;
    }
    // Past either end of the method keys, and a key nothing uses.
    for (const std::uint32_t key : {static_cast<std::uint32_t>('1' + last + 1), std::uint32_t{'0'},
                                    KEY_NUMPAD0, KEY_NUMPAD0 + last + 2, std::uint32_t{'Q'}}) {
        int place = -1;
        EXPECT_EQ(control_of_key(key, place), nullptr) << key;
    }
}

TEST(ControlsTest, NoKeyBelongsToTwoControls) {
    std::set<std::uint32_t> taken;
    for (const Control& control : demo_controls()) {
        for (const std::uint32_t first : control.keys) {
            // Each listed first key covers key_run consecutive codes, for example k to k + 2 for a
            // run of 3; insert reports false in .second when a code is already taken.
            for (int i = 0; i < control.key_run; ++i) {
                EXPECT_TRUE(taken.insert(first + i).second)
                    << control.input << ", key " << first + i;
            }
        }
    }
}

// A pointer gesture with the modifiers held, and the action and input label of the row that must
// answer it.
struct GestureCase {
    Gesture gesture;
    bool ctrl;
    bool shift;
    ControlAction action;
    const char* input;
};

// A held modifier chooses its row, Ctrl before Shift; a gesture with no row for the modifier
// held does what it does alone.
TEST(ControlsTest, ModifiersChooseTheDragRow) {
    const GestureCase cases[] = {
        {Gesture::LeftDrag, false, false, ControlAction::MoveGoalOnGround, "Left drag"},
        {Gesture::LeftDrag, false, true, ControlAction::MoveGoalUpright, "Shift + left drag"},
        {Gesture::LeftDrag, true, false, ControlAction::TurnGoal, "Ctrl + left drag"},
        {Gesture::LeftDrag, true, true, ControlAction::TurnGoal, "Ctrl + left drag"},
        {Gesture::RightDrag, true, false, ControlAction::OrbitCamera, "Right drag"},
        {Gesture::Wheel, false, true, ControlAction::Zoom, "Wheel"},
    };
    for (const GestureCase& c : cases) {
        const Control* control = control_of_gesture(c.gesture, c.ctrl, c.shift);
        ASSERT_NE(control, nullptr) << c.input;
        EXPECT_EQ(control->action, c.action) << c.input;
        EXPECT_STREQ(control->input, c.input);
    }
    // Key is not a pointer gesture, so no row matches it even with no modifiers.
    EXPECT_EQ(control_of_gesture(Gesture::Key, false, false), nullptr);
}

}  // namespace
