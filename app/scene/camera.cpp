#include "app/scene/camera.h"

#include <algorithm>
#include <cmath>

#include "math/scalar.h"

using IkMath::radians;
using IkMath::Vec3;

namespace {

constexpr float START_RADIUS = 4.0f;

}  // namespace

float demo_azimuth = kStartAzimuth;
float demo_elevation = kStartElevation;
float demo_radius = START_RADIUS;
Vec3 demo_target(0, 0, 0);

namespace {

CameraStart camera_start{Vec3(0, 0, 0), START_RADIUS};

}  // namespace

void set_camera_start(const CameraStart& start) {
    camera_start = start;
}

void reset_camera() {
    demo_azimuth = kStartAzimuth;
    demo_elevation = kStartElevation;
    demo_radius = camera_start.radius;
    demo_target = camera_start.target;
}

const Vec3& camera_position() {
    static Vec3 eye;
    const float azimuth = radians(demo_azimuth);
    const float elevation = radians(demo_elevation);
    eye(0) = demo_target(0) + demo_radius * std::cos(azimuth) * std::cos(elevation);
    eye(1) = demo_target(1) + demo_radius * std::sin(elevation);
    eye(2) = demo_target(2) + demo_radius * std::sin(azimuth) * std::cos(elevation);
    return eye;
}

void orbit_and_zoom(bool right_button_down, int dx, int dy, int scroll_y) {
    if (right_button_down) {
        demo_azimuth += static_cast<float>(dx);
        demo_elevation += static_cast<float>(dy);
    }
    // One step per wheel event, whatever its amount; 1.1111112 is the float nearest 1 / 0.9.
    // Left unlimited, about a thousand steps would make the radius 0 or infinite and the view
    // not a number; a step past a limit stops at it.
    if (scroll_y > 0) {
        demo_radius = std::max(demo_radius * 0.9f, CAMERA_RADIUS_MIN);
    } else if (scroll_y < 0) {
        demo_radius = std::min(demo_radius * 1.1111112f, CAMERA_RADIUS_MAX);
    }
}
