#include "app/scene/goal_picking.h"

#include <cmath>
#include <limits>

#include "math/scalar.h"
#include "math/transforms.h"

using IkMath::clamp;
using IkMath::degrees;
using IkMath::Mat4;
using IkMath::rotation;
using IkMath::translation;
using IkMath::Vec3;
using IkMath::Vec4;

Mat4 vertical_drag_square_model(const Vec3& goal, const Vec3& eye) {
    const float angle = degrees(std::atan2(eye(2), eye(0))) + 90;
    return translation(goal(0), 0, goal(2)) * rotation(Vec3(0, 1, 0), -angle);
}

Vec3 drag_surface_point(const Vec3& near, const Vec3& far, const Vec3& goal, const Vec3& eye,
                        bool vertical) {
    // In the square's own frame the square lies in the plane where coordinate `across` is 0.
    const Mat4 to_square =
        vertical ? IkMath::inverse(vertical_drag_square_model(goal, eye)) : IkMath::identity();
    const int across = vertical ? 2 : 1;
    const Vec4 a = to_square * Vec4(near(0), near(1), near(2), 1);
    const Vec4 b = to_square * Vec4(far(0), far(1), far(2), 1);
    if (a(across) == b(across)) {
        return far;
    }
    const float t = a(across) / (a(across) - b(across));
    if (t < 0 || t > 1) {
        return far;
    }
    for (int i = 0; i < 3; ++i) {
        if (i != across && std::abs(a(i) + t * (b(i) - a(i))) > 5) {
            return far;
        }
    }
    const Vec3 step = far - near;
    return Vec3(near(0) + t * step(0), near(1) + t * step(1), near(2) + t * step(2));
}

Vec3 goal_from_cursor_point(const Vec3& point, const Vec3& previous_goal) {
    // A degenerate view (the eye on the up axis) or a zero-size window makes the unprojection
    // divide by zero; such a point is no place to put the goal, so it stays where it was.
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(point(i))) {
            return previous_goal;
        }
    }
    return Vec3(clamp(point(0), -10, 10), clamp(point(1), -10, 10), clamp(point(2), -10, 10));
}

std::vector<Linkra::Effector*> effectors_of(const Linkra::Skeleton& skeleton) {
    std::vector<Linkra::Effector*> effectors;
    for (const auto& body : skeleton.bodies) {
        for (const auto& effector : body->effectors) {
            effectors.push_back(effector.get());
        }
    }
    return effectors;
}

int nearest_goal_on_screen(const std::vector<Vec3>& goals, const Mat4& projection_view, int width,
                           int height, int cursor_x, int cursor_y) {
    if (goals.empty()) {
        return -1;
    }
    // Measured from the cursor pixel's centre, in window pixels from the top left.
    const float x = static_cast<float>(cursor_x) + 0.5f;
    const float y = static_cast<float>(cursor_y) + 0.5f;
    int nearest = 0;
    float nearest_squared = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < goals.size(); ++i) {
        const Vec3& goal = goals[i];
        const Vec4 clip = projection_view * Vec4(goal(0), goal(1), goal(2), 1);
        if (!(clip(3) > 0)) {
            continue;
        }
        const float dx = (clip(0) / clip(3) + 1) / 2 * static_cast<float>(width) - x;
        const float dy = (1 - clip(1) / clip(3)) / 2 * static_cast<float>(height) - y;
        // A NaN distance is never less, so such a goal is never taken over another.
        if (dx * dx + dy * dy < nearest_squared) {
            nearest_squared = dx * dx + dy * dy;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}
