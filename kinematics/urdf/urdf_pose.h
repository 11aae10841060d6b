#pragma once

// A URDF pose as a transform, and transforms in the skeleton's single precision.

#include <urdf_model/pose.h>
#include <Eigen/Geometry>

#include "../../math/matrix.h"

namespace Linkra {

// The pose's translation, then its rotation.
Eigen::Isometry3d isometry_of(const urdf::Pose& pose);
IkMath::Mat4 to_mat4(const Eigen::Isometry3d& transform);

}  // namespace Linkra
