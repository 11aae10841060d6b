/*
 * Draws the quad that the cursor is unprojected onto while dragging a goal. It is either a 10 by
 * 10 square at y = 0 or a square of the same size that vertical_drag_square_model stands upright
 * around the goal, facing the eye.
 */
#include "app/frame/drag_surface.h"

#include "app/scene/goal_picking.h"
#include "render/immediate.h"
#include "render/shading/shader_program.h"

using IkMath::Vec3;

void draw_drag_surface(Vantor::Shading::ShaderProgram& program, const Vec3& goal, const Vec3& eye,
                       bool vertical) {
    if (vertical) {
        program.pass_model(vertical_drag_square_model(goal, eye));
        Vantor::begin(4, false);
        // The square lies in its model's xy-plane from -5 to 5, so the model's turn about y keeps
        // it upright.
        Vantor::vertex(-5, -5, 0, 1);
        Vantor::vertex(5, -5, 0, 1);
        Vantor::vertex(5, 5, 0, 1);
        Vantor::vertex(-5, 5, 0, 1);
        Vantor::end();
    } else {
        // The ground square, the extent of the grid.
        Vantor::begin(4, false);
        Vantor::vertex(-5, 0, -5, 1);
        Vantor::vertex(5, 0, -5, 1);
        Vantor::vertex(5, 0, 5, 1);
        Vantor::vertex(-5, 0, 5, 1);
        Vantor::end();
    }
}
