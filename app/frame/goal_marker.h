#pragma once

#include <array>

#include "math/matrix.h"

// The orange goal marker: a vertical line from the ground up to the goal and two ground lines
// through the goal's foot that reach the grid lines on either side of it.

// The three segments as six end points: vertical, along x, along z.
std::array<IkMath::Vec3, 6> goal_marker_segments(const IkMath::Vec3& goal);
