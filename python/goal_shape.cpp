/*
 * Sorts a goal array's shape, given the robot's tip count, into pose goals (last two axes 4 x 4)
 * or position goals (last axis 3), and reads the axes in front of those as the goal count and the
 * tips. A shape that fits neither is refused with an error that names the shape received and the
 * shapes this many tips accepts. shape_text writes a shape the way Python prints a tuple, for
 * those messages.
 */
#include "python/goal_shape.h"

#include <stdexcept>

namespace {

// The one-tip text also lists the forms with a tips axis of 1, which the two-axis branch of
// goal_shape accepts because lead[1] == 1.
std::string expected_shapes(std::size_t tips) {
    const std::string t = std::to_string(tips);
    if (tips == 1) {
        return "(N, 4, 4) or (4, 4) for pose goals, (N, 3) or (3,) for position goals "
               "(N goals; (N, 1, 4, 4) and (N, 1, 3) too)";
    }
    return "(N, " + t + ", 4, 4) or (" + t + ", 4, 4) for pose goals, (N, " + t + ", 3) or (" + t +
           ", 3) for position goals (N goals)";
}

}  // namespace

std::string shape_text(const std::vector<std::size_t>& shape) {
    std::string text = "(";
    for (std::size_t i = 0; i < shape.size(); ++i) {
        text += (i > 0 ? ", " : "") + std::to_string(shape[i]);
    }
    // A single axis gets a trailing comma, as a Python one-element tuple: {5} gives "(5,)", {2, 3}
    // gives "(2, 3)" and an empty shape gives "()".
    return text + (shape.size() == 1 ? ",)" : ")");
}

GoalShape goal_shape(const std::vector<std::size_t>& shape, std::size_t tips) {
    GoalShape layout;
    const std::size_t dimensions = shape.size();
    std::size_t goal_dimensions = 0;
    // The 4 x 4 test comes first, so a trailing 4 x 4 is always read as a pose. A shape ending in
    // (4, 3) falls to the position test.
    if (dimensions >= 2 && shape[dimensions - 2] == 4 && shape[dimensions - 1] == 4) {
        layout.pose = true;
        goal_dimensions = 2;
    } else if (dimensions >= 1 && shape[dimensions - 1] == 3) {
        goal_dimensions = 1;
    }
    // The axes in front of the goal's own axes. When neither test matched, this is the whole
    // shape, but fits is already false.
    const std::vector<std::size_t> lead(shape.begin(),
                                        shape.end() - static_cast<long>(goal_dimensions));
    bool fits = goal_dimensions > 0;
    if (fits && lead.empty()) {
        // One goal of the one tip.
        fits = tips == 1;
        layout.count = 1;
    } else if (fits && lead.size() == 1) {
        // With one tip a batch; with more, one goal of every tip.
        layout.batched = tips == 1;
        // With tips 1, (5, 3) is a batch of five goals. With tips 2, (2, 3) is one goal whose two
        // tips each get x y z.
        layout.count = tips == 1 ? lead[0] : 1;
        fits = tips == 1 || lead[0] == tips;
    } else if (fits && lead.size() == 2) {
        layout.batched = true;
        layout.count = lead[0];
        // For example, (7, 2, 4, 4) with two tips is a batch of seven pose goals. N may be 0,
        // which gives a count of 0.
        fits = lead[1] == tips;
    } else {
        fits = false;
    }
    if (!fits) {
        throw std::invalid_argument("goals of shape " + shape_text(shape) + " for a robot of " +
                                    std::to_string(tips) + (tips == 1 ? " tip" : " tips") +
                                    ": expected " + expected_shapes(tips));
    }
    return layout;
}
