/*
 * Converts a URDF pose to a double-precision isometry and narrows an isometry to the skeleton's
 * float matrix, so poses compose in double and round only once.
 */
#include "kinematics/urdf/urdf_pose.h"

namespace Linkra {

Eigen::Isometry3d isometry_of(const urdf::Pose& pose) {
    const urdf::Rotation& q = pose.rotation;
    Eigen::Isometry3d result = Eigen::Isometry3d::Identity();
    result.translate(Eigen::Vector3d(pose.position.x, pose.position.y, pose.position.z));
    // Normalised, so a file quaternion slightly off unit length still rotates without scaling.
    result.rotate(Eigen::Quaterniond(q.w, q.x, q.y, q.z).normalized());
    return result;
}

IkMath::Mat4 to_mat4(const Eigen::Isometry3d& transform) {
    const Eigen::Matrix4d& m = transform.matrix();
    IkMath::Mat4 result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            result(r, c) = static_cast<float>(m(r, c));
        }
    }
    return result;
}

}  // namespace Linkra
