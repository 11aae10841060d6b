#pragma once

// The positions an arm's effector can take, drawn faintly while the panel shows, so that a goal
// the arm cannot reach is seen to lie off them.

#include <memory>
#include <vector>

#include "math/matrix.h"

namespace Vantor::Objects {
class ObjectRaw;
}

// The points as one object of single-pixel points in a dim blue, about as bright as the grid's
// grey, on the current context, its buffers uploaded: drawn each frame without building
// anything.
std::unique_ptr<Vantor::Objects::ObjectRaw> build_workspace_cloud(
    const std::vector<IkMath::Vec3>& points);
