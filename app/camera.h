#pragma once

#include "math/matrix.h"

// The demo's orbiting camera: it circles the origin, looking at it with +y up.

// Degrees around the vertical axis, measured from +x toward +z.
extern float demo_azimuth;
// Degrees above the ground plane.
extern float demo_elevation;
// Distance of the eye from the origin.
extern float demo_radius;

// Azimuth, elevation and distance back to their start: 20, 20 and 4.
void reset_camera();

// The eye position for the current camera state. The result refers to one process-wide
// vector that every call recomputes.
const Vec3& camera_position();

// One event's worth of camera control: with the right button held the view turns one degree
// per pixel of mouse travel; each wheel event zooms in (away from the user) or out by one step.
void orbit_and_zoom(bool right_button_down, int dx, int dy, int scroll_y);
