/*
 * Holds the demo's single table of controls. Help text and the panel read their descriptions from
 * it, and the input handlers use it to look up what a key, drag or wheel does. Gesture rows carry
 * no key codes, while key rows list codes that each begin a run of key_run consecutive codes.
 * control_of_key scans the table in order for a code inside any run. control_of_gesture prefers
 * the row whose modifier matches the held keys and falls back to the gesture's unmodified row.
 */
#include "app/cli/controls.h"

#include <string>

#include "app/cli/method_names.h"
#include "kinematics/solver_method.h"
#include "platform/key_codes.h"

using Zeph::Input::KEY_ESCAPE;
using Zeph::Input::KEY_F1;
using Zeph::Input::KEY_F12;
using Zeph::Input::KEY_NUMPAD0;
using Zeph::Input::KEY_SPACE;

namespace {

// A drag or the wheel, with the modifier that chooses it.
Control gesture(const char* input, const char* effect, ControlAction action, Gesture gesture,
                DragModifier modifier = DragModifier::None) {
    // An empty key list and a run of 0 keep gesture rows out of control_of_key's matches.
    return {input, effect, action, gesture, modifier, {}, 0};
}

// Keys whose codes are their ASCII codes (letters and digits) or the platform's key codes.
Control keys(const char* input, const char* effect, ControlAction action,
             std::vector<std::uint32_t> codes, int run = 1) {
    return {input, effect, action, Gesture::Key, DragModifier::None, std::move(codes), run};
}

}  // namespace

const std::vector<Control>& demo_controls() {
    // Static, because the table stores their c_str() in const char* fields; declared before
    // controls, they are built first and destroyed after it.
    static const std::string method_keys =
        "1 to " + std::to_string(Linkra::kSolverMethodCount) + ", keypad too";
    static const std::string method_effect = "solves with " + method_names(" or ");
    // The method row's '1' and keypad 1 each start a run of kSolverMethodCount codes, so with 5
    // methods, '1' to '5' and keypad 1 to 5 give places 0 to 4.
    static const std::vector<Control> controls = {
        gesture("Left drag", "moves the goal across the ground; the arm follows",
                ControlAction::MoveGoalOnGround, Gesture::LeftDrag),
        gesture("Shift + left drag", "moves the goal on the vertical plane facing the camera",
                ControlAction::MoveGoalUpright, Gesture::LeftDrag, DragModifier::Shift),
        gesture("Ctrl + left drag", "turns the goal like a trackball; the tool turns after it",
                ControlAction::TurnGoal, Gesture::LeftDrag, DragModifier::Ctrl),
        gesture("Right drag", "orbits the camera", ControlAction::OrbitCamera, Gesture::RightDrag),
        gesture("Wheel", "zooms", ControlAction::Zoom, Gesture::Wheel),
        keys("Space", "pauses or resumes solving", ControlAction::TogglePause, {KEY_SPACE}),
        keys("S", "runs one solve step", ControlAction::SolveOnce, {'S'}),
        keys("R", "puts the arm and its goal back to their start", ControlAction::ResetArm, {'R'}),
        keys("C", "puts the camera back to its start", ControlAction::ResetCamera, {'C'}),
        keys("P", "prints the goals on standard output as the line ik_solve reads",
             ControlAction::PrintGoalLine, {'P'}),
        keys("H, F1", "shows or hides the panel", ControlAction::TogglePanel, {'H', KEY_F1}),
        keys("M", "with a robot arm: draws its skeleton, its links' meshes or both, in turn",
             ControlAction::CycleRobotLook, {'M'}),
        keys(method_keys.c_str(), method_effect.c_str(), ControlAction::ChooseMethod,
             {'1', KEY_NUMPAD0 + 1}, Linkra::kSolverMethodCount),
        keys("F12", "saves the window's picture as a PNG in the working folder",
             ControlAction::SavePicture, {KEY_F12}),
        keys("Escape", "quits", ControlAction::Quit, {KEY_ESCAPE}),
    };
    return controls;
}

const Control* control_of_key(std::uint32_t key, int& place) {
    for (const Control& control : demo_controls()) {
        for (const std::uint32_t first : control.keys) {
            // The >= test comes first, so the unsigned subtraction cannot wrap. Example: key '3'
            // against first '1' gives 2, inside a run of 5, so place is 2. The first matching row
            // in table order wins.
            if (key >= first && key - first < static_cast<std::uint32_t>(control.key_run)) {
                place = static_cast<int>(key - first);
                return &control;
            }
        }
    }
    return nullptr;
}

const Control* control_of_gesture(Gesture gesture, bool ctrl, bool shift) {
    // Keys are found by their codes.
    if (gesture == Gesture::Key) {
        return nullptr;
    }
    // Ctrl wins over Shift when both are held.
    const DragModifier held = ctrl    ? DragModifier::Ctrl
                              : shift ? DragModifier::Shift
                                      : DragModifier::None;
    const Control* plain = nullptr;
    for (const Control& control : demo_controls()) {
        if (control.gesture != gesture) {
            continue;
        }
        // A row with the held modifier returns at once. Otherwise the gesture's unmodified row is
        // kept as the fallback, so Shift + right drag orbits the camera like a plain right drag.
        if (control.modifier == held) {
            return &control;
        }
        if (control.modifier == DragModifier::None) {
            plain = &control;
        }
    }
    return plain;
}
