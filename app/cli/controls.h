#pragma once

// The demo's mouse and key controls: one table that the window's key and mouse handling reads to
// know what an input does, and that the help text and the panel print.

#include <cstdint>
#include <vector>

// What a control does; the demo window carries it out.
enum class ControlAction {
    MoveGoalOnGround,
    MoveGoalUpright,
    TurnGoal,
    OrbitCamera,
    Zoom,
    TogglePause,
    SolveOnce,
    ResetArm,
    ResetCamera,
    PrintGoalLine,
    TogglePanel,
    CycleRobotLook,
    ChooseMethod,
    SavePicture,
    Quit,
};

enum class Gesture { Key, LeftDrag, RightDrag, Wheel };

// The key held through a drag that chooses its row.
enum class DragModifier { None, Shift, Ctrl };

struct Control {
    const char* input;
    const char* effect;
    ControlAction action;
    Gesture gesture;
    DragModifier modifier;
    // For a key control, its key codes; each starts a run of key_run consecutive codes (the
    // method keys choose the method of their place in the run).
    std::vector<std::uint32_t> keys;
    int key_run;
};

const std::vector<Control>& demo_controls();

// The key control of the key, with the key's place in its run; nullptr for a key no control has.
const Control* control_of_key(std::uint32_t key, int& place);
// The row of a drag or a wheel turn with Ctrl and Shift held as given: the row of the held
// modifier (Ctrl before Shift), otherwise the gesture's plain row; nullptr when it has none
// and for Gesture::Key.
const Control* control_of_gesture(Gesture gesture, bool ctrl, bool shift);
