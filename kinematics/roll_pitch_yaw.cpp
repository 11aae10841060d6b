#include "kinematics/roll_pitch_yaw.h"

#include <cmath>

using IkMath::Mat3;
using IkMath::Vec3;

namespace Linkra {

Mat3 rotation_from_rpy(double roll, double pitch, double yaw) {
    const double cr = std::cos(roll), sr = std::sin(roll);
    const double cp = std::cos(pitch), sp = std::sin(pitch);
    const double cy = std::cos(yaw), sy = std::sin(yaw);
    return Mat3(cy * cp, cy * sp * sr - sy * cr, cy * sp * cr + sy * sr,  //
                sy * cp, sy * sp * sr + cy * cr, sy * sp * cr - cy * sr,  //
                -sp, cp * sr, cp * cr);
}

// From the product above: R20 = -sin p, (R21, R22) = cos p (sin r, cos r) and
// (R10, R00) = cos p (sin y, cos y), with cos p >= 0. At cos p = 0 those pairs vanish; with
// r = 0, (R01, R11) = (-sin y, cos y) for either sign of sin p.
Vec3 rpy_from_rotation(const Mat3& rotation) {
    const double r00 = rotation(0, 0), r10 = rotation(1, 0);
    const double cos_pitch = std::sqrt(r00 * r00 + r10 * r10);
    const double pitch = std::atan2(-static_cast<double>(rotation(2, 0)), cos_pitch);
    // Below this the pairs are float rounding of the matrix's entries, not a direction.
    constexpr double kLocked = 1e-6;
    if (cos_pitch < kLocked) {
        return Vec3(0.0, pitch, std::atan2(-rotation(0, 1), rotation(1, 1)));
    }
    return Vec3(std::atan2(rotation(2, 1), rotation(2, 2)), pitch, std::atan2(r10, r00));
}

}  // namespace Linkra
