/*
 * Checks the 3D projection: its derived bounds, size and matrix for a 1024 by 768 window, and the
 * precondition messages for bad rectangles and clip distances. It also checks how unproject maps
 * window coordinates back through a matrix. The rectangle is given as left, bottom, width, height.
 * Each constructor check reports on its own, so one bad input gives one message and all bad inputs
 * give all five in a fixed order. Unproject reads a shared current view rectangle that
 * set_current_view_rect replaces for every later call.
 */
#include "render/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "math/transforms.h"
#include "render/view.h"
#include "tests/support/precondition_recorder.h"

using IkMath::identity;
using IkMath::Mat4;
using IkMath::translation;
using IkMath::Vec3;
using IkMath::Vec4i;

namespace {

using Vantor::Matrices::Projection3D;

TEST(ProjectionTest, PerspectiveOfTheDemoWindow) {
    PreconditionRecorder recorder;
    const Projection3D projection(Vec4i(0, 0, 1024, 768), 45, 0.1f, 100);
    EXPECT_TRUE(recorder.messages().empty());
    // 1024 / 768 reduces to 4 / 3.
    EXPECT_FLOAT_EQ(projection.aspect, 4.0f / 3.0f);
    // Half the 45 degree field of view gives tan(22.5°) ≈ 0.41421, and times near 0.1 that is a
    // top bound of about 0.041421; the right bound is that times 4/3.
    const float t = std::tan(22.5f * static_cast<float>(M_PI) / 180.0f) * 0.1f;
    EXPECT_NEAR(projection.bound_top, t, 1e-7);
    EXPECT_FLOAT_EQ(projection.bound_bottom, -projection.bound_top);
    EXPECT_NEAR(projection.bound_right, t * 4 / 3, 1e-7);
    EXPECT_FLOAT_EQ(projection.bound_left, -projection.bound_right);
    EXPECT_EQ(projection.size(0), 1024);
    EXPECT_EQ(projection.size(1), 768);
    EXPECT_FALSE(projection.orthographic);

    const Mat4 p = projection.get_matrix();
    // (0,0) = near / right = 1 / (0.41421 · 4/3) ≈ 1.81066 and (1,1) = 1 / 0.41421 ≈ 2.41421. With
    // far 100 and near 0.1, row two holds -(far + near) / (far - near) and -2 · far · near / (far
    // - near), and (3,2) = -1 copies -z into w.
    const float expected[4][4] = {{1.8106601f, 0, 0, 0},
                                  {0, 2.4142137f, 0, 0},
                                  {0, 0, -100.1f / 99.9f, -20.0f / 99.9f},
                                  {0, 0, -1, 0}};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_NEAR(p(row, column), expected[row][column], 1e-5)
                << "row " << row << " column " << column;
        }
    }
}

TEST(ProjectionTest, InvalidRectanglesAndClipDistancesAreReported) {
    struct Case {
        Vec4i rect;
        float near;
        float far;
        std::vector<std::string> messages;
    };
    // The last case breaks every rule at once. It shows the checks do not stop at the first
    // failure and run left, bottom, width, height, then clip planes, with floats printed to six
    // decimals.
    const Case cases[] = {
        {Vec4i(-1, 0, 10, 10), 1, 2, {"Screen rect left must be nonnegative (got -1)!"}},
        {Vec4i(0, -2, 10, 10), 1, 2, {"Screen rect bottom must be nonnegative (got -2)!"}},
        {Vec4i(0, 0, 0, 10), 1, 2, {"Screen rect width must be positive (got 0)!"}},
        {Vec4i(0, 0, 10, -3), 1, 2, {"Screen rect height must be positive (got -3)!"}},
        {Vec4i(0, 0, 10, 10),
         2,
         1,
         {"Near clip plane (got 2.000000) must be no greater than the far clip plane (got "
          "1.000000)!"}},
        {Vec4i(-1, -1, 0, 0),
         3,
         0.5f,
         {"Screen rect left must be nonnegative (got -1)!",
          "Screen rect bottom must be nonnegative (got -1)!",
          "Screen rect width must be positive (got 0)!",
          "Screen rect height must be positive (got 0)!",
          "Near clip plane (got 3.000000) must be no greater than the far clip plane (got "
          "0.500000)!"}},
    };
    for (const Case& c : cases) {
        PreconditionRecorder recorder;
        const Projection3D projection(c.rect, 45, c.near, c.far);
        EXPECT_EQ(recorder.messages(), c.messages);
    }
}

