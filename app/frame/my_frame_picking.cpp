#include <GL/glew.h>

#include "app/demo/demo_arm.h"
#include "app/demo/demo_state.h"
#include "app/demo/goal_picking.h"
#include "app/demo/loaded_arm.h"
#include "app/frame/drag_surface.h"
#include "app/frame/my_frame.h"
#include "math/transforms.h"
#include "platform/key_codes.h"
#include "render/immediate.h"
#include "render/shading/builtin_programs.h"
#include "render/shading/shader_program.h"
#include "render/view.h"

using IkMath::identity;
using IkMath::Mat4;
using IkMath::Vec3;
using IkMath::Vec4i;

// Both shift keys report this key code.
using Zeph::Input::KEY_SHIFT;

void MyFrame::pick_goal(const Mat4& P, const Mat4& V, const Vec3& eye) {
    // The input state counts rows downward from the top of the client area, OpenGL upward
    // from the bottom: the cursor's row y is OpenGL's row height - 1 - y.
    const Zeph::Input::InputState& input = input_state();
    const int pixel_x = input.x;
    const int pixel_y = height() - 1 - input.y;
    // A cursor dragged out of the view has no pixel to read: the goal stays where it was.
    const Vec4i& view = Vantor::current_view_rect();
    if (pixel_x < view(0) || pixel_x >= view(0) + view(2) || pixel_y < view(1) ||
        pixel_y >= view(1) + view(3)) {
        return;
    }

    // The window's own depth buffer is scratch space: its colour is overwritten later by the
    // copy from the off-screen framebuffer. Only the depth under the cursor is read, so the
    // clear and the square are confined to that pixel; the rest of the buffer is never read.
    glScissor(pixel_x, pixel_y, 1, 1);
    glEnable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The drag works in the grid's cells, whose squares span the grid whatever the arm's size.
    const ArmScene scene = shown_arm_scene();
    const Mat4 cells_view = scene.world_view(V) * scene.cell_model();
    const Vec3 goal = (1 / scene.grid_cell) * demo_effector->goal;
    Vantor::Shading::ShaderProgram* program = Vantor::Shading::builtin_nop_program(demo_context);
    Vantor::Shading::ShaderProgram::use(program);
    program->pass_matrices(P, cells_view, identity());

    draw_drag_surface(*program, goal, eye, input.is_key_down(KEY_SHIFT),
                      scene.drag_at_goal_height ? goal(1) : 0);

    const float depth = Vantor::read_depth(pixel_x, pixel_y);
    glDisable(GL_SCISSOR_TEST);
    glScissor(view(0), view(1), view(2), view(3));

    // The depth is the one at the pixel's centre, so that is the point it is unprojected at;
    // its corner would lie off the drag surface along the cursor ray.
    const float centre_x = static_cast<float>(pixel_x) + 0.5f;
    const float centre_y = static_cast<float>(pixel_y) + 0.5f;
    const Vec3 point = Vantor::unproject(Vec3(centre_x, centre_y, depth), P * cells_view);
    demo_effector->goal = scene.grid_cell * goal_from_cursor_point(point, goal);
}
