// Turning an orientation goal by cursor travel, seen through the demo's start camera.

#include "app/scene/goal_turning.h"

#include <gtest/gtest.h>

#include <random>

#include "app/scene/camera.h"
#include "kinematics/orientation_error.h"
#include "math/scalar.h"
#include "math/transforms.h"

using IkMath::cross;
using IkMath::INIT_IDENTITY;
using IkMath::length;
using IkMath::look_at;
using IkMath::Mat3;
using IkMath::Mat4;
using IkMath::normalized;
using IkMath::radians;
using IkMath::rotation;
using IkMath::transpose;
using IkMath::Vec3;

namespace {

class GoalTurningTest : public ::testing::Test {
  protected:
    GoalTurningTest() {
        reset_camera();
        view = look_at(camera_position(), Vec3(0, 0, 0), Vec3(0, 1, 0));
        right = Vec3(view(0, 0), view(0, 1), view(0, 2));
        up = Vec3(view(1, 0), view(1, 1), view(1, 2));
        toward_eye = Vec3(view(2, 0), view(2, 1), view(2, 2));
    }

    static void expect_near(const Vec3& actual, const Vec3& expected, const char* what) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(actual(i), expected(i), 1e-4) << what << ", component " << i;
        }
    }
    static void expect_near(const Mat3& actual, const Mat3& expected, const char* what) {
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(actual(r, c), expected(r, c), 1e-5) << what << ", " << r << ", " << c;
            }
        }
    }

    Mat4 view;
    Vec3 right, up, toward_eye;
    // Any goal but the identity, so that turning about its own axes would show.
    const Mat3 goal{rotation(normalized(Vec3(1, 2, 3)), 40)};
};

// Horizontal travel turns about the view's up axis and vertical travel about its right axis, by
// the scale's angle per pixel, whatever the goal's own axes.
TEST_F(GoalTurningTest, TravelTurnsAboutTheViewsAxesByTheScalesAngle) {
    const struct {
        const char* what;
        int dx, dy;
        Vec3 axis;
        float pixels;
    } cases[] = {
        {"rightward", 60, 0, up, 60},   {"leftward", -60, 0, up, -60},
        {"downward", 0, 40, right, 40}, {"upward", 0, -40, right, -40},
        {"one pixel", 1, 0, up, 1},
    };
    for (const auto& c : cases) {
        const Mat3 turned = turned_goal(goal, c.dx, c.dy, view);
        const float angle = radians(kGoalTurnDegreesPerPixel * c.pixels);
        expect_near(Linkra::orientation_error(turned, goal), angle * c.axis, c.what);
    }
}

// The side of the goal facing the eye follows the cursor: right for a rightward drag, down for a
// downward one.
TEST_F(GoalTurningTest, TheSideFacingTheEyeFollowsTheCursor) {
    const int quarter = static_cast<int>(90 / kGoalTurnDegreesPerPixel);
    const Mat3 identity_goal(INIT_IDENTITY);
    expect_near(turned_goal(identity_goal, quarter, 0, view) * toward_eye, right, "rightward");
    expect_near(turned_goal(identity_goal, 0, quarter, view) * toward_eye, -1.0f * up, "downward");
}

// One event's travel turns about up first, then about right: the same as a horizontal event
// followed by a vertical one, and not the other way round.
TEST_F(GoalTurningTest, OneEventTurnsAboutUpThenAboutRight) {
    const Mat3 both = turned_goal(goal, 100, 70, view);
    expect_near(both, turned_goal(turned_goal(goal, 100, 0, view), 0, 70, view), "up then right");
    const Mat3 other_order = turned_goal(turned_goal(goal, 0, 70, view), 100, 0, view);
    EXPECT_GT(length(Linkra::orientation_error(both, other_order)), 0.1f) << "right then up";
}

// Many small turns leave a rotation: columns of unit length, at right angles, right-handed.
TEST_F(GoalTurningTest, ManyDragsKeepTheGoalARotation) {
    std::mt19937 random(19);
    std::uniform_int_distribution<int> pixels(-7, 7);
    Mat3 turned = goal;
    for (int i = 0; i < 100000; ++i) {
        turned = turned_goal(turned, pixels(random), pixels(random), view);
    }
    expect_near(transpose(turned) * turned, Mat3(INIT_IDENTITY), "columns orthonormal");
    const Vec3 x(turned(0, 0), turned(1, 0), turned(2, 0));
    const Vec3 y(turned(0, 1), turned(1, 1), turned(2, 1));
    const Vec3 z(turned(0, 2), turned(1, 2), turned(2, 2));
    expect_near(cross(x, y), z, "right-handed");
}

}  // namespace
