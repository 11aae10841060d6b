#include "app/cli/controls.h"

const std::vector<Control>& demo_controls() {
    static const std::vector<Control> controls = {
        {"Left drag", "moves the goal across the ground; the arm follows"},
        {"Shift + left drag", "moves the goal on the vertical plane facing the camera"},
        {"Right drag", "orbits the camera"},
        {"Wheel", "zooms"},
        {"Space", "pauses or resumes solving"},
        {"S", "runs one solve step"},
        {"R", "puts the arm and its goal back to their start"},
        {"C", "puts the camera back to its start"},
        {"H, F1", "shows or hides the panel"},
        {"1 to 5", "solves with pseudoinverse, truncated, dls, sdls or transpose"},
        {"F12", "saves the window's picture as a PNG in the working folder"},
        {"Escape", "quits"},
    };
    return controls;
}
