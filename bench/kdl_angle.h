#pragma once

// The angle between two rotations (radians), to rounding at every size: KDL's diff reads a turn
// under about 5e-7 rad as none, too coarse to show how far below 1e-5 rad a solver ends.

#include <cmath>
#include <kdl/frames.hpp>

inline double kdl_angle_between(const KDL::Rotation& a, const KDL::Rotation& b) {
    double x = 0;
    double y = 0;
    double z = 0;
    double w = 0;
    (a.Inverse() * b).GetQuaternion(x, y, z, w);
    return 2 * std::atan2(std::sqrt(x * x + y * y + z * z), std::abs(w));
}
