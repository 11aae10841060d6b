#pragma once

// The invisible surface the demo arm's goal is dragged on: the ground square, the grid's extent,
// or with Shift held the vertical square through the goal that faces the camera.

#include "math/matrix.h"

namespace Vantor::Shading {
class ShaderProgram;
}

// Draws the surface with program, which is current with its projection and view passed; the
// vertical square also passes its own model matrix.
void draw_drag_surface(Vantor::Shading::ShaderProgram& program, const IkMath::Vec3& goal,
                       const IkMath::Vec3& eye, bool vertical);
