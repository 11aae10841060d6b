#pragma once

// ik_solve's answer to one input line: a JSON object on one line.

#include <string>

#include "ik_solve/goal_line.h"
#include "ik_solve/goal_solver.h"
#include "kinematics/urdf/urdf_robot.h"

// {"status": ..., "iterations": N, "restarts": N, "position_error": E,
//  "orientation_error": null, "joints": {"NAME": VALUE, ...}} with the robot's joint values
// in the file's units.
std::string solution_answer(const Linkra::UrdfRobot& robot, const GoalSolution& solution);
// {"error": "..."}.
std::string error_answer(const std::string& message);
// The answer to a line of pose goals.
std::string pose_goal_answer(const GoalLine& goal);
