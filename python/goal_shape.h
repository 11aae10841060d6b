#pragma once

// How an array of goals is laid out for a robot of so many tips: pose goals end in 4 x 4
// homogeneous transforms, position goals in x y z; (N, tips, ...) is a batch of N goals, and
// (tips, ...) one goal; with one tip the tips' axis may be left out.

#include <cstddef>
#include <string>
#include <vector>

struct GoalShape {
    bool pose = false;
    // Whether the array has the goals' axis (N).
    bool batched = false;
    std::size_t count = 0;
};

// The layout of an array of that shape; throws std::invalid_argument, naming the shapes
// expected, for any other.
GoalShape goal_shape(const std::vector<std::size_t>& shape, std::size_t tips);

// "(2, 3)".
std::string shape_text(const std::vector<std::size_t>& shape);
