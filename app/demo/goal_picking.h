#pragma once

#include "math/matrix.h"

// Goal dragging: the goal follows the point under the cursor on an invisible drag surface,
// the ground square or, with Shift held, a vertical square through the goal facing the camera.

// Model matrix of the vertical drag square for the goal and eye: centred on the goal's ground
// point, its horizontal edge perpendicular to the camera's horizontal direction.
IkMath::Mat4 vertical_drag_square_model(const IkMath::Vec3& goal, const IkMath::Vec3& eye);

// The goal to store for an unprojected cursor point: the point limited to the cube from -10
// to 10, or the previous goal when the point is not finite.
IkMath::Vec3 goal_from_cursor_point(const IkMath::Vec3& point, const IkMath::Vec3& previous_goal);
