#include "app/scene/goal_turning.h"

#include "math/transforms.h"

using IkMath::cross;
using IkMath::Mat3;
using IkMath::Mat4;
using IkMath::normalized;
using IkMath::rotation;
using IkMath::Vec3;

namespace {

Vec3 column(const Mat3& m, int c) {
    return Vec3(m(0, c), m(1, c), m(2, c));
}

float dot(const Vec3& a, const Vec3& b) {
    return a(0) * b(0) + a(1) * b(1) + a(2) * b(2);
}

// Gram-Schmidt on the columns: x keeps its direction, y loses its part along x, and z is
// their cross product, so the result is a rotation (determinant +1).
Mat3 orthonormalized(const Mat3& m) {
    const Vec3 x = normalized(column(m, 0));
    const Vec3 y = normalized(column(m, 1) - dot(x, column(m, 1)) * x);
    const Vec3 z = cross(x, y);
    return Mat3(x(0), y(0), z(0), x(1), y(1), z(1), x(2), y(2), z(2));
}

}  // namespace

Mat3 turned_goal(const Mat3& goal, int dx, int dy, const Mat4& view) {
    // The rows of the view's rotation are the eye's axes in the world: right, up, backward
    // (scaled, for a view that also scales the world).
    const Vec3 right = normalized(Vec3(view(0, 0), view(0, 1), view(0, 2)));
    const Vec3 up = normalized(Vec3(view(1, 0), view(1, 1), view(1, 2)));
    // Counter-clockwise about up carries the side facing the eye to the right; about right, a
    // positive angle carries it down, as a downward drag does.
    const Mat3 about_up(rotation(up, kGoalTurnDegreesPerPixel * static_cast<float>(dx)));
    const Mat3 about_right(rotation(right, kGoalTurnDegreesPerPixel * static_cast<float>(dy)));
    return orthonormalized(about_right * about_up * goal);
}
