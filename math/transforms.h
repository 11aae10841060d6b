#pragma once

// Builders of 4 x 4 transforms acting on column vectors from the left, and the 4 x 4 inverse.

#include "matrix.h"

namespace IkMath {

Mat4 identity();
Mat4 translation(float x, float y, float z);
Mat4 translation(const Vec3& offset);
// Counter-clockwise seen from the tip of the axis; the axis is not normalised.
Mat4 rotation(const Vec3& axis, float degrees_value);
Mat4 rotation_radians(const Vec3& axis, float radians_value);
Mat4 look_at(const Vec3& eye, const Vec3& center, const Vec3& up);
Mat4 projection(bool orthographic, float left, float right, float bottom, float top,
                float near_plane, float far_plane);
// Gauss-Jordan elimination of [A | I]; a singular A is not detected.
Mat4 inverse(const Mat4& a);

}  // namespace IkMath
