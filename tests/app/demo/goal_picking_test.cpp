/*
 * Checks two helpers behind dragging the goal. vertical_drag_square_model returns a matrix that
 * stands a unit square upright on the goal's ground point and turns it to face the camera's
 * horizontal direction. goal_from_cursor_point limits each component of a cursor's world point to
 * the cube from -10 to 10, and returns the previous goal when any component is not finite. The
 * first test sets the shared camera globals before camera_position reads them.
 */
#include "app/demo/goal_picking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/demo/camera.h"

using IkMath::cross;
using IkMath::Mat4;
using IkMath::normalized;
using IkMath::Vec3;
using IkMath::Vec4;

namespace {

// w = 1 transforms a point, so translation applies; w = 0 transforms a direction, which ignores
// it.
Vec3 apply(const Mat4& m, float x, float y, float z, float w) {
    const Vec4 result = m * Vec4(x, y, z, w);
    return Vec3(result(0), result(1), result(2));
}

void expect_near(const Vec3& actual, const Vec3& expected, const char* what) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual(i), expected(i), 1e-4) << what << ", component " << i;
    }
}

TEST(GoalPickingTest, VerticalDragSquareStandsOnTheGoalsFootAndFacesTheCamera) {
    // These globals stay set for any later test that reads the camera.
    demo_azimuth = 20.0f;
    demo_elevation = 20.0f;
    demo_radius = 4.0f;
    const Vec3 eye = camera_position();
    const Vec3 goal(0.5f, 1.5f, -2);
    const Mat4 model = vertical_drag_square_model(goal, eye);

    // The centre takes the goal's x and z with y dropped to 0.
    expect_near(apply(model, 0, 0, 0, 1), Vec3(0.5f, 0, -2), "centre at the goal's ground point");
    // The horizontal edge runs along (cos 110, 0, sin 110) for the start camera.
    expect_near(apply(model, 1, 0, 0, 0), Vec3(-0.342020f, 0, 0.939693f), "horizontal edge");
    expect_near(apply(model, 0, 1, 0, 0), Vec3(0, 1, 0), "vertical edge");
    // Its normal lies along the camera's horizontal direction.
    const Vec3 toward_eye = normalized(Vec3(eye(0), 0, eye(2)));
    // A zero cross product only shows the normal is parallel to the eye direction, either way
    // round.
    expect_near(cross(apply(model, 0, 0, 1, 0), toward_eye), Vec3(0, 0, 0), "normal");
}

TEST(GoalPickingTest, CursorPointIsLimitedToTheCubeAndNonFiniteOnesKeepThePreviousGoal) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vec3 previous(0, 0, 1);
    const struct {
        const char* what;
        Vec3 point;
        Vec3 expected;
    } cases[] = {
        {"inside the cube", Vec3(1.25f, 0, -3), Vec3(1.25f, 0, -3)},
        {"far plane beyond the square", Vec3(-80, -25, 40), Vec3(-10, -10, 10)},
        {"on the faces", Vec3(10, -10, 0), Vec3(10, -10, 0)},
        {"zero w of a degenerate view", Vec3(inf, 0, 0), previous},
        {"zero-size window", Vec3(nan, nan, nan), previous},
        {"one bad component", Vec3(1, 2, -inf), previous},
    };
    // Each component is clamped on its own: (-80, -25, 40) becomes (-10, -10, 10).
    for (const auto& c : cases) {
        expect_near(goal_from_cursor_point(c.point, previous), c.expected, c.what);
    }
}

}  // namespace
