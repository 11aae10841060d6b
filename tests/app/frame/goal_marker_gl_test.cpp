// The goal markers as the window shows them: a position goal's orange lines exactly as they have
// always been drawn, and a pose goal's axes in red, green and blue where its frame puts them.

#include "app/frame/goal_marker.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/demo_programs.h"
#include "app/scene/demo_arm.h"
#include "math/transforms.h"
#include "render/immediate.h"
#include "render/shading/shader_program.h"
#include "tests/render/render_gl_fixture.h"

using IkMath::identity;
using IkMath::look_at;
using IkMath::Mat3;
using IkMath::Mat4;
using IkMath::normalized;
using IkMath::projection;
using IkMath::rotation;
using IkMath::Vec3;
using IkMath::Vec4;

namespace {

using Vantor::Shading::ShaderProgram;

constexpr int kSize = 256;

class GoalMarkerGLTest : public RenderGLTest {
  protected:
    GoalMarkerGLTest() : program(build_color_program(gl.context())), arm(build_arm(effector)) {
        glViewport(0, 0, kSize, kSize);
        ShaderProgram::use(program.get());
        program->pass_matrices(P, V, identity());
        effector->goal = Vec3(1.2f, 0.8f, 0.5f);
    }
    ~GoalMarkerGLTest() override { ShaderProgram::use(nullptr); }

    std::vector<Rgba> picture_of_markers() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw_goal_markers(*arm, kAxisLength, 1);
        return window_picture();
    }
    static std::vector<Rgba> window_picture() {
        std::vector<Rgba> pixels(kSize * kSize);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Whether a pixel within two of where the world point is seen has the colour.
    bool seen_near(const std::vector<Rgba>& picture, const Vec3& point,
                   const std::function<bool(const Rgba&)>& colour) const {
        const Vec4 clip = P * V * Vec4(point(0), point(1), point(2), 1);
        const int x = static_cast<int>(std::floor((clip(0) / clip(3) + 1) / 2 * kSize));
        const int y = static_cast<int>(std::floor((clip(1) / clip(3) + 1) / 2 * kSize));
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                if (x + dx >= 0 && x + dx < kSize && y + dy >= 0 && y + dy < kSize &&
                    colour(picture[static_cast<size_t>((y + dy) * kSize + x + dx)])) {
                    return true;
                }
            }
        }
        return false;
    }
    // The channel at level or more, the two others at most a quarter of it.
    static std::function<bool(const Rgba&)> axis_colour(int channel, int level) {
        return [channel, level](const Rgba& p) {
            for (int c = 0; c < 3; ++c) {
                if (c != channel && 4 * p[c] > level) {
                    return false;
                }
            }
            return p[channel] >= level;
        };
    }

    static constexpr float kAxisLength = 0.6f;
    const Mat4 P = projection(false, -0.05f, 0.05f, -0.05f, 0.05f, 0.1f, 100);
    const Mat4 V = look_at(Vec3(1, 2, 6), Vec3(0, 1.2f, 0), Vec3(0, 1, 0));
    std::unique_ptr<ShaderProgram> program;
    Linkra::Effector* effector = nullptr;
    std::unique_ptr<Linkra::Skeleton> arm;
};

// Each axis shows in its own colour along the whole of its projected length: the goal's at
// full brightness, the effector's dimmer.
TEST_F(GoalMarkerGLTest, PoseGoalShowsItsAxesAndTheEffectorsInRedGreenAndBlue) {
    const Mat3 goal_rotation(rotation(normalized(Vec3(1, 1, 1)), 25));
    effector->set_orientation_goal(goal_rotation);
    const std::vector<Rgba> picture = picture_of_markers();

    const Mat3 own(arm->bodies.back()->frame_transform_displayed());
    const Vec3 tip = effector->world_position_displayed();
    const char* names[] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis) {
        for (const float t : {0.35f, 0.6f, 0.9f}) {
            const std::string where = std::string(names[axis]) + " at " + std::to_string(t);
            const Vec3 on_goal(effector->goal(0) + t * kAxisLength * goal_rotation(0, axis),
                               effector->goal(1) + t * kAxisLength * goal_rotation(1, axis),
                               effector->goal(2) + t * kAxisLength * goal_rotation(2, axis));
            EXPECT_TRUE(seen_near(picture, on_goal, axis_colour(axis, 220))) << "goal's " << where;
            const Vec3 on_tip(tip(0) + t * kAxisLength * own(0, axis),
                              tip(1) + t * kAxisLength * own(1, axis),
                              tip(2) + t * kAxisLength * own(2, axis));
            EXPECT_TRUE(seen_near(picture, on_tip, axis_colour(axis, 100)))
                << "effector's " << where;
            EXPECT_FALSE(seen_near(picture, on_tip, axis_colour(axis, 220)))
                << "effector's dimmer, " << where;
        }
    }
}

// Without an orientation goal, every effector's marker is the orange lines alone, pixel for pixel
// what the frame drew before goals could turn; a goal once turned and switched back to position
// only draws the same.
TEST_F(GoalMarkerGLTest, PositionGoalsDrawTheOrangeLinesExactlyAsBefore) {
    Linkra::Effector* second = arm->bodies[1]->add_effector(Vec3(0, 0.5f, 0));
    second->goal = Vec3(-1.3f, 1.6f, -0.75f);
    effector->set_orientation_goal(Mat3(rotation(Vec3(0, 1, 0), 60)));
    effector->clear_orientation_goal();
    const std::vector<Rgba> markers = picture_of_markers();

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const Vec3& goal : {effector->goal, second->goal}) {
        Vantor::begin(2, false);
        Vantor::color(1, 0.5f, 0, 1);
        for (const Vec3& point : goal_marker_segments(goal)) {
            Vantor::vertex(point);
        }
        Vantor::end();
    }
    const std::vector<Rgba> before = window_picture();

    EXPECT_TRUE(markers == before);
    const auto orange = [](const Rgba& p) {
        return p[0] > 200 && p[1] > 100 && p[1] < 160 && p[2] < 40;
    };
    EXPECT_TRUE(seen_near(markers, second->goal, orange)) << "the second goal's marker";
}

}  // namespace
