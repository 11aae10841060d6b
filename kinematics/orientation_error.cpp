#include "kinematics/orientation_error.h"

#include <Eigen/Geometry>

using IkMath::Mat3;
using IkMath::Vec3;

namespace Linkra {

// Through the unit quaternion of the turn: Eigen takes the angle as 2 atan2(|q_xyz|, |q_w|),
// which stays accurate near zero and near a half turn, where the angle's cosine from the trace
// and its sine from the skew part each lose their digits.
Vec3 orientation_error(const Mat3& goal, const Mat3& current) {
    using Stored = Eigen::Matrix<float, 3, 3, Eigen::RowMajor>;
    const Eigen::Matrix3f turn =
        Eigen::Map<const Stored>(goal[0]) * Eigen::Map<const Stored>(current[0]).transpose();
    const Eigen::AngleAxisf axis_angle(turn);
    const Eigen::Vector3f vector = axis_angle.angle() * axis_angle.axis();
    return Vec3(vector.x(), vector.y(), vector.z());
}

}  // namespace Linkra
