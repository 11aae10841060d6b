#pragma once

#include <array>
#include <memory>

#include "math/matrix.h"

namespace Vantor::Objects {
class ObjectRaw;
}

// The 10 x 10 ground grid on y = 0: eleven lines along x, then eleven along z, one unit apart.

// The end points of the 22 lines, two per line in drawing order.
std::array<IkMath::Vec3, 44> ground_grid_line_ends();

// Those lines in the grid's grey as one indexed object on the current context, its buffers
// uploaded.
std::unique_ptr<Vantor::Objects::ObjectRaw> build_ground_grid();
