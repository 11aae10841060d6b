#pragma once

// The camera's start view of a robot: at the demo camera's azimuth and elevation, the target and
// distance that show a set of points inside a region of the window, as large as the region
// allows.

#include <vector>

#include "app/scene/loaded_arm.h"
#include "math/matrix.h"

// Part of the window in pixels, counted from its top-left corner.
struct WindowRegion {
    float left;
    float top;
    float right;
    float bottom;
};

struct FramedView {
    IkMath::Vec3 target;
    float radius;
};

// The camera's vertical field of view, in degrees, as the frame draws with it.
constexpr float kCameraFieldOfView = 45.0f;

// The target and distance at which a camera at azimuth and elevation (degrees, as the demo's
// camera takes them), looking at the target with a kCameraFieldOfView perspective on a window
// of width x height pixels, shows every point inside the region; the points are centred in it
// along the direction that does not fill it. The target lies at the points' middle depth, so
// that the camera orbits about them.
FramedView frame_points(const std::vector<IkMath::Vec3>& points, float azimuth, float elevation,
                        int width, int height, const WindowRegion& region);

// What a robot's start view holds: the points of its start pose, and the part of the sphere
// about its base (the origin) that its reach spans above the ground, where its goals are
// dragged.
std::vector<IkMath::Vec3> reach_points(const std::vector<IkMath::Vec3>& pose, float reach);

// The part of a width x height window that a robot's start view fills: the window less right_clear
// pixels at its right (the panel's place) and a margin of a twentieth of its height on every
// side; the whole window less the margins when that would leave less than a third of its width.
WindowRegion start_view_region(int width, int height, float right_clear);

// The camera's start for a robot arm: its points at the start and its reach, in the scene,
// framed in start_view_region at the demo camera's start azimuth and elevation.
FramedView arm_start_view(const LoadedArm& arm, int width, int height, float right_clear);
