#pragma once

// Where a robot's goal goes under the cursor: on a plane that the cursor's ray meets in front of
// the eye, held near the robot. Worked out from the ray alone, so that a cursor whose ray misses
// the plane at the goal's height (the goal above the eye, the plane seen edge-on) still moves the
// goal to a point it shows, instead of to the far plane.

#include "math/matrix.h"

// The cursor's ray: from a point at or before the near plane, along the direction the cursor
// looks (any length).
struct CursorRay {
    IkMath::Vec3 origin;
    IkMath::Vec3 direction;
};

// How far a dragged goal may go from the robot's base, the world's origin: within the grid's
// half width on the ground's two axes and within radius of the base.
struct DragBounds {
    float grid_half_width;
    float radius;
};

// Below this angle between the ray and a plane the plane is taken as seen edge-on: there a
// pixel of the cursor's travel would move the goal along the plane by about four pixels' worth
// (1 / sin 15 degrees) and more, running it off toward the horizon.
constexpr float kLeastDragAngle = 15.0f;

// The point where the ray meets the plane through plane_point with that normal, in front of the
// ray's origin and at least kLeastDragAngle off the plane; false when it meets none such.
bool ray_meets_plane(const CursorRay& ray, const IkMath::Vec3& plane_point,
                     const IkMath::Vec3& normal, IkMath::Vec3& point);

// The new goal for the cursor's ray: on the horizontal plane at the goal's height or, when
// vertical, on the vertical plane through the goal whose normal is the eye's horizontal
// direction; when the ray meets that plane behind the eye, edge-on or beyond the bounds, on the
// plane through the goal facing the eye, and after that on the plane through the base facing the
// eye (should the goal lie behind the eye). When every point met lies beyond the bounds, the
// first is drawn toward the base until it lies within them, along the line to the base, so that
// it stays on screen when the cursor and the base are. The goal as it was when no plane is met
// (a degenerate view).
IkMath::Vec3 robot_drag_point(const CursorRay& ray, const IkMath::Vec3& goal,
                              const IkMath::Vec3& eye, bool vertical, const DragBounds& bounds);
