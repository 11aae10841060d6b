// The demo frame on a real context, with window messages handed to its window procedure as the
// platform delivers them.

#include "app/frame/my_frame.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/scene/camera.h"
#include "app/scene/demo_arm.h"
#include "app/scene/demo_state.h"
#include "app/solving/solve_step.h"
#include "app/solving/solving.h"
#include "math/transforms.h"
#include "platform/message_parameters.h"
#include "platform/native.h"
#include "platform/window_procedure.h"
#include "render/fbo.h"
#include "render/fbo_binding.h"
#include "render/projection.h"
#include "tests/render/render_gl_fixture.h"

using IkMath::length;
using IkMath::look_at;
using IkMath::Mat4;
using IkMath::Vec3;
using IkMath::Vec4;
using IkMath::Vec4i;

namespace {

namespace Native = Zeph::Native;

class MyFrameGLTest : public RenderGLTest {
  protected:
    MyFrameGLTest() {
        build_demo_arm();
        demo_running = true;
        demo_width = 1024;
        demo_height = 768;
        demo_azimuth = 20;
        demo_elevation = 20;
        demo_radius = 4;
        demo_context = &gl.context();
        glClearColor(0, 0, 0, 1);
        glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
        frame = std::make_unique<MyFrame>(solving);
        demo_context->set_current_frame(frame.get());
    }
    ~MyFrameGLTest() override {
        demo_context->set_current_frame(nullptr);
        frame.reset();
        demo_context = nullptr;
        delete demo_skeleton;
    }

    void send(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam) {
        Zeph::Input::window_procedure(frame->native_window().handle(), message, wparam, lparam);
    }

    static std::vector<float> joint_values() {
        std::vector<float> values;
        for (const auto& joint : demo_skeleton->joints) {
            values.push_back(joint->dof_x.value);
            values.push_back(joint->dof_x.displayed);
        }
        return values;
    }

    // Runs the solve step until the arm rests on its goal.
    static void settle() {
        for (int i = 0; i < 20; ++i) {
            solve_step();
        }
    }
    // Holds the left button at the window point (300, 500) through one frame's drawing.
    void drag_one_frame() {
        send(Native::WM_MOUSEMOVE, 0, (500 << 16) | 300);
        send(Native::WM_LBUTTONDOWN, 0, (500 << 16) | 300);
        frame->draw();
        send(Native::WM_LBUTTONUP, 0, (500 << 16) | 300);
    }
    // Holds the left button (and Shift when asked) at a window point, which may lie outside
    // the client area, through the given number of frames.
    void drag_at(int x, int y, bool shift, int frames) {
        const std::int64_t point = Native::pack_words(x, y);
        if (shift) {
            send(Native::WM_KEYDOWN, 16, 0);
        }
        send(Native::WM_MOUSEMOVE, 0, point);
        send(Native::WM_LBUTTONDOWN, 0, point);
        for (int i = 0; i < frames; ++i) {
            frame->draw();
        }
        send(Native::WM_LBUTTONUP, 0, point);
        if (shift) {
            send(Native::WM_KEYUP, 16, 0);
        }
    }
    // Where the frame's camera shows a world point, in window pixels from the top left.
    static std::pair<float, float> window_point_of(const Vec3& world) {
        const Mat4 P =
            Vantor::Matrices::Projection3D(Vec4i(0, 0, 1024, 768), 45, 0.1f, 100).get_matrix();
        const Mat4 V = look_at(camera_position(), Vec3(0, 0, 0), Vec3(0, 1, 0));
        const Vec4 clip = P * V * Vec4(world(0), world(1), world(2), 1);
        return {(clip(0) / clip(3) + 1) / 2 * 1024, (1 - clip(1) / clip(3)) / 2 * 768};
    }

    // The goal moved onto the ground away from its start, or stayed at (0, 0, 1).
    static void expect_goal(bool moved, const char* what) {
        const Vec3 goal = demo_effector->goal;
        if (moved) {
            EXPECT_NEAR(goal(1), 0.0f, 5e-3) << what << ": on the ground";
            EXPECT_GT(length(goal - Vec3(0, 0, 1)), 0.5f) << what << ": away from the start";
        } else {
            EXPECT_EQ(goal(0), 0.0f) << what;
            EXPECT_EQ(goal(1), 0.0f) << what;
            EXPECT_EQ(goal(2), 1.0f) << what;
        }
    }

