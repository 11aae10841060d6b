#pragma once

#include <vector>

#include "kinematics/skeleton.h"
#include "math/matrix.h"

// Goal dragging: the goal follows the point under the cursor on an invisible drag surface,
// the ground square or, with Shift held, a vertical square through the goal facing the camera.

// Model matrix of the vertical drag square for the goal and eye: centred on the goal's ground
// point, its horizontal edge perpendicular to the camera's horizontal direction.
IkMath::Mat4 vertical_drag_square_model(const IkMath::Vec3& goal, const IkMath::Vec3& eye);

// The point of the drag surface (the ground square, or with vertical the vertical square of
// vertical_drag_square_model, both 10 wide) that the cursor's ray from near to far meets, worked
// out without drawing the surface; far where the ray misses the square, as a depth read where
// nothing was drawn gives. For the web build, whose WebGL2 cannot read depths back.
IkMath::Vec3 drag_surface_point(const IkMath::Vec3& near, const IkMath::Vec3& far,
                                const IkMath::Vec3& goal, const IkMath::Vec3& eye, bool vertical);

// The goal to store for an unprojected cursor point: the point limited to the cube from -10
// to 10, or the previous goal when the point is not finite.
IkMath::Vec3 goal_from_cursor_point(const IkMath::Vec3& point, const IkMath::Vec3& previous_goal);

// The effectors whose goals the user drags: every effector of the skeleton, body by body in
// creation order.
std::vector<Linkra::Effector*> effectors_of(const Linkra::Skeleton& skeleton);

// The index of the goal nearest the cursor on screen. projection_view carries the world into
// clip space for a view of width x height pixels; the cursor counts pixels from the top left, as
// the input state does. A goal behind the eye is never nearer than one before it; with none
// before it (or a view too degenerate to tell) the first goal is taken, so a single goal is
// always the one dragged. -1 when there are no goals.
int nearest_goal_on_screen(const std::vector<IkMath::Vec3>& goals,
                           const IkMath::Mat4& projection_view, int width, int height, int cursor_x,
                           int cursor_y);

// The left drag in progress: which goal it holds, chosen at the drag's first drawn frame and
// kept until the button is pressed again, and the cursor at its last frame, from which the
// next frame's turn is measured.
struct GoalDrag {
    // Index into effectors_of(skeleton); -1 until chosen.
    int effector = -1;
    int last_x = 0;
    int last_y = 0;
};
