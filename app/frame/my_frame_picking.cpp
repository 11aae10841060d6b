#include "render/gl_api.h"

#include <vector>

#include "app/frame/drag_surface.h"
#include "app/frame/my_frame.h"
#include "app/scene/demo_arm.h"
#include "app/scene/demo_state.h"
#include "app/scene/drag_plane.h"
#include "app/scene/goal_picking.h"
#include "app/scene/goal_turning.h"
#include "app/scene/shown_arm.h"
#include "math/transforms.h"
#include "render/immediate.h"
#include "render/shading/builtin_programs.h"
#include "render/shading/shader_program.h"
#include "render/view.h"

using IkMath::identity;
using IkMath::inverse;
using IkMath::Mat4;
using IkMath::Vec3;
using IkMath::Vec4;
using IkMath::Vec4i;

namespace {

// Ctrl + left drag. A position-only goal becomes a pose goal at the effector's current
// rotation first: the tool is not asked to jump, and the turn starts from where it stands.
void turn_goal(Linkra::Effector& effector, int dx, int dy, const Mat4& V) {
    if (!effector.has_orientation_goal()) {
        effector.set_orientation_goal(effector.world_rotation());
    }
    if (dx != 0 || dy != 0) {
        effector.set_orientation_goal(turned_goal(effector.orientation_goal(), dx, dy, V));
    }
}

// The effector whose goal the drag holds: at the drag's first frame (and should the arm have lost
// that effector since) the one of demo_skeleton's nearest the cursor on screen, which starts the
// cursor's travel there.
Linkra::Effector* held_effector(GoalDrag& drag, const Mat4& projection_view, int width, int height,
                                const Zeph::Input::InputState& input) {
    const std::vector<Linkra::Effector*> effectors = effectors_of(*demo_skeleton);
    if (drag.effector < 0 || drag.effector >= static_cast<int>(effectors.size())) {
        std::vector<Vec3> goals;
        for (const Linkra::Effector* effector : effectors) {
            goals.push_back(effector->goal);
        }
        drag.effector =
            nearest_goal_on_screen(goals, projection_view, width, height, input.x, input.y);
        drag.last_x = input.x;
        drag.last_y = input.y;
    }
    return drag.effector < 0 ? nullptr : effectors[drag.effector];
}

// A robot's goals may go this many times its reach from its base: far enough to show a goal out
// of reach, near enough to stay in the picture framed about the robot.
constexpr float kDragReaches = 1.5f;

// The goal a robot's drag puts under the cursor's pixel centre (x, y), counted from the bottom
// left, with world_view the camera's view of the robot's world.
Vec3 robot_goal_under(float x, float y, const Vec3& goal, bool vertical, const Mat4& P,
                      const Mat4& world_view, const LoadedArm& arm) {
    const Mat4 projection_view = P * world_view;
    const Vec3 near = Vantor::unproject(Vec3(x, y, 0), projection_view);
    const Vec3 far = Vantor::unproject(Vec3(x, y, 1), projection_view);
    const Vec4 eye = inverse(world_view) * Vec4(0, 0, 0, 1);
    const DragBounds bounds{5 * arm.grid_cell, kDragReaches * arm.reach};
    return robot_drag_point(CursorRay{near, far - near}, goal, Vec3(eye(0), eye(1), eye(2)),
                            vertical, bounds);
}

}  // namespace

void MyFrame::on_mouse_left_down(const Zeph::Input::Events::EventMouseButtonLeftDown&) {
    goal_drag_ = GoalDrag{};
}

void MyFrame::pick_goal(const Mat4& P, const Mat4& V, const Vec3& eye) {
    const Zeph::Input::InputState& input = input_state();
    // Goals and turns are in the arm's world, which a loaded arm's scene scales.
    const ArmScene scene = demo_shown_arm.scene();
    const Mat4 world_view = scene.world_view(V);
    Linkra::Effector* held = held_effector(goal_drag_, P * world_view, width(), height(), input);
    if (held == nullptr) {
        return;
    }
    const int dx = input.x - goal_drag_.last_x;
    const int dy = input.y - goal_drag_.last_y;
    goal_drag_.last_x = input.x;
    goal_drag_.last_y = input.y;
    if (gesture_does(Gesture::LeftDrag, ControlAction::TurnGoal)) {
        turn_goal(*held, dx, dy, world_view);
        return;
    }

    const bool upright = gesture_does(Gesture::LeftDrag, ControlAction::MoveGoalUpright);
    // The input state counts rows downward from the top of the client area, OpenGL upward
    // from the bottom: the cursor's row y is OpenGL's row height - 1 - y.
    const int pixel_x = input.x;
    const int pixel_y = height() - 1 - input.y;
    // A cursor dragged out of the view has no pixel to read: the goal stays where it was.
    const Vec4i& view = Vantor::current_view_rect();
    if (pixel_x < view(0) || pixel_x >= view(0) + view(2) || pixel_y < view(1) ||
        pixel_y >= view(1) + view(3)) {
        return;
    }
    // The depth is the one at the pixel's centre, so that is the point it is unprojected at;
    // its corner would lie off the drag surface along the cursor ray.
    const float centre_x = static_cast<float>(pixel_x) + 0.5f;
    const float centre_y = static_cast<float>(pixel_y) + 0.5f;
    // A robot's goal is found from the cursor's ray rather than from a drawn square: its plane at
    // the goal's height can lie above the eye, where the ray never meets it and the read depth
    // would throw the goal to the far plane. The demo arm keeps its squares.
    if (const LoadedArm* loaded = demo_shown_arm.loaded(); loaded != nullptr) {
        held->goal =
            robot_goal_under(centre_x, centre_y, held->goal, upright, P, world_view, *loaded);
        return;
    }

#ifdef __EMSCRIPTEN__
    // WebGL2 reads no depths back: the cursor's ray meets the surface that would be drawn.
    const Vec3 near = Vantor::unproject(Vec3(centre_x, centre_y, 0), P * world_view);
    const Vec3 far = Vantor::unproject(Vec3(centre_x, centre_y, 1), P * world_view);
    held->goal =
        goal_from_cursor_point(drag_surface_point(near, far, held->goal, eye, upright), held->goal);
#else
    // The window's own depth buffer is scratch space: its colour is overwritten later by the
    // copy from the off-screen framebuffer. Only the depth under the cursor is read, so the
    // clear and the square are confined to that pixel; the rest of the buffer is never read.
    glScissor(pixel_x, pixel_y, 1, 1);
    glEnable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    const Vec3& goal = held->goal;
    Vantor::Shading::ShaderProgram* program = Vantor::Shading::builtin_nop_program(demo_context);
    Vantor::Shading::ShaderProgram::use(program);
    program->pass_matrices(P, world_view, identity());
    draw_drag_surface(*program, goal, eye, upright);

    const float depth = Vantor::read_depth(pixel_x, pixel_y);
    glDisable(GL_SCISSOR_TEST);
    glScissor(view(0), view(1), view(2), view(3));

    const Vec3 point = Vantor::unproject(Vec3(centre_x, centre_y, depth), P * world_view);
    held->goal = goal_from_cursor_point(point, goal);
#endif
}
