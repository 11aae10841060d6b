/*
 * Three-vector helpers built on Vec3 component access; normalized uses length, which uses
 * length_squared.
 */
#include <cmath>

#include "math/matrix.h"

namespace IkMath {

Vec3 cross(const Vec3& a, const Vec3& b) {
    return Vec3(a(1) * b(2) - a(2) * b(1), a(2) * b(0) - a(0) * b(2), a(0) * b(1) - a(1) * b(0));
}

float length_squared(const Vec3& v) {
    return v(0) * v(0) + v(1) * v(1) + v(2) * v(2);
}

float length(const Vec3& v) {
    return std::sqrt(length_squared(v));
}

Vec3 normalized(const Vec3& v) {
    const float size = length(v);
    // A zero vector comes back as zeros rather than being divided by zero.
    if (size != 0.0f) {
        return (1.0f / size) * v;
    }
    return Vec3(INIT_ZEROS);
}

}  // namespace IkMath