    DemoSolving solving;
    std::unique_ptr<MyFrame> frame;
};

TEST_F(MyFrameGLTest, EscapeEndsTheLoopAndSSolvesOnceMoreOnlyWhileTheArmIsAway) {
    settle();
    const std::vector<float> settled = joint_values();

    for (std::uint64_t key : {65u, 16u, 83u}) {  // A, Shift, and S on a settled arm
        send(Native::WM_KEYDOWN, key, 0);
        send(Native::WM_KEYUP, key, 0);
    }
    EXPECT_EQ(joint_values(), settled);
    EXPECT_TRUE(demo_running);

    demo_effector->goal = Vec3(0, 0.5f, 1.5f);
    send(Native::WM_KEYDOWN, 83, 0);
    const std::vector<float> solved = joint_values();
    EXPECT_NE(solved, settled);
    EXPECT_EQ(solved[0], solved[1]) << "displayed values caught up";
    EXPECT_TRUE(demo_running);

    send(Native::WM_KEYDOWN, 27, 0);
    EXPECT_FALSE(demo_running);
}

// The start-up goes on only when the demo's own programs built.
TEST_F(MyFrameGLTest, DemoProgramsBuildSoTheStartGoesOn) {
    EXPECT_EQ(frame->drawing_failure(), "");
}

// Presses of F12 that arrive within one frame each save a picture of their own.
TEST_F(MyFrameGLTest, EveryF12PressSavesAPictureAlsoWithinOneFrame) {
    char folder[] = "/tmp/ik_demo_f12_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::filesystem::path working_folder = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    for (int press = 0; press < 3; ++press) {
        send(Native::WM_KEYDOWN, 0x7B, 0);
        send(Native::WM_KEYUP, 0x7B, 0);
    }
    frame->draw();
    std::filesystem::current_path(working_folder);
    std::vector<std::string> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        pictures.push_back(entry.path().filename().string());
    }
    std::filesystem::remove_all(folder);
    EXPECT_EQ(pictures.size(), 3u);
    for (const std::string& name : pictures) {
        EXPECT_EQ(name.rfind("ik_demo-", 0), 0u) << name;
    }
}

// A key that switches something acts once per press: its auto-repeats, which the platform marks,
// change nothing.
TEST_F(MyFrameGLTest, SwitchKeysActOncePerPressNotOnTheirRepeats) {
    constexpr std::uint32_t scan_code = 43;
    send(Native::WM_KEYDOWN, 'H', Native::key_parameter(scan_code, false));
    EXPECT_TRUE(frame->panel_shown());
    send(Native::WM_KEYDOWN, 'H', Native::key_parameter(scan_code, true));
    send(Native::WM_KEYDOWN, 'H', Native::key_parameter(scan_code, true));
    EXPECT_TRUE(frame->panel_shown());
    send(Native::WM_KEYUP, 'H', Native::key_parameter(scan_code, true));
    send(Native::WM_KEYDOWN, 'H', Native::key_parameter(scan_code, false));
    EXPECT_FALSE(frame->panel_shown());
}

TEST_F(MyFrameGLTest, CloseRequestEndsTheLoopAndLeavesTheWindowOpen) {
    send(Native::WM_CLOSE, 0, 0);
    EXPECT_FALSE(demo_running);
    EXPECT_EQ(frame->show_state(), Zeph::Frame::SHOW_NORMAL);
    frame->redraw(true);  // the frame still draws until the program deletes it
}

using BlitHook = GlewHook<PFNGLBLITFRAMEBUFFERPROC>;
std::vector<std::vector<int>> blits;

void GLAPIENTRY record_blit(GLint x0, GLint y0, GLint x1, GLint y1, GLint dx0, GLint dy0, GLint dx1,
                            GLint dy1, GLbitfield mask, GLenum filter) {
    blits.push_back({x0, y0, x1, y1, dx0, dy0, dx1, dy1});
    BlitHook::original(x0, y0, x1, y1, dx0, dy0, dx1, dy1, mask, filter);
}

TEST_F(MyFrameGLTest, ResizeRebuildsTheFramebufferAndTheCopyFollowsTheNewSize) {
    BlitHook hook(__glewBlitFramebuffer, record_blit);
    blits.clear();
    frame->draw();
    send(Native::WM_SIZE, Native::SIZE_RESTORED, (600 << 16) | 800);
    EXPECT_EQ(demo_width, 800);
    EXPECT_EQ(demo_height, 600);
    frame->draw();

    // Each frame: the resolve of the whole framebuffer, then the copy of the view to the window.
    const std::vector<std::vector<int>> expected = {
        {0, 0, 1024, 768, 0, 0, 1024, 768},
        {0, 0, 1024, 768, 0, 0, 1024, 768},
        {0, 0, 800, 600, 0, 0, 800, 600},
        {0, 0, 800, 600, 0, 0, 800, 600},
    };
    EXPECT_EQ(blits, expected);
}

