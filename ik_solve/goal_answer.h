#pragma once

// ik_solve's answer to one input line: a JSON object on one line.

#include <string>

#include "ik_solve/goal_solver.h"
#include "kinematics/urdf/urdf_robot.h"

// {"status": ..., "iterations": N, "restarts": N, "position_error": E,
//  "orientation_error": E or null, "joints": {"NAME": VALUE, ...}} with the robot's joint
// values in the file's units; the orientation error (radians) is null for position goals.
std::string solution_answer(const Linkra::UrdfRobot& robot, const GoalSolution& solution);
// {"error": "..."}.
std::string error_answer(const std::string& message);
