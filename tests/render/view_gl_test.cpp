#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>

#include "math/transforms.h"
#include "render/immediate.h"
#include "render/projection.h"
#include "render/view.h"
#include "tests/render/draw_gl_fixture.h"

using IkMath::inverse;
using IkMath::look_at;
using IkMath::Mat4;
using IkMath::translation;
using IkMath::Vec3;
using IkMath::Vec4;
using IkMath::Vec4i;

namespace {

using Vantor::Matrices::Projection3D;

using ViewGLTest = DrawGLTest;

TEST_F(ViewGLTest, UseSetsViewportScissorBoxAndTheCurrentViewRectangle) {
    const Projection3D projection(Vec4i(10, 20, 100, 50), 45, 0.1f, 100);
    projection.use();
    GLint viewport[4] = {};
    GLint scissor[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(viewport[i], projection.rect(i));
        EXPECT_EQ(scissor[i], projection.rect(i));
        EXPECT_EQ(Vantor::current_view_rect()(i), projection.rect(i));
    }
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(ViewGLTest, DepthWhereNothingWasDrawnIsTheClearValue) {
    EXPECT_EQ(Vantor::read_depth(10, 10), 1.0f);
    EXPECT_EQ(Vantor::read_depth(200, 100), 1.0f);
}

// A world point is projected, a square facing the camera is drawn through it (so the depth is
// the same at every pixel), and the depth read there unprojects back to the point.
TEST_F(ViewGLTest, ProjectedPointUnprojectsBackWithinDepthPrecision) {
    const Projection3D projection(Vec4i(0, 0, gl.width(), gl.height()), 45, 0.1f, 100);
    projection.use();
    const Mat4 p = projection.get_matrix();
    const Mat4 v = look_at(Vec3(3, 4, 5), Vec3(0, 0, 0), Vec3(0, 1, 0));
    const Vec4 world(0.3f, 0.2f, -0.4f, 1);
    const Vec4 eye = v * world;
    color_program->pass_matrices(p, v, inverse(v) * translation(eye(0), eye(1), eye(2)));
    Vantor::begin(4, false);
    Vantor::vertex(-1, -1, 0, 1);
    Vantor::vertex(1, -1, 0, 1);
    Vantor::vertex(1, 1, 0, 1);
    Vantor::vertex(-1, 1, 0, 1);
    Vantor::end();

    Vec4 clip = p * v * world;
    clip /= clip(3);
    const float x = (clip(0) + 1) * 0.5f * static_cast<float>(gl.width());
    const float y = (clip(1) + 1) * 0.5f * static_cast<float>(gl.height());
    const float depth = Vantor::read_depth(static_cast<int>(x), static_cast<int>(y));
    EXPECT_NEAR(depth, (clip(2) + 1) * 0.5f, 1e-6);

    const Vec3 back = Vantor::unproject(Vec3(x, y, depth), p * v);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(back(i), world(i), 1e-3) << "component " << i;
    }
    // Off the square the depth is the clear value and the point lies on the far plane.
    const Vec3 far = Vantor::unproject(Vec3(2, 2, Vantor::read_depth(2, 2)), p * v);
    const Vec3 eye_far = Vec3(v * Vec4(far(0), far(1), far(2), 1));
    EXPECT_NEAR(eye_far(2), -100, 0.5);
}

}  // namespace
