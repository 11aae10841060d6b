#pragma once

// One frame of inverse kinematics for the demo arm.

#include "kinematics/skeleton.h"

// Unless the displayed effector is within 0.001 of its goal: ten solver iterations, then the
// displayed values take the solver values. Returns the number of iterations run.
int solve_step();
// The same rule for any arm and its effector.
int solve_step_of(Linkra::Skeleton& skeleton, const Linkra::Effector& effector);
