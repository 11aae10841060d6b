#pragma once

#include <array>

#include "math/matrix.h"

// The 10 x 10 ground grid on y = 0: eleven lines along x, then eleven along z, one unit apart.

// The end points of the 22 lines, two per line in drawing order.
std::array<Vec3, 44> ground_grid_line_ends();
