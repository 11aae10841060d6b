#pragma once

// Begin/vertex/end drawing for small overlays: the vertices of one face are collected and each
// complete face is drawn at once with the current program; strips are drawn face by face.

#include "../math/matrix.h"

namespace Vantor {

// Opens a pair drawing faces of 1 to 4 vertices (points, lines, triangles, quadrilaterals),
// separate or as a strip.
void begin(int vertices_per_face, bool stripped);
// The colour of the following vertices, inside or outside a pair.
void color(float r, float g, float b, float a);
void color(const IkMath::Vec3& rgb);
void vertex(float x, float y, float z, float w);
void vertex(const IkMath::Vec3& xyz);
// Closes the pair; the vertices of an incomplete face are dropped.
void end();

}  // namespace Vantor
