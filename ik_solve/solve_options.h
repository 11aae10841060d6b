#pragma once

// ik_solve's command line: the URDF file, its tips and how each goal is solved.

#include <string>
#include <vector>

#include "ik_solve/goal_solver.h"

struct SolveOptions {
    std::string urdf_path;
    std::vector<std::string> tips;
    GoalSolverSettings solver;
    // The start pose in the file's units, one value per movable joint; empty for the zero
    // pose clamped into the limits.
    std::vector<double> seed;
    bool help = false;
    bool version = false;
};

// Fills options from argv; "" on success, else what is wrong, for a usage error.
std::string parse_solve_options(int argc, char** argv, SolveOptions& options);
// The usage text, with every option and its default.
std::string solve_usage();
