#pragma once

// The OpenGL primitive that draws faces of a number of vertices, separate or stripped.

namespace Vantor {

// GL_POINTS, GL_LINES, GL_TRIANGLES, GL_QUADS for 1 to 4 vertices; the strip forms for 2 to 4
// when stripped. Anything else is reported and gives GL_POINTS.
unsigned primitive_mode(int vertices_per_face, bool stripped);

}  // namespace Vantor
