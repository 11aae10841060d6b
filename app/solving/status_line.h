#pragma once

// The solver's status as the panel shows it and the demo prints it.

#include <string>

#include "app/solving/shown_workspace.h"
#include "app/solving/solver_watch.h"

// "paused" while paused, otherwise the watch's status.
const char* status_word(const SolverWatch& watch, bool paused);
// The word, and for a goal out of reach how far the goal of the tip farthest from its own lies
// outside what that tip reaches (or that it could reach it); for a robot, the tip by its link,
// in metres, and how far the drawn tip stands from its goal when that is farther.
std::string status_line(const SolverWatch& watch, bool paused, ShownWorkspace& workspace);
