#pragma once

// A loaded robot brought to its goals at once by the library's goal solver, as the panel's Solve
// button asks: the solution nearest the pose shown, searched for on a copy of the robot, so that
// the shown robot's own solver settings and pose are untouched unless the goals are reached.

#include <random>

#include "app/scene/loaded_arm.h"

struct RobotSolveOutcome {
    bool reached = false;
    // The largest distance of a tip from its goal (the file's unit) and, with orientation goals,
    // the largest angle of a tip's turn from its goal (radians), for the answer found.
    double position_error = 0;
    bool has_orientation = false;
    double orientation_error = 0;
};

// Solves the arm's goals (every tip's, as they stand) from its present joint values in
// `distance` mode, within the reach the demo counts as on a goal. Reached: the arm takes the
// answer. Not reached: the arm stays as it was. `random` draws the restarts.
RobotSolveOutcome solve_robot_goals(LoadedArm& arm, std::mt19937& random);
