#include "app/scene/drag_plane.h"

#include <gtest/gtest.h>

#include <cmath>

using IkMath::length;
using IkMath::Vec3;

namespace {

// Far bounds: only the cases about the bounds are held by them.
constexpr DragBounds kLoose{100, 100};

struct Case {
    const char* what;
    Vec3 eye;
    // The cursor looks from the eye through this point.
    Vec3 through;
    Vec3 goal;
    bool vertical;
    DragBounds bounds;
    Vec3 expected;
};

// Each case's expected point is one its plane holds: `through` lies on the plane the case is
// about, and on no plane tried before it.
TEST(DragPlaneTest, TheGoalGoesUnderTheCursorOnTheFirstPlaneTheRayMeetsInFront) {
    const Case cases[] = {
        {"the plane at the goal's height, below the eye", Vec3(3, 2, 0), Vec3(1, 1, 0.5f),
         Vec3(0, 1, 0), false, kLoose, Vec3(1, 1, 0.5f)},
        {"a motionless cursor over the goal leaves it there", Vec3(4, 1, 0), Vec3(0, 1.5f, 0),
         Vec3(0, 1.5f, 0), false, kLoose, Vec3(0, 1.5f, 0)},
        // The plane at the goal's height lies above the eye and the ray goes down: it meets the
        // plane behind the eye, and the plane through the goal facing the eye takes over.
        {"the goal above the eye, the cursor below the horizon", Vec3(4, 1, 0),
         Vec3(-0.1f, 0.7f, 0.2f), Vec3(0, 1.5f, 0), false, kLoose, Vec3(-0.1f, 0.7f, 0.2f)},
        // 2.8 degrees off the plane at the goal's height, which it would meet at (2, 1, 0.25).
        {"the plane at the goal's height seen edge-on", Vec3(4, 1.1f, 0), Vec3(0.0025f, 0.9f, 0.5f),
         Vec3(0, 1, 0), false, kLoose, Vec3(0.0025f, 0.9f, 0.5f)},
        {"vertical: the plane through the goal across the eye's direction", Vec3(0, 1, 4),
         Vec3(-0.3f, 1.4f, 0), Vec3(0.5f, 1, 0), true, kLoose, Vec3(-0.3f, 1.4f, 0)},
        {"vertical with the eye overhead: no horizontal direction", Vec3(0, 4, 0),
         Vec3(0.9f, 0.05f, 0.2f), Vec3(0.5f, 0, 0.2f), true, kLoose, Vec3(0.9f, 0.05f, 0.2f)},
        {"the goal behind the eye: the plane through the base facing the eye", Vec3(4, 2, 0),
         Vec3(0.1f, -0.2f, 0.3f), Vec3(5, 1.9f, 0), true, kLoose, Vec3(0.1f, -0.2f, 0.3f)},
        // The plane at the goal's height is met 2.48 from the base, the one facing the eye 1.90.
        {"beyond the bounds on the plane at the goal's height: the plane facing the eye",
         Vec3(4, 4, 0), Vec3(-0.6f, 1.8f, 0), Vec3(0, 1, 0), false, DragBounds{100, 2.2f},
         Vec3(-0.6f, 1.8f, 0)},
        {"beyond the radius on every plane: the first point drawn toward the base", Vec3(4, 4, 0),
         Vec3(-0.6f, 1.8f, 0), Vec3(0, 1, 0), false, DragBounds{100, 1},
         (1 / std::hypot(4 - 4.6f * 3 / 2.2f, 1.0f)) * Vec3(4 - 4.6f * 3 / 2.2f, 1, 0)},
        {"beyond the grid on every plane: drawn toward the base", Vec3(3, 3, 0), Vec3(0.5f, 1, -3),
         Vec3(0, 1, 0), false, DragBounds{2, 100}, (2.0f / 3) * Vec3(0.5f, 1, -3)},
        {"a ray that meets no plane in front leaves the goal", Vec3(4, 1, 0), Vec3(5, 1, 0),
         Vec3(0, 1, 0), false, kLoose, Vec3(0, 1, 0)},
    };
    for (const Case& c : cases) {
        const CursorRay ray{c.eye, c.through - c.eye};
        const Vec3 point = robot_drag_point(ray, c.goal, c.eye, c.vertical, c.bounds);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(point(i), c.expected(i), 1e-4) << c.what << ", component " << i;
        }
    }
}

TEST(DragPlaneTest, APlaneIsMetOnlyInFrontAndAtLeastTheLeastAngleOff) {
    const Vec3 up(0, 1, 0);
    Vec3 point(0, 0, 0);
    // From (0, 1, 0) toward the ground at the angle given, in degrees.
    const auto ray_at = [](float degrees) {
        const float radians = degrees * 3.14159265f / 180;
        return CursorRay{Vec3(0, 1, 0), Vec3(std::cos(radians), -std::sin(radians), 0)};
    };
    EXPECT_TRUE(ray_meets_plane(ray_at(45), Vec3(3, 0, 3), up, point));
    EXPECT_NEAR(length(point - Vec3(1, 0, 0)), 0, 1e-5);
    EXPECT_TRUE(ray_meets_plane(ray_at(kLeastDragAngle + 0.1f), Vec3(0, 0, 0), up, point));
    EXPECT_FALSE(ray_meets_plane(ray_at(kLeastDragAngle - 0.1f), Vec3(0, 0, 0), up, point));
    EXPECT_FALSE(ray_meets_plane(ray_at(-45), Vec3(0, 0, 0), up, point)) << "behind";
    EXPECT_FALSE(ray_meets_plane(ray_at(45), Vec3(0, 0, 0), Vec3(0, 0, 0), point)) << "no normal";
}

}  // namespace
