#pragma once

// How far one orientation is from another, as the solver's orientation rows take it: the
// rotation vector (unit axis times angle in radians) of the turn that carries the current
// orientation onto the goal, both given as rotation matrices in the world.

#include "../math/matrix.h"

namespace Linkra {

// The rotation vector of goal * current^T, with its angle in [0, pi].
IkMath::Vec3 orientation_error(const IkMath::Mat3& goal, const IkMath::Mat3& current);

}  // namespace Linkra