struct FrameBlit {
    GLbitfield mask;
    Vantor::FBO::FBOBase* source;
    int source_samples;
};
std::vector<FrameBlit> frame_blits;

void GLAPIENTRY record_frame_blit(GLint x0, GLint y0, GLint x1, GLint y1, GLint dx0, GLint dy0,
                                  GLint dx1, GLint dy1, GLbitfield mask, GLenum filter) {
    Vantor::FBO::FBOBase* source = Vantor::FBO::current_read_binding().fbo;
    frame_blits.push_back({mask, source, source != nullptr ? source->samples : 0});
    BlitHook::original(x0, y0, x1, y1, dx0, dy0, dx1, dy1, mask, filter);
}

std::vector<Rgba> window_picture() {
    std::vector<Rgba> pixels(1024 * 768);
    glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The dark grey line from the effector to a goal it has not reached shows all along its middle,
// where neither end's marker lies.
TEST_F(MyFrameGLTest, EffectorToGoalLineShowsInDarkGrey) {
    settle();
    const Vec3 effector = demo_effector->world_position_displayed();
    demo_effector->goal = Vec3(effector(0) + 1.0f, effector(1) + 0.6f, effector(2) - 0.4f);
    frame->draw();
    const std::vector<Rgba> shown = window_picture();
    const auto [x0, y0] = window_point_of(effector);
    const auto [x1, y1] = window_point_of(demo_effector->goal);
    // A pixel of the line's grey, at any coverage from half up, next to the sample point.
    const auto grey_near = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const Rgba p = shown[static_cast<size_t>(767 - (y + dy)) * 1024 + (x + dx)];
                if (p[0] == p[1] && p[1] == p[2] && p[0] >= 25 && p[0] <= 60) {
                    return true;
                }
            }
        }
        return false;
    };
    int samples = 0;
    int grey = 0;
    for (float t = 0.3f; t <= 0.7f; t += 0.02f, ++samples) {
        grey += grey_near(static_cast<int>(std::lround(x0 + t * (x1 - x0))),
                          static_cast<int>(std::lround(y0 + t * (y1 - y0))));
    }
    EXPECT_EQ(grey, samples) << "from (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
}

// The samples are resolved once, colour only, and the window receives that resolved picture:
// exactly what copying straight from the multisampled framebuffer would show.
TEST_F(MyFrameGLTest, WindowShowsTheColourResolvedOnce) {
    {
        BlitHook hook(__glewBlitFramebuffer, record_frame_blit);
        frame_blits.clear();
        frame->draw();
    }
    ASSERT_EQ(frame_blits.size(), 2u);
    EXPECT_EQ(frame_blits[0].mask, static_cast<GLbitfield>(GL_COLOR_BUFFER_BIT)) << "resolve";
    EXPECT_GE(frame_blits[0].source_samples, 2) << "the resolve reads the samples";
    EXPECT_EQ(frame_blits[1].mask, static_cast<GLbitfield>(GL_COLOR_BUFFER_BIT)) << "copy";
    ASSERT_NE(frame_blits[0].source, nullptr);
    EXPECT_EQ(frame_blits[1].source, frame_blits[0].source->resolve_fbo.get())
        << "the copy reads the resolved picture";
    EXPECT_EQ(Vantor::FBO::current_read_binding().fbo, nullptr);

    const std::vector<Rgba> shown = window_picture();
    const auto lit = std::count_if(shown.begin(), shown.end(),
                                   [](const Rgba& p) { return p[0] + p[1] + p[2] > 0; });
    EXPECT_GT(lit, 1000) << "the scene is drawn";

    Vantor::FBO::bind_read(frame_blits[0].source, 1);
    Vantor::FBO::blit(GL_COLOR_BUFFER_BIT, Vantor::FILTER_NEAREST);
    Vantor::FBO::bind_read(nullptr);
    EXPECT_TRUE(window_picture() == shown) << "same picture as resolving during the copy";
}

// The pick confines its clear and square to the pixel under the cursor and leaves the scissor
// state as the projection set it, so nothing drawn afterwards is clipped.
TEST_F(MyFrameGLTest, PickingLeavesTheScissorTestOffAndItsBoxAtTheView) {
    drag_one_frame();
    expect_goal(true, "picked");
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(std::vector<GLint>(box, box + 4), (std::vector<GLint>{0, 0, 1024, 768}));
}

