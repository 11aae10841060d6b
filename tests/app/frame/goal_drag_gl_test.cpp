// Where the demo frame routes a left drag: to the goal nearest the cursor on screen among every
// effector's, which it moves, or with Ctrl held turns. Window messages go to its window
// procedure as the platform delivers them, on a real context.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/frame/my_frame.h"
#include "app/scene/camera.h"
#include "app/scene/demo_arm.h"
#include "app/scene/demo_state.h"
#include "app/scene/goal_picking.h"
#include "app/scene/goal_turning.h"
#include "app/solving/solving.h"
#include "kinematics/orientation_error.h"
#include "math/scalar.h"
#include "math/transforms.h"
#include "platform/key_codes.h"
#include "platform/message_parameters.h"
#include "platform/native.h"
#include "platform/window_procedure.h"
#include "render/projection.h"
#include "render/view.h"
#include "tests/render/render_gl_fixture.h"

using IkMath::length;
using IkMath::look_at;
using IkMath::Mat3;
using IkMath::Mat4;
using IkMath::radians;
using IkMath::rotation;
using IkMath::Vec3;
using IkMath::Vec4;
using IkMath::Vec4i;

namespace {

namespace Native = Zeph::Native;

constexpr std::uint64_t kControl = 0x11;

class GoalDragGLTest : public RenderGLTest {
  protected:
    GoalDragGLTest() {
        build_demo_arm();
        demo_running = true;
        demo_width = 1024;
        demo_height = 768;
        reset_camera();
        demo_context = &gl.context();
        frame = std::make_unique<MyFrame>(solving);
        demo_context->set_current_frame(frame.get());
        view = look_at(camera_position(), Vec3(0, 0, 0), Vec3(0, 1, 0));
    }
    ~GoalDragGLTest() override {
        demo_context->set_current_frame(nullptr);
        frame.reset();
        demo_context = nullptr;
        delete demo_skeleton;
    }

    void send(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam) {
        Zeph::Input::window_procedure(frame->native_window().handle(), message, wparam, lparam);
    }
    // Where the frame's camera shows a world point, in whole window pixels from the top left.
    std::pair<int, int> window_point_of(const Vec3& world) const {
        const Mat4 P =
            Vantor::Matrices::Projection3D(Vec4i(0, 0, 1024, 768), 45, 0.1f, 100).get_matrix();
        const Vec4 clip = P * view * Vec4(world(0), world(1), world(2), 1);
        return {static_cast<int>((clip(0) / clip(3) + 1) / 2 * 1024),
                static_cast<int>((1 - clip(1) / clip(3)) / 2 * 768)};
    }
    // Presses the left button (with Ctrl when asked) at the start, draws a frame, then moves the
    // cursor by each step in turn, drawing a frame after each, and lets go.
    void drag(std::pair<int, int> start, const std::vector<std::pair<int, int>>& steps,
              bool control) {
        if (control) {
            send(Native::WM_KEYDOWN, kControl, 0);
        }
        auto [x, y] = start;
        send(Native::WM_MOUSEMOVE, 0, Native::pack_words(x, y));
        send(Native::WM_LBUTTONDOWN, 0, Native::pack_words(x, y));
        frame->draw();
        for (const auto& [dx, dy] : steps) {
            x += dx;
            y += dy;
            send(Native::WM_MOUSEMOVE, 0, Native::pack_words(x, y));
            frame->draw();
        }
        send(Native::WM_LBUTTONUP, 0, Native::pack_words(x, y));
        if (control) {
            send(Native::WM_KEYUP, kControl, 0);
        }
    }

    DemoSolving solving;
    std::unique_ptr<MyFrame> frame;
    Mat4 view;
};

void expect_same(const Vec3& actual, const Vec3& expected, const char* what) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(actual(i), expected(i)) << what << ", component " << i;
    }
}

// Ctrl + left drag turns the orientation goal by the cursor's travel about the view's axes and
// leaves its position where it was; the plain drag moves the position and keeps the turn.
TEST_F(GoalDragGLTest, ControlDragTurnsAPoseGoalAndThePlainDragMovesIt) {
    const Mat3 start(rotation(Vec3(1, 0, 0), 30));
    demo_effector->set_orientation_goal(start);
    const Vec3 position = demo_effector->goal;

    drag(window_point_of(position), {{40, 0}, {20, 0}, {0, -30}}, true);
    expect_same(demo_effector->goal, position, "position after turning");
    ASSERT_TRUE(demo_effector->has_orientation_goal());
    const Mat3 expected = turned_goal(turned_goal(start, 60, 0, view), 0, -30, view);
    EXPECT_LT(length(Linkra::orientation_error(demo_effector->orientation_goal(), expected)),
              1e-5f);

    const Mat3 turned = demo_effector->orientation_goal();
    drag({300, 500}, {{25, 10}}, false);
    EXPECT_GT(length(demo_effector->goal - position), 0.5f) << "moved onto the ground";
    EXPECT_EQ(length(Linkra::orientation_error(demo_effector->orientation_goal(), turned)), 0.0f);
}

