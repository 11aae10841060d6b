/*
 * Maps a face size and the strip flag to an OpenGL primitive; Mesh keeps the result as its drawing
 * mode.
 */
#include "render/primitive_mode.h"

#include "render/gl_api.h"

#include "math/precondition.h"

using IkMath::check_precondition;

namespace Vantor {

unsigned primitive_mode(int vertices_per_face, bool stripped) {
    // Single points have no strip form, so a stripped size of 1 is reported like any other size
    // outside 2 to 4.
    if (stripped) {
        switch (vertices_per_face) {
            case 2:
                return GL_LINE_STRIP;
            case 3:
                return GL_TRIANGLE_STRIP;
            case 4:
                return GL_QUAD_STRIP;
            default:
                check_precondition(false, "Invalid number of vertices for stripped face (%d)!",
                                   vertices_per_face);
                return GL_POINTS;
        }
    }
    switch (vertices_per_face) {
        case 1:
            return GL_POINTS;
        case 2:
            return GL_LINES;
        case 3:
            return GL_TRIANGLES;
        case 4:
            return GL_QUADS;
        default:
            check_precondition(false, "Invalid number of vertices for face (%d)!",
                               vertices_per_face);
            // The fallback still hands back a primitive OpenGL accepts once the size has been
            // reported.
            return GL_POINTS;
    }
}

}  // namespace Vantor
