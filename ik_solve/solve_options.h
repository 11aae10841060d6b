#pragma once

// ik_solve's command line: the URDF file, its tips and how each goal is solved.

#include <string>
#include <vector>

#include "kinematics/urdf/goal_solver.h"
#include "kinematics/urdf/urdf_robot.h"

struct SolveOptions {
    std::string urdf_path;
    std::vector<std::string> tips;
    Linkra::GoalSolverSettings solver;
    // The start pose in the file's units, one value per movable joint; empty for the zero
    // pose clamped into the limits.
    std::vector<double> seed;
    bool help = false;
    bool version = false;
};

// Fills options from the arguments after the program's name; "" on success, else what is
// wrong, for a usage error.
std::string parse_solve_options(int argc, const char* const* argv, SolveOptions& options);
// The usage text, with every option and its default.
std::string solve_usage();
// Why --seed cannot start the robot's solves, or "": it needs one value per movable joint, each
// within its joint's limits (a value beyond them would be wrapped and clamped into another).
std::string seed_problem(const std::vector<double>& seed, const Linkra::UrdfRobot& robot);
