#pragma once

// One frame of inverse kinematics for the demo arm.

#include <cstddef>
#include <vector>

#include "kinematics/skeleton.h"

// The distance under which the effector counts as on its goal: the solve step stops solving
// there, and the solver watch reports the goal reached.
constexpr float kReachedDistance = 0.001f;
// The turn in degrees under which an effector with an orientation goal counts as turned onto it.
constexpr float kReachedDegrees = 0.05f;

// How far the displayed effector is from its goal, for judging progress: its distance, or,
// with an orientation goal whose turn is the larger in units of kReachedDegrees, that turn in
// units of kReachedDistance, so that it is under kReachedDistance only when both are reached.
float goal_error(const Linkra::Effector& effector);
// The largest of the effectors' goal errors.
float farthest_goal_error(const std::vector<Linkra::Effector*>& effectors);
// The index of the effector farthest from its goal by goal_error, the first of equals: the tip
// the status speaks of.
std::size_t farthest_goal_tip(const std::vector<Linkra::Effector*>& effectors);

// Unless the displayed effector is within kReachedDistance of its goal (and, with an orientation
// goal, within kReachedDegrees of it): ten solver iterations,
// then the displayed values take the solver values. Returns the number of iterations run.
int solve_step();
// The same rule for any arm and its effectors: solving stops once every one is on its goal,
// within kReachedDegrees of its orientation goal where it has one.
int solve_step_of(Linkra::Skeleton& skeleton, const std::vector<Linkra::Effector*>& effectors);