TEST_F(MyFrameGLTest, PickingPutsTheGoalOnTheGroundUnderTheCursor) {
    drag_one_frame();
    expect_goal(true, "start view");

    // Seen through the frame's own camera, the goal lies under the cursor at (300, 500) from
    // the top left, that is at y = 768 - 500 counted from the bottom.
    const Mat4 P =
        Vantor::Matrices::Projection3D(Vec4i(0, 0, 1024, 768), 45, 0.1f, 100).get_matrix();
    const Mat4 V = look_at(camera_position(), Vec3(0, 0, 0), Vec3(0, 1, 0));
    const Vec3& goal = demo_effector->goal;
    const Vec4 clip = P * V * Vec4(goal(0), goal(1), goal(2), 1);
    EXPECT_NEAR((clip(0) / clip(3) + 1) / 2 * 1024, 300, 1.0);
    EXPECT_NEAR((clip(1) / clip(3) + 1) / 2 * 768, 268, 1.0);
}

TEST_F(MyFrameGLTest, MinimisedWindowKeepsTheGoalAndDrawingResumesAfterRestore) {
    send(Native::WM_SIZE, Native::SIZE_MINIMIZED, 0);
    drag_one_frame();
    expect_goal(false, "minimised to 0 x 0");
    // Drawing into the empty framebuffer raised errors, which the program does not examine.
    while (glGetError() != GL_NO_ERROR) {
    }

    send(Native::WM_SIZE, Native::SIZE_RESTORED, (768 << 16) | 1024);
    drag_one_frame();
    expect_goal(true, "restored");
}

// The goal lands where the pixel under the cursor is seen: its centre, on every row and
// column of the view, the top row and the last column included.
TEST_F(MyFrameGLTest, PickedGoalLiesUnderThePixelCentreOfTheCursor) {
    const int points[][2] = {{300, 500}, {512, 384}, {700, 600}, {512, 767}, {1023, 700}};
    for (const auto& point : points) {
        demo_effector->goal = Vec3(0, 0, 1);
        drag_at(point[0], point[1], false, 1);
        const Vec3 goal = demo_effector->goal;
        EXPECT_NEAR(goal(1), 0.0f, 5e-3) << point[0] << ", " << point[1] << ": on the ground";
        const auto [x, y] = window_point_of(goal);
        EXPECT_NEAR(x, point[0] + 0.5f, 0.05f) << point[0] << ", " << point[1];
        EXPECT_NEAR(y, point[1] + 0.5f, 0.05f) << point[0] << ", " << point[1];
    }

    // The top row looks above the horizon: the goal goes far away (clamped into the cube),
    // not next to the eye.
    drag_at(512, 0, false, 1);
    EXPECT_GT(length(demo_effector->goal - camera_position()), 5.0f);
}

// A cursor dragged out of the view leaves the goal where it was.
TEST_F(MyFrameGLTest, CursorOutsideTheViewKeepsThePreviousGoal) {
    const int points[][2] = {{512, -1},  {-1, 400},      {1024, 400},
                             {512, 768}, {-3000, -3000}, {1500, 2000}};
    for (const auto& point : points) {
        const Vec3 previous(1.72f, 0, 0.39f);
        demo_effector->goal = previous;
        for (bool shift : {false, true}) {
            drag_at(point[0], point[1], shift, 2);
            EXPECT_EQ(demo_effector->goal(0), previous(0)) << point[0] << ", " << point[1];
            EXPECT_EQ(demo_effector->goal(1), previous(1)) << point[0] << ", " << point[1];
            EXPECT_EQ(demo_effector->goal(2), previous(2)) << point[0] << ", " << point[1];
        }
    }
}

// With Shift held and the cursor still, every frame picks the same point of the same vertical
// square: the goal stays put instead of creeping along the cursor ray.
TEST_F(MyFrameGLTest, ShiftDragWithAStillCursorLeavesTheGoalWhereItIs) {
    const int points[][2] = {{512, 300}, {400, 200}, {650, 450}};
    for (const auto& point : points) {
        demo_effector->goal = Vec3(0, 0, 1);
        drag_at(point[0], point[1], true, 1);
        const Vec3 first = demo_effector->goal;
        drag_at(point[0], point[1], true, 120);
        EXPECT_LT(length(demo_effector->goal - first), 2e-3f) << point[0] << ", " << point[1];
        const auto [x, y] = window_point_of(demo_effector->goal);
        EXPECT_NEAR(x, point[0] + 0.5f, 0.05f) << point[0] << ", " << point[1];
        EXPECT_NEAR(y, point[1] + 0.5f, 0.05f) << point[0] << ", " << point[1];
    }
}

}  // namespace
