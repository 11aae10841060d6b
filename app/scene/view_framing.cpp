#include "app/scene/view_framing.h"

#include <algorithm>
#include <cmath>

#include "app/scene/camera.h"
#include "math/scalar.h"

using IkMath::radians;
using IkMath::Vec3;

namespace {

float dot(const Vec3& a, const Vec3& b) {
    return a(0) * b(0) + a(1) * b(1) + a(2) * b(2);
}

// The points' coordinates along the camera's right, up and backward (toward the eye) axes.
struct ViewCoordinates {
    std::vector<float> right;
    std::vector<float> up;
    std::vector<float> back;
};

// The range of offsets of the target along one screen axis that keeps every point within
// [least, most] of that axis's normalised device coordinates, where depth[i] is the point's
// distance in front of the eye and spread the half extent of the view at unit depth.
struct Interval {
    float low;
    float high;
};
Interval target_offsets(const std::vector<float>& across, const std::vector<float>& depth,
                        float spread, float least, float most) {
    Interval interval{-INFINITY, INFINITY};
    for (std::size_t i = 0; i < across.size(); ++i) {
        // least <= (across - offset) / (depth spread) <= most.
        interval.low = std::max(interval.low, across[i] - most * depth[i] * spread);
        interval.high = std::min(interval.high, across[i] - least * depth[i] * spread);
    }
    return interval;
}

// The offset within interval that leaves equal margins on either side: with perspective, points
// at different depths move by different amounts, so the interval's middle need not be it. A
// larger offset moves every point toward least, narrowing the margin on that side.
float centred_offset(const std::vector<float>& across, const std::vector<float>& depth,
                     float spread, float least, float most, Interval interval) {
    for (int step = 0; step < 40; ++step) {
        const float offset = (interval.low + interval.high) / 2;
        float lowest = INFINITY;
        float highest = -INFINITY;
        for (std::size_t i = 0; i < across.size(); ++i) {
            const float shown = (across[i] - offset) / (depth[i] * spread);
            lowest = std::min(lowest, shown);
            highest = std::max(highest, shown);
        }
        (lowest - least > most - highest ? interval.low : interval.high) = offset;
    }
    return (interval.low + interval.high) / 2;
}

}  // namespace

FramedView frame_points(const std::vector<Vec3>& points, float azimuth, float elevation, int width,
                        int height, const WindowRegion& region) {
    const float a = radians(azimuth);
    const float e = radians(elevation);
    // Toward the eye, as camera_position places it; right and up as look_at makes them.
    const Vec3 back(std::cos(a) * std::cos(e), std::sin(e), std::sin(a) * std::cos(e));
    const Vec3 right = IkMath::normalized(Vec3(back(2), 0, -back(0)));
    const Vec3 up(back(1) * right(2) - back(2) * right(1), back(2) * right(0) - back(0) * right(2),
                  back(0) * right(1) - back(1) * right(0));
    ViewCoordinates view;
    for (const Vec3& point : points) {
        view.right.push_back(dot(point, right));
        view.up.push_back(dot(point, up));
        view.back.push_back(dot(point, back));
    }
    const auto [nearest, farthest] = std::minmax_element(view.back.begin(), view.back.end());
    const float middle = points.empty() ? 0 : (*nearest + *farthest) / 2;

    const float spread_y = std::tan(radians(kCameraFieldOfView / 2));
    const float spread_x = spread_y * static_cast<float>(width) / static_cast<float>(height);
    // The region in normalised device coordinates, y upward.
    const float x_least = 2 * region.left / static_cast<float>(width) - 1;
    const float x_most = 2 * region.right / static_cast<float>(width) - 1;
    const float y_least = 1 - 2 * region.bottom / static_cast<float>(height);
    const float y_most = 1 - 2 * region.top / static_cast<float>(height);

    std::vector<float> depth(points.size());
    const auto offsets_at = [&](float radius, Interval& x, Interval& y) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            depth[i] = radius + middle - view.back[i];
        }
        x = target_offsets(view.right, depth, spread_x, x_least, x_most);
        y = target_offsets(view.up, depth, spread_y, y_least, y_most);
        return x.low <= x.high && y.low <= y.high;
    };
    // Every point at least a little in front of the eye, then the least distance that fits: the
    // offsets that fit only widen as the eye backs away.
    float near = points.empty() ? 1 : *farthest - middle + 0.01f;
    float far = std::max(2 * near, 1.0f);
    Interval x{}, y{};
    while (!offsets_at(far, x, y) && far < 1e6f) {
        near = far;
        far *= 2;
    }
    for (int step = 0; step < 40; ++step) {
        const float radius = (near + far) / 2;
        (offsets_at(radius, x, y) ? far : near) = radius;
    }
    offsets_at(far, x, y);
    const float along_right = centred_offset(view.right, depth, spread_x, x_least, x_most, x);
    const float along_up = centred_offset(view.up, depth, spread_y, y_least, y_most, y);
    Vec3 target;
    for (int i = 0; i < 3; ++i) {
        target(i) = along_right * right(i) + along_up * up(i) + middle * back(i);
    }
    return FramedView{target, far};
}

std::vector<Vec3> reach_points(const std::vector<Vec3>& pose, float reach) {
    std::vector<Vec3> points = pose;
    // Rings every 15 degrees of elevation, points every 15 degrees around: the sphere's outline
    // lies within cos 7.5 degrees (about 1 %) of the points' hull.
    for (int elevation = 0; elevation <= 90; elevation += 15) {
        const float e = radians(static_cast<float>(elevation));
        for (int azimuth = 0; azimuth < 360; azimuth += elevation == 90 ? 360 : 15) {
            const float a = radians(static_cast<float>(azimuth));
            points.emplace_back(reach * std::cos(e) * std::cos(a), reach * std::sin(e),
                                reach * std::cos(e) * std::sin(a));
        }
    }
    return points;
}

WindowRegion start_view_region(int width, int height, float right_clear) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float margin = h / 20;
    const float right = w - right_clear - margin < w / 3 ? w - margin : w - right_clear - margin;
    return WindowRegion{margin, margin, right, h - margin};
}

FramedView arm_start_view(const LoadedArm& arm, int width, int height, float right_clear) {
    std::vector<Vec3> pose;
    for (const Vec3& point : arm.start_points) {
        pose.push_back(arm.scene_scale * point);
    }
    return frame_points(reach_points(pose, arm.scene_scale * arm.reach), kStartAzimuth,
                        kStartElevation, width, height,
                        start_view_region(width, height, right_clear));
}
