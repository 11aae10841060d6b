/*
 * Intersects the cursor's ray with candidate planes and keeps the result near the robot's base.
 * ray_meets_plane finds one plane's hit, and factor_within measures how far a point overshoots the
 * bounds. robot_drag_point tries its planes in order and returns the first hit within bounds, or
 * otherwise the first hit scaled back toward the origin.
 */
#include "app/scene/drag_plane.h"

#include <algorithm>
#include <cmath>

#include "math/scalar.h"

using IkMath::length;
using IkMath::normalized;
using IkMath::radians;
using IkMath::Vec3;

namespace {

float dot(const Vec3& a, const Vec3& b) {
    return a(0) * b(0) + a(1) * b(1) + a(2) * b(2);
}

// The factor that brings point within bounds along the line to the base: 1 when it is within.
float factor_within(const Vec3& point, const DragBounds& bounds) {
    // With a radius of 2 and a half width of 3, the point (4, 0, 0) gets 2 / 4 = 0.5 from the
    // radius and 3 / 4 = 0.75 from x; the smaller, 0.5, brings it to (2, 0, 0). The height is
    // limited only by the radius.
    float factor = 1;
    const float distance = length(point);
    if (distance > bounds.radius) {
        factor = bounds.radius / distance;
    }
    for (const int axis : {0, 2}) {
        const float along = std::fabs(point(axis));
        if (along > bounds.grid_half_width) {
            factor = std::min(factor, bounds.grid_half_width / along);
        }
    }
    return factor;
}

}  // namespace

bool ray_meets_plane(const CursorRay& ray, const Vec3& plane_point, const Vec3& normal,
                     Vec3& point) {
    const Vec3 direction = normalized(ray.direction);
    const Vec3 unit_normal = normalized(normal);
    // The sine of the angle between the ray and the plane.
    const float across = dot(direction, unit_normal);
    // Written negated so that a NaN sine is refused too. sin 15 degrees is about 0.259, so a ray
    // meeting the plane at 10 degrees is rejected.
    if (!(std::fabs(across) >= std::sin(radians(kLeastDragAngle)))) {
        return false;
    }
    // origin + t direction lies on the plane where (origin + t direction - plane_point) . n = 0.
    const float t = dot(plane_point - ray.origin, unit_normal) / across;
    // Refuses hits behind or at the ray's origin, and NaN.
    if (!(t > 0)) {
        return false;
    }
    // The direction is a unit vector, so t is the distance along the ray.
    point = ray.origin;
    for (int i = 0; i < 3; ++i) {
        point(i) += t * direction(i);
    }
    return true;
}

Vec3 robot_drag_point(const CursorRay& ray, const Vec3& goal, const Vec3& eye, bool vertical,
                      const DragBounds& bounds) {
    const Vec3 origin(0, 0, 0);
    const struct {
        Vec3 point;
        Vec3 normal;
    } planes[] = {{goal, vertical ? Vec3(eye(0), 0, eye(2)) : Vec3(0, 1, 0)},
                  {goal, eye - goal},
                  {origin, eye - origin}};
    bool met = false;
    Vec3 first(0, 0, 0);
    // The order of the planes decides the result: the first hit within bounds is returned at once.
    for (const auto& plane : planes) {
        Vec3 point(0, 0, 0);
        if (!ray_meets_plane(ray, plane.point, plane.normal, point)) {
            continue;
        }
        // factor_within returns exactly 1 only when no bound is exceeded.
        if (factor_within(point, bounds) == 1) {
            return point;
        }
        if (!met) {
            met = true;
            first = point;
        }
    }
    // When no plane was met, the goal stays where it was.
    return met ? factor_within(first, bounds) * first : goal;
}
