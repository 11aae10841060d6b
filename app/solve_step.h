#pragma once

// One frame of inverse kinematics for the demo arm.

// Unless the displayed effector is within 0.001 of its goal: ten solver iterations, then the
// displayed values take the solver values. Returns the number of iterations run.
int solve_step();
