#include "app/cli/controls.h"

#include <string>

#include "app/cli/method_names.h"
#include "kinematics/solver_method.h"

const std::vector<Control>& demo_controls() {
    static const std::string method_keys =
        "1 to " + std::to_string(Linkra::kSolverMethodCount) + ", keypad too";
    static const std::string method_effect = "solves with " + method_names(" or ");
    static const std::vector<Control> controls = {
        {"Left drag", "moves the goal across the ground; the arm follows"},
        {"Shift + left drag", "moves the goal on the vertical plane facing the camera"},
        {"Right drag", "orbits the camera"},
        {"Wheel", "zooms"},
        {"Space", "pauses or resumes solving"},
        {"S", "runs one solve step"},
        {"R", "puts the arm and its goal back to their start"},
        {"C", "puts the camera back to its start"},
        {"P", "prints the goals on standard output as the line ik_solve reads"},
        {"H, F1", "shows or hides the panel"},
        {method_keys.c_str(), method_effect.c_str()},
        {"F12", "saves the window's picture as a PNG in the working folder"},
        {"Escape", "quits"},
    };
    return controls;
}
