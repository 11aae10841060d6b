#include <GL/glew.h>

#include "app/demo_arm.h"
#include "app/demo_state.h"
#include "app/goal_picking.h"
#include "app/my_frame.h"
#include "math/scalar.h"
#include "math/transforms.h"
#include "render/immediate.h"
#include "render/shading/builtin_programs.h"
#include "render/shading/shader_program.h"
#include "render/view.h"

namespace {

// Both shift keys report this key code.
constexpr std::uint32_t KEY_SHIFT = 16;

}  // namespace

void MyFrame::pick_goal(const Mat4& P, const Mat4& V, const Vec3& eye) {
    // The window's own depth buffer is scratch space: its colour is overwritten later by the
    // copy from the off-screen framebuffer.
    glClear(GL_DEPTH_BUFFER_BIT);
    Vantor::Shading::ShaderProgram* program = Vantor::Shading::builtin_nop_program(demo_context);
    Vantor::Shading::ShaderProgram::use(program);
    program->pass_matrices(P, V, identity());

    const Zeph::Input::InputState& input = input_state();
    if (input.is_key_down(KEY_SHIFT)) {
        program->pass_model(vertical_drag_square_model(demo_effector->goal, eye));
        Vantor::begin(4, false);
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

    // The input state counts y downward from the top of the client area, OpenGL upward.
    const float x = static_cast<float>(input.x);
    const float y = static_cast<float>(height() - input.y);
    const float depth = Vantor::read_depth(round_to_int(x), round_to_int(y));
    const Vec3 point = Vantor::unproject(Vec3(x, y, depth), P * V);
    demo_effector->goal = goal_from_cursor_point(point, demo_effector->goal);
}
