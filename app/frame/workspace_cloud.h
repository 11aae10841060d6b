#pragma once

// The positions an arm's effector can take, drawn faintly while the panel shows, so that a goal
// the arm cannot reach is seen to lie off them.

#include <memory>
#include <vector>

#include "math/matrix.h"

namespace Vantor::Objects {
class ObjectRaw;
}

// A dim blue, darker than the grid's grey, so that it never hides what lies on it.
Vec3 workspace_cloud_colour();

// The points as one object of single-pixel points in that colour on the current context, its
// buffers uploaded: drawn each frame without building anything.
std::unique_ptr<Vantor::Objects::ObjectRaw> build_workspace_cloud(const std::vector<Vec3>& points);
