#pragma once

// Turning a goal's orientation with the mouse like a trackball: horizontal cursor travel turns
// it about the view's up axis, vertical travel about the view's right axis, so the side facing
// the user follows the cursor.

#include "math/matrix.h"

// Half a degree per pixel: finer than the camera's orbit (one degree per pixel), since a tool's
// orientation is set to within a degree or two, and a drag of 360 pixels, half the default
// window's height, still turns the goal half round.
constexpr float kGoalTurnDegreesPerPixel = 0.5f;

// The orientation goal after the cursor moved dx pixels rightward and dy downward, seen through
// the view matrix `view` (world to eye). The turn about the up axis comes first, then the one
// about the right axis; both are about the view's axes in the world, so they multiply the goal
// from the left. The result is made orthonormal again, so that many small turns do not let
// rounding pile up into a scale or a shear.
IkMath::Mat3 turned_goal(const IkMath::Mat3& goal, int dx, int dy, const IkMath::Mat4& view);
