#include "app/frame/goal_marker.h"

#include "render/gl_api.h"

#include <cmath>
#include <cstdint>

#include "render/immediate.h"

using IkMath::Mat3;
using IkMath::Mat4;
using IkMath::Vec3;

namespace {

// Floor and ceiling go through a 32-bit integer on their way back to float.
float floor_to_grid(float value) {
    return static_cast<float>(static_cast<std::int32_t>(std::floor(value)));
}
float ceil_to_grid(float value) {
    return static_cast<float>(static_cast<std::int32_t>(std::ceil(value)));
}

// The axes in red, green and blue scaled by brightness, lines width pixels wide.
void draw_axes(const std::array<Vec3, 6>& ends, float brightness, float width) {
    glLineWidth(width);
    Vantor::begin(2, false);
    for (int axis = 0; axis < 3; ++axis) {
        Vantor::color(axis == 0 ? brightness : 0, axis == 1 ? brightness : 0,
                      axis == 2 ? brightness : 0, 1);
        Vantor::vertex(ends[2 * axis]);
        Vantor::vertex(ends[2 * axis + 1]);
    }
    Vantor::end();
    glLineWidth(1);
}

// The ground lines are found in the grid's cells, so that they reach the grid lines beside the
// goal whatever the cell's size.
void draw_goal_marker(const Linkra::Effector& effector, float axis_length, float grid_cell) {
    Vantor::begin(2, false);
    Vantor::color(1, 0.5f, 0, 1);
    for (const Vec3& point : goal_marker_segments((1 / grid_cell) * effector.goal)) {
        Vantor::vertex(grid_cell * point);
    }
    Vantor::end();
    if (!effector.has_orientation_goal()) {
        return;
    }
    // The goal's first: where both coincide, a reached pose, the depth test keeps the goal's.
    draw_axes(axes_segments(effector.goal, effector.orientation_goal(), axis_length), 1, 3);
    const Mat4 frame = effector.body->frame_transform_displayed();
    draw_axes(axes_segments(effector.world_position_displayed(), Mat3(frame), axis_length), 0.55f,
              2);
}

}  // namespace

std::array<Vec3, 6> goal_marker_segments(const Vec3& goal) {
    const float x = goal(0);
    const float z = goal(2);
    return {Vec3(x, 0, z),
            goal,
            Vec3(floor_to_grid(x), 0, z),
            Vec3(ceil_to_grid(x), 0, z),
            Vec3(x, 0, floor_to_grid(z)),
            Vec3(x, 0, ceil_to_grid(z))};
}

std::array<Vec3, 6> axes_segments(const Vec3& origin, const Mat3& rotation, float length) {
    std::array<Vec3, 6> ends;
    for (int axis = 0; axis < 3; ++axis) {
        ends[2 * axis] = origin;
        ends[2 * axis + 1] =
            Vec3(origin(0) + length * rotation(0, axis), origin(1) + length * rotation(1, axis),
                 origin(2) + length * rotation(2, axis));
    }
    return ends;
}

void draw_goal_markers(const Linkra::Skeleton& skeleton, float axis_length, float grid_cell) {
    for (const auto& body : skeleton.bodies) {
        for (const auto& effector : body->effectors) {
            draw_goal_marker(*effector, axis_length, grid_cell);
        }
    }
}