TEST(ProjectionTest, EqualClipDistancesPassButLeaveRowTwoNonFinite) {
    PreconditionRecorder recorder;
    // Near equal to far passes the check, which only rejects near greater than far, yet far - near
    // = 0 then divides the depth terms by zero.
    const Projection3D projection(Vec4i(0, 0, 10, 10), 60, 5, 5);
    const Mat4 p = projection.get_matrix();
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_FALSE(std::isfinite(p(2, 2)));
    EXPECT_FALSE(std::isfinite(p(2, 3)));
}

TEST(UnprojectTest, UsesTheCurrentViewRectangle) {
    // Before any projection is used the rectangle is (0, 0, -1, -1): x = 1 maps to -3.
    const Vec4i& initial = Vantor::current_view_rect();
    EXPECT_EQ(initial(2), -1);
    EXPECT_EQ(initial(3), -1);
    // The expected values follow 2 · (x - left) / width - 1: with width -1, x = 1 gives 2 · 1 / -1
    // - 1 = -3, and depth 0.5 gives 2 · 0.5 - 1 = 0.
    const Vec3 before = Vantor::unproject(Vec3(1, 1, 0.5f), identity());
    EXPECT_FLOAT_EQ(before(0), -3);
    EXPECT_FLOAT_EQ(before(1), -3);
    EXPECT_FLOAT_EQ(before(2), 0);

    Vantor::set_current_view_rect(Vec4i(0, 0, 1024, 768));
    struct Case {
        Vec3 point;
        Vec3 world;
    };
    // With the identity matrix the results are normalized device coordinates. The centre maps to
    // 0, the bottom-left corner at depth 0 to -1, and the top-right corner at depth 1 to +1.
    const Case cases[] = {{Vec3(512, 384, 0.5f), Vec3(0, 0, 0)},
                          {Vec3(0, 0, 0), Vec3(-1, -1, -1)},
                          {Vec3(1024, 768, 1), Vec3(1, 1, 1)}};
    for (const Case& c : cases) {
        const Vec3 world = Vantor::unproject(c.point, identity());
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(world(i), c.world(i));
        }
    }
    // Through a translation the window centre lands on the inverse-translated origin.
    const Vec3 moved = Vantor::unproject(Vec3(512, 384, 0.5f), translation(0.5f, 0, 0));
    EXPECT_FLOAT_EQ(moved(0), -0.5f);
}

TEST(UnprojectTest, ZeroWIsReported) {
    Vantor::set_current_view_rect(Vec4i(0, 0, 2, 2));
    // Its own inverse, with w = z - 1: the far plane (depth 1) has w = 0.
    const Mat4 matrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, -1);
    PreconditionRecorder recorder;
    // In the 2 by 2 rectangle, window (1, 1, 1) becomes (0, 0, 1, 1), and the last row gives w = 1
    // - 1 = 0. The vertex check and then the division each report it, in that order, and z comes
    // back non-finite.
    const Vec3 world = Vantor::unproject(Vec3(1, 1, 1), matrix);
    EXPECT_EQ(recorder.messages(), (std::vector<std::string>{"Vertex w coordinate is zero!",
                                                             "Divisor must be nonzero!"}));
    EXPECT_FALSE(std::isfinite(world(2)));
}

}  // namespace
