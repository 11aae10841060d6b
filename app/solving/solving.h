#pragma once

// Solving as the demo's keys, panel and loop drive it, one part per job: pausing and stepping,
// the race beside the shown arm, and the shown arm's workspace that the status line measures a
// goal out of reach against. Resetting or replacing the shown arm goes through here, so that
// the race and the workspace follow it. One object, owned by the program's entry and handed to
// the frame and the panel.

#include <string>
#include <vector>

#include "app/scene/loaded_arm.h"
#include "app/solving/race_holder.h"
#include "app/solving/shown_workspace.h"
#include "app/solving/solve_control.h"

struct DemoSolving {
    RaceHolder race;
    SolveControl control{race};
    ShownWorkspace workspace;

    // Replaces the demo arm by a new one at its start pose with its goal at its start, keeping
    // its solver settings, or puts a loaded arm at its start; the race's arms go back to the
    // start as well. The workspace stays: the arm is of the same build.
    void reset_arm();
    // Shows the robot arm of the URDF file at path, with effectors at tips and that axis up, in
    // place of the shown arm, and races copies of it. Returns why it cannot be read, or an empty
    // string; on failure the shown arm stays.
    std::string load_arm(const std::string& path, const std::vector<std::string>& tips,
                         UpAxis up = UpAxis::automatic);
};
