/*
 * Builds 4 x 4 float transforms entry by entry in row-major order, and inverts them through the
 * row reduction of row_operations. rotation converts degrees and defers to rotation_radians.
 * look_at composes a rotation with a translation, and inverse pairs A with the identity and
 * reduces them together.
 */
#include "math/transforms.h"

#include <cmath>

#include "math/scalar.h"

namespace IkMath {

Mat4 identity() {
    return Mat4(INIT_IDENTITY);
}

Mat4 translation(float x, float y, float z) {
    // The offset sits in the last column, so a point (p, 1) moves to p + offset while a direction
    // (v, 0) is unchanged.
    return Mat4(1, 0, 0, x,  //
                0, 1, 0, y,  //
                0, 0, 1, z,  //
                0, 0, 0, 1);
}

Mat4 translation(const Vec3& offset) {
    return translation(offset(0), offset(1), offset(2));
}

Mat4 rotation(const Vec3& axis, float degrees_value) {
    return rotation_radians(axis, radians(degrees_value));
}

// Rodrigues' formula: R = c I + s [axis]x + t axis axis^T.
Mat4 rotation_radians(const Vec3& axis, float radians_value) {
    const float x = axis(0);
    const float y = axis(1);
    const float z = axis(2);
    const float c = std::cos(radians_value);
    const float s = std::sin(radians_value);
    const float t = 1.0f - c;
    // For axis (0, 0, 1) at 90 degrees, c is about 0, s is 1 and t is 1, so the upper rows are (0,
    // -1, 0) and (1, 0, 0) and the x axis turns onto y.
    return Mat4(t * x * x + c, t * x * y - s * z, t * x * z + s * y, 0,  //
                t * x * y + s * z, t * y * y + c, t * y * z - s * x, 0,  //
                t * x * z - s * y, t * y * z + s * x, t * z * z + c, 0,  //
                0, 0, 0, 1);
}

// The camera looks down its -z axis: rows s, u, -f of R express world directions in camera
// axes, after the translation that moves the eye to the origin.
Mat4 look_at(const Vec3& eye, const Vec3& center, const Vec3& up) {
    const Vec3 f = normalized(center - eye);
    // If up is parallel to the view direction, the cross product is zero and normalized returns
    // zeros, so s and u are zero vectors.
    const Vec3 s = normalized(cross(f, up));
    // s and f are orthogonal unit vectors, so u has unit length without normalising.
    const Vec3 u = cross(s, f);
    const Mat4 r(s(0), s(1), s(2), 0,     //
                 u(0), u(1), u(2), 0,     //
                 -f(0), -f(1), -f(2), 0,  //
                 0, 0, 0, 1);
    return r * translation(-eye(0), -eye(1), -eye(2));
}

Mat4 projection(bool orthographic, float left, float right, float bottom, float top,
                float near_plane, float far_plane) {
    const float w = right - left;
    const float h = top - bottom;
    const float d = far_plane - near_plane;
    if (orthographic) {
        // Maps x from [left, right] and y from [bottom, top] to [-1, 1], and z = -near to -1 and z
        // = -far to 1. For example, near 1 and far 3 give z' = -z - 2.
        return Mat4(2 / w, 0, 0, -(right + left) / w,             //
                    0, 2 / h, 0, -(top + bottom) / h,             //
                    0, 0, -2 / d, -(far_plane + near_plane) / d,  //
                    0, 0, 0, 1);
    }
    // The last row sets w to -z, so x and y shrink with distance once divided by w.
    return Mat4(2 * near_plane / w, 0, (right + left) / w, 0,                          //
                0, 2 * near_plane / h, (top + bottom) / h, 0,                          //
                0, 0, -(far_plane + near_plane) / d, -2 * far_plane * near_plane / d,  //
                0, 0, -1, 0);
}

Mat4 inverse(const Mat4& a) {
    Matrix<float, 4, 8> augmented(a, Mat4(INIT_IDENTITY));
    // Reducing [A | I] leaves the inverse in the right four columns, which the next line takes
    // out.
    reduced_row_echelon(augmented);
    return Mat4(augmented, 4, 8, 0, 4);
}

}  // namespace IkMath
