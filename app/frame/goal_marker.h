#pragma once

#include <array>

#include "kinematics/skeleton.h"
#include "math/matrix.h"

// The orange goal marker: a vertical line from the ground up to the goal and two ground lines
// through the goal's foot that reach the grid lines on either side of it. An effector with an
// orientation goal adds the goal's three axes at the goal and its own three at the effector,
// red x, green y and blue z, so the user sees how far the tool has to turn.

// The three segments as six end points: vertical, along x, along z.
std::array<IkMath::Vec3, 6> goal_marker_segments(const IkMath::Vec3& goal);

// The axes' length for the demo's arm, about a fifth of its reach.
constexpr float kGoalAxisLength = 0.4f;

// The three axes of a frame as six end points, x, y then z, each from origin along a column of
// rotation for length.
std::array<IkMath::Vec3, 6> axes_segments(const IkMath::Vec3& origin, const IkMath::Mat3& rotation,
                                          float length);

// Every effector's marker, drawn with immediate mode into the program in use, which already holds
// the view, the projection and an identity model; the ground lines reach the lines of a grid of
// cells grid_cell wide. The goal's axes are drawn wider and brighter than the effector's
// displayed ones.
void draw_goal_markers(const Linkra::Skeleton& skeleton, float axis_length, float grid_cell);
