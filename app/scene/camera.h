#pragma once

#include "math/matrix.h"

// The demo's orbiting camera: it circles its target, looking at it with +y up. The demo arm's
// target is the origin; a robot's start view frames the robot (view_framing.h).

// Where the camera starts: degrees around the vertical axis and above the ground.
constexpr float kStartAzimuth = 20.0f;
constexpr float kStartElevation = 20.0f;

// Degrees around the vertical axis, measured from +x toward +z.
extern float demo_azimuth;
// Degrees above the ground plane.
extern float demo_elevation;
// Distance of the eye from the target.
extern float demo_radius;
// The point the camera circles and looks at.
extern IkMath::Vec3 demo_target;

// The distances the wheel keeps the eye within, so that the view stays finite and the scene
// between the clip planes at 0.1 and 100. Nearest: twice the near plane's distance, so the
// target the camera looks at is never clipped away. Farthest: the grid's corners, about 7.1
// from the origin, stay before the far plane from a target within about 2 of the origin (a
// robot's start view looks at its reach, 1.5 about the origin): 90 + 2 + 7.1 < 100.
constexpr float CAMERA_RADIUS_MIN = 0.2f;
constexpr float CAMERA_RADIUS_MAX = 90.0f;

// Where reset_camera puts the target and the distance: the origin and 4 until changed.
struct CameraStart {
    IkMath::Vec3 target;
    float radius;
};
void set_camera_start(const CameraStart& start);

// Azimuth and elevation back to 20 and 20, target and distance to the start's.
void reset_camera();

// The eye position for the current camera state. The result refers to one process-wide
// vector that every call recomputes.
const IkMath::Vec3& camera_position();

// One event's worth of camera control: with the right button held the view turns one degree
// per pixel of mouse travel; each wheel event zooms in (away from the user) or out by one step,
// as far as the radius limits allow.
void orbit_and_zoom(bool right_button_down, int dx, int dy, int scroll_y);
