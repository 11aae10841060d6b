#include "app/demo/goal_picking.h"

#include <cmath>

#include "math/scalar.h"
#include "math/transforms.h"

using IkMath::clamp;
using IkMath::degrees;
using IkMath::Mat4;
using IkMath::rotation;
using IkMath::translation;
using IkMath::Vec3;

Mat4 vertical_drag_square_model(const Vec3& goal, const Vec3& eye) {
    const float angle = degrees(std::atan2(eye(2), eye(0))) + 90;
    return translation(goal(0), 0, goal(2)) * rotation(Vec3(0, 1, 0), -angle);
}

Vec3 goal_from_cursor_point(const Vec3& point, const Vec3& previous_goal) {
    // A degenerate view (the eye on the up axis) or a zero-size window makes the unprojection
    // divide by zero; such a point is no place to put the goal, so it stays where it was.
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(point(i))) {
            return previous_goal;
        }
    }
    return Vec3(clamp(point(0), -10, 10), clamp(point(1), -10, 10), clamp(point(2), -10, 10));
}
