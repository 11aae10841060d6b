#include "app/frame/goal_marker.h"

#include <cmath>
#include <cstdint>

using IkMath::Vec3;

namespace {

// Floor and ceiling go through a 32-bit integer on their way back to float.
float floor_to_grid(float value) {
    return static_cast<float>(static_cast<std::int32_t>(std::floor(value)));
}
float ceil_to_grid(float value) {
    return static_cast<float>(static_cast<std::int32_t>(std::ceil(value)));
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