// A position-only goal that Ctrl + drag takes becomes a pose goal at the effector's rotation
// before it turns, so a drag that does not travel leaves the tool's orientation as it is.
TEST_F(GoalDragGLTest, ControlDragMakesAPositionGoalAPoseGoalFromTheEffectorsRotation) {
    ASSERT_FALSE(demo_effector->has_orientation_goal());
    drag(window_point_of(demo_effector->goal), {}, true);
    ASSERT_TRUE(demo_effector->has_orientation_goal());
    EXPECT_EQ(demo_effector->angle_to_orientation_goal(), 0.0f);

    const Mat3 own = demo_effector->world_rotation();
    drag(window_point_of(demo_effector->goal), {{-50, 0}}, true);
    const Vec3 up(view(1, 0), view(1, 1), view(1, 2));
    const Vec3 turn = Linkra::orientation_error(demo_effector->orientation_goal(), own);
    const Vec3 expected = radians(kGoalTurnDegreesPerPixel * -50) * up;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(turn(i), expected(i), 1e-4) << "component " << i;
    }
}

// Beside a second effector the solver's Jacobian takes an orientation goal's rows as well:
// Ctrl + drag turns the goal it holds, the other keeps its position goal, and no position moves.
TEST_F(GoalDragGLTest, ControlDragTurnsTheGoalItHoldsBesideASecondEffector) {
    Linkra::Effector* second = demo_skeleton->bodies[1]->add_effector(Vec3(0, 0.5f, 0));
    second->goal = Vec3(1, 0, -1);
    const Vec3 position = demo_effector->goal;
    drag(window_point_of(position), {{40, 0}, {0, -30}}, true);
    EXPECT_TRUE(demo_effector->has_orientation_goal());
    EXPECT_FALSE(second->has_orientation_goal());
    expect_same(demo_effector->goal, position, "position");
    expect_same(second->goal, Vec3(1, 0, -1), "the other goal");
}

// With two goals, the drag takes the one whose marker is nearest where it starts and keeps it
// all the way, even across the other's marker.
TEST_F(GoalDragGLTest, DragTakesTheGoalNearestTheCursorAndHoldsIt) {
    Linkra::Effector* second = demo_skeleton->bodies[1]->add_effector(Vec3(0, 0.5f, 0));
    const Vec3 first_goal(0, 0, 1);
    const Vec3 second_goal(1, 0, -1);
    second->goal = second_goal;
    const auto [x1, y1] = window_point_of(first_goal);
    const auto [x2, y2] = window_point_of(second_goal);
    const struct {
        const char* what;
        std::pair<int, int> start;
        std::vector<std::pair<int, int>> steps;
        bool first_moves, second_moves;
    } cases[] = {
        {"beside the first", {x1 + 12, y1 - 5}, {{5, 5}}, true, false},
        {"beside the second", {x2 - 12, y2 + 5}, {{5, 5}}, false, true},
        {"from the second across the first",
         {x2 + 3, y2},
         {{(x1 - x2) / 2, (y1 - y2) / 2}, {(x1 - x2) / 2, (y1 - y2) / 2}, {0, 40}},
         false,
         true},
    };
    for (const auto& c : cases) {
        demo_effector->goal = first_goal;
        second->goal = second_goal;
        drag(c.start, c.steps, false);
        EXPECT_EQ(length(demo_effector->goal - first_goal) > 0.05f, c.first_moves) << c.what;
        EXPECT_EQ(length(second->goal - second_goal) > 0.05f, c.second_moves) << c.what;
    }
}

// The web build, which cannot read depths back, meets the drag square with the cursor's ray
// instead: that gives the goal the desktop's depth read gives, on the ground and, with Shift, on
// the vertical square, up to the depth buffer's rounding.
TEST_F(GoalDragGLTest, TheCursorRayGivesTheGoalTheDepthReadGives) {
    const Mat4 P =
        Vantor::Matrices::Projection3D(Vec4i(0, 0, 1024, 768), 45, 0.1f, 100).get_matrix();
    const struct {
        const char* what;
        std::pair<int, int> cursor;
        bool vertical;
    } cases[] = {
        {"on the ground", {300, 500}, false},
        {"on the ground, far off", {700, 420}, false},
        {"on the vertical square", {520, 300}, true},
        {"past the ground square, at the far plane", {900, 40}, false},
    };
    for (const auto& c : cases) {
        const Vec3 start(0.5f, 0.5f, 1);
        demo_effector->goal = start;
        if (c.vertical) {
            send(Native::WM_KEYDOWN, Zeph::Input::KEY_SHIFT, 0);
        }
        drag(c.cursor, {}, false);
        if (c.vertical) {
            send(Native::WM_KEYUP, Zeph::Input::KEY_SHIFT, 0);
        }
        const float x = static_cast<float>(c.cursor.first) + 0.5f;
        const float y = static_cast<float>(767 - c.cursor.second) + 0.5f;
        const Vec3 near = Vantor::unproject(Vec3(x, y, 0), P * view);
        const Vec3 far = Vantor::unproject(Vec3(x, y, 1), P * view);
        const Vec3 by_ray = goal_from_cursor_point(
            drag_surface_point(near, far, start, camera_position(), c.vertical), start);
        EXPECT_LT(length(demo_effector->goal - by_ray), 0.01f)
            << c.what << ": depth read (" << demo_effector->goal(0) << ", "
            << demo_effector->goal(1) << ", " << demo_effector->goal(2) << "), ray (" << by_ray(0)
            << ", " << by_ray(1) << ", " << by_ray(2) << ")";
    }
}

}  // namespace
