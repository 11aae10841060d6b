#include "app/scene/goal_picking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "app/scene/camera.h"
#include "math/transforms.h"
#include "tests/support/expect_near.h"

using IkMath::cross;
using IkMath::INIT_ZEROS;
using IkMath::Mat4;
using IkMath::normalized;
using IkMath::projection;
using IkMath::Vec3;
using IkMath::Vec4;

namespace {

Vec3 apply(const Mat4& m, float x, float y, float z, float w) {
    const Vec4 result = m * Vec4(x, y, z, w);
    return Vec3(result(0), result(1), result(2));
}

TEST(GoalPickingTest, VerticalDragSquareStandsOnTheGoalsFootAndFacesTheCamera) {
    demo_azimuth = 20.0f;
    demo_elevation = 20.0f;
    demo_radius = 4.0f;
    const Vec3 eye = camera_position();
    const Vec3 goal(0.5f, 1.5f, -2);
    const Mat4 model = vertical_drag_square_model(goal, eye);

    expect_near(apply(model, 0, 0, 0, 1), Vec3(0.5f, 0, -2), 1e-4f,
                "centre at the goal's ground point");
    // The horizontal edge runs along (cos 110, 0, sin 110) for the start camera.
    expect_near(apply(model, 1, 0, 0, 0), Vec3(-0.342020f, 0, 0.939693f), 1e-4f, "horizontal edge");
    expect_near(apply(model, 0, 1, 0, 0), Vec3(0, 1, 0), 1e-4f, "vertical edge");
    // Its normal lies along the camera's horizontal direction.
    const Vec3 toward_eye = normalized(Vec3(eye(0), 0, eye(2)));
    expect_near(cross(apply(model, 0, 0, 1, 0), toward_eye), Vec3(0, 0, 0), 1e-4f, "normal");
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
    for (const auto& c : cases) {
        expect_near(goal_from_cursor_point(c.point, previous), c.expected, 1e-4f, c.what);
    }
}

// A view from the origin down -z, 200 x 100 pixels, whose frustum is 2 wide and high at the near
// plane 1: a point at depth 2 lies at (x / 2, y / 2) in normalised device coordinates, so
// (x, y, -2) is seen at pixel ((x / 2 + 1) * 100, (1 - y / 2) * 50) from the top left.
TEST(GoalPickingTest, DragTakesTheGoalNearestTheCursorOnScreen) {
    const Mat4 projection_view = projection(false, -1, 1, -1, 1, 1, 10);
    // Behind the eye, where the projection would also put it at the view's centre.
    const Vec3 behind(0, 0, 2);
    const Vec3 centre(0, 0, -2);      // pixel (100, 50)
    const Vec3 right_edge(2, 0, -2);  // pixel (200, 50)
    const Vec3 top_left(-2, 2, -2);   // pixel (0, 0)
    const std::vector<Vec3> goals = {behind, centre, right_edge, top_left};
    const struct {
        const char* what;
        int x, y;
        int nearest;
    } cases[] = {
        {"on the centre goal, not the one behind", 99, 49, 1},
        {"left of half way along the row", 149, 50, 1},
        {"right of half way", 150, 50, 2},
        {"near the right edge, off the row", 190, 80, 2},
        {"top left, below half way down", 20, 40, 3},
        {"far out of the view", -500, -500, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nearest_goal_on_screen(goals, projection_view, 200, 100, c.x, c.y), c.nearest)
            << c.what;
    }
    EXPECT_EQ(nearest_goal_on_screen({behind}, projection_view, 200, 100, 100, 50), 0)
        << "a single goal is taken even behind the eye";
    EXPECT_EQ(nearest_goal_on_screen({centre, right_edge}, Mat4(INIT_ZEROS), 200, 100, 190, 50), 0)
        << "a degenerate view takes the first goal";
    EXPECT_EQ(nearest_goal_on_screen({}, projection_view, 200, 100, 100, 50), -1);
}

// The web build's picking: the ray meets the square that the desktop draws and reads the depth
// of, and a ray past the square ends at the far point, as a depth of 1 unprojects.
TEST(GoalPickingTest, DragSurfacePointIsWhereTheRayMeetsTheSquareOrTheFarPoint) {
    const Vec3 eye(0, 4, 6);
    const Vec3 goal(1, 2, -1);
    const Mat4 vertical = vertical_drag_square_model(goal, eye);
    const Vec3 on_vertical = apply(vertical, 2, 3, 0, 1);
    const Vec3 off_vertical = apply(vertical, 6, 1, 0, 1);
    // The far end of a ray from the eye that passes the point halfway.
    const auto twice = [&eye](const Vec3& point) { return 2 * point - eye; };
    struct Case {
        const char* what;
        Vec3 near;
        Vec3 far;
        bool vertical;
        Vec3 expected;
    };
    const Case cases[] = {
        {"ground, straight down", Vec3(2, 3, -1), Vec3(2, -5, -1), false, Vec3(2, 0, -1)},
        {"ground, slanted", Vec3(0, 4, 6), Vec3(3, -2, 0), false, Vec3(2, 0, 2)},
        {"ground, beyond the square", Vec3(0, 4, 6), Vec3(16, -4, 6), false, Vec3(16, -4, 6)},
        {"ground, ray ends above it", Vec3(0, 4, 6), Vec3(1, 1, 0), false, Vec3(1, 1, 0)},
        {"ground, parallel", Vec3(0, 1, 6), Vec3(0, 1, -6), false, Vec3(0, 1, -6)},
        {"vertical square", eye, twice(on_vertical), true, on_vertical},
        {"vertical, beyond its edge", eye, twice(off_vertical), true, twice(off_vertical)},
    };
    for (const Case& c : cases) {
        expect_near(drag_surface_point(c.near, c.far, goal, eye, c.vertical), c.expected, 1e-4f,
                    c.what);
    }
}

}  // namespace
