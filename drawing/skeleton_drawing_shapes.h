#pragma once

// The small shapes the skeleton overlay is made of, drawn with immediate mode in the model
// frame passed last. Angles given to the shapes are in degrees unless named otherwise.

#include "../math/matrix.h"

namespace Linkra::Drawing {

// The point at angle theta (radians) on the circle of radius r about the axis (0 = x, 1 = y,
// 2 = z), lifted h along it. Any other axis fails its check and emits no vertex.
void circle_vertex(int axis, float theta, float r, float h);

// A point at the frame's origin.
void point_marker(const IkMath::Vec3& rgb);

// A spoke of length 0.1 from the origin at angle theta (radians) about the axis.
void angle_line(int axis, const IkMath::Vec3& rgb, float theta);

// The arc of radius 0.1 about the axis from angle a0 to a1 (degrees), in 30 segments.
void arc(int axis, const IkMath::Vec3& rgb, float a0, float a1);

// 30 triangles around the y axis from an apex at the given height to a circle of radius r at
// the base height, in the current colour.
void cone(float r, float apex_height, float base_height);

}  // namespace Linkra::Drawing
