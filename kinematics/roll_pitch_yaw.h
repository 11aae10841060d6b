#pragma once

// URDF's fixed-axis roll, pitch and yaw: a turn about x by roll, then about the fixed y by pitch,
// then about the fixed z by yaw, so R = Rz(yaw) Ry(pitch) Rx(roll). Angles in radians.

#include "../math/matrix.h"

namespace Linkra {

IkMath::Mat3 rotation_from_rpy(double roll, double pitch, double yaw);

// The roll, pitch and yaw of a rotation matrix, with pitch in [-pi/2, pi/2] and roll and yaw in
// [-pi, pi]. Where pitch is a quarter turn either way only roll - yaw (or roll + yaw) is
// determined: the roll is then 0 and the yaw takes the whole turn.
IkMath::Vec3 rpy_from_rotation(const IkMath::Mat3& rotation);

}  // namespace Linkra
