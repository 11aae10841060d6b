#pragma once

// ik_solve's answer to one input line: a JSON object on one line.

#include <string>

#include "kinematics/urdf/goal_solver.h"
#include "kinematics/urdf/urdf_robot.h"

// {"status": ..., "iterations": N, "restarts": N, "position_error": E,
//  "orientation_error": E or null, "joints": {"NAME": VALUE, ...}} with the robot's joint
// values in the file's units; the orientation error (radians) is null for position goals. When
// the solver was asked for more than one solution, the object ends with
// "solutions": [{"joints": {...}, "position_error": E, "orientation_error": E or null}, ...].
std::string solution_answer(const Linkra::UrdfRobot& robot, const Linkra::GoalResult& result,
                            const Linkra::GoalSolverSettings& settings);
// {"error": "..."}.
std::string error_answer(const std::string& message);
