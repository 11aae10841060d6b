#pragma once

// One line of ik_solve's input: a goal per tip, the first tip's first, each `x y z` (position)
// or `x y z roll pitch yaw` (pose: radians, fixed-axis roll-pitch-yaw), in the URDF's base frame
// and units.

#include <string>
#include <vector>

#include "kinematics/urdf/goal_solver.h"

struct GoalLine {
    // x y z per tip.
    std::vector<double> positions;
    // roll pitch yaw per tip; empty for position goals.
    std::vector<double> orientations;
};

// Reads the line for that many tips; "" on success, else what is wrong with it.
std::string parse_goal_line(const std::string& line, int tips, GoalLine& goal);

// The goals of a line that parse_goal_line read, one per tip, in the tips' order.
std::vector<Linkra::TipGoal> tip_goals(const GoalLine& goal);
