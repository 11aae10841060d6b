// The start view of a robot: every point it must hold lies inside the region of the window,
// the region is filled along one direction and the points are centred along the other, and the
// camera then orbits about the points.

#include "app/scene/view_framing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/scene/camera.h"
#include "math/transforms.h"

using IkMath::Mat4;
using IkMath::Vec3;
using IkMath::Vec4;

namespace {

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;

// Where the demo's camera, put at the framed view, shows a point: window pixels from the top
// left, as the frame's look-at and 45 degree perspective draw it.
struct Pixel {
    float x, y;
};
Pixel shown_at(const Vec3& point, const FramedView& view) {
    demo_azimuth = 20;
    demo_elevation = 20;
    demo_radius = view.radius;
    demo_target = view.target;
    const Mat4 V = IkMath::look_at(camera_position(), view.target, Vec3(0, 1, 0));
    const float top = std::tan(22.5f * 3.14159265f / 180) * 0.1f;
    const float right = top * WIDTH / HEIGHT;
    const Mat4 P = IkMath::projection(false, -right, right, -top, top, 0.1f, 100);
    const Vec4 clip = P * V * Vec4(point(0), point(1), point(2), 1);
    return Pixel{(clip(0) / clip(3) + 1) / 2 * WIDTH, (1 - clip(1) / clip(3)) / 2 * HEIGHT};
}

// The margins left between the points' picture and the region's sides.
struct Margins {
    float left, top, right, bottom;
};
Margins margins_of(const std::vector<Vec3>& points, const FramedView& view,
                   const WindowRegion& region) {
    Margins m{1e9f, 1e9f, 1e9f, 1e9f};
    for (const Vec3& point : points) {
        const Pixel p = shown_at(point, view);
        m.left = std::min(m.left, p.x - region.left);
        m.right = std::min(m.right, region.right - p.x);
        m.top = std::min(m.top, p.y - region.top);
        m.bottom = std::min(m.bottom, region.bottom - p.y);
    }
    return m;
}

class ViewFramingTest : public testing::Test {
  protected:
    void TearDown() override {
        set_camera_start(CameraStart{Vec3(0, 0, 0), 4});
        reset_camera();
    }
};

TEST_F(ViewFramingTest, PointsFillTheRegionOneWayAndAreCentredTheOther) {
    const struct {
        const char* what;
        std::vector<Vec3> points;
        WindowRegion region;
    } cases[] = {
        {"a tall column left of a panel",
         {Vec3(0, 0, 0), Vec3(0, 1.5f, 0), Vec3(0.1f, 0.7f, -0.1f)},
         {20, 20, 680, 748}},
        {"a wide reach in the whole window",
         reach_points({Vec3(0, 0, 0), Vec3(0.3f, 0.5f, 0)}, 1.5f),
         {0, 0, WIDTH, HEIGHT}},
        {"points far from the origin, a small region",
         {Vec3(10, 2, -5), Vec3(11, 3, -5), Vec3(10.5f, 2, -4)},
         {100, 300, 400, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FramedView view = frame_points(c.points, 20, 20, WIDTH, HEIGHT, c.region);
        const Margins m = margins_of(c.points, view, c.region);
        for (const float margin : {m.left, m.top, m.right, m.bottom}) {
            EXPECT_GE(margin, -0.5f) << "every point inside the region";
        }
        // Filled: one pair of sides touched; centred: the other pair's margins equal.
        const bool filled_across = m.left < 1 && m.right < 1;
        const bool filled_down = m.top < 1 && m.bottom < 1;
        EXPECT_TRUE(filled_across || filled_down)
            << m.left << " " << m.top << " " << m.right << " " << m.bottom;
        EXPECT_NEAR(m.left, m.right, 1);
        EXPECT_NEAR(m.top, m.bottom, 1);
    }
}

// The target lies among the points, so that a turn of the camera keeps them in view.
TEST_F(ViewFramingTest, CameraOrbitsAboutThePointsMiddleDepth) {
    const std::vector<Vec3> points{Vec3(2, 0, 2), Vec3(2, 1, 2), Vec3(3, 0.5f, 1)};
    const FramedView view = frame_points(points, 20, 20, WIDTH, HEIGHT, {0, 0, 600, HEIGHT});
    float nearest = 1e9f;
    for (const Vec3& point : points) {
        nearest = std::min(nearest, IkMath::length(point - view.target));
    }
    EXPECT_LT(nearest, 1.5f);
    set_camera_start(CameraStart{view.target, view.radius});
    demo_radius = 1;
    demo_target = Vec3(0, 0, 0);
    reset_camera();
    EXPECT_EQ(demo_radius, view.radius) << "C goes back to the framed view";
    EXPECT_EQ(IkMath::length(demo_target - view.target), 0);
}

TEST_F(ViewFramingTest, ReachPointsHoldThePoseAndTheReachAboveTheGround) {
    const std::vector<Vec3> pose{Vec3(0, 0, 0), Vec3(0, -0.4f, 0.2f)};
    const std::vector<Vec3> points = reach_points(pose, 2);
    EXPECT_EQ(IkMath::length(points[1] - pose[1]), 0) << "the pose's points first";
    float highest = -1, lowest = 1, widest = 0;
    for (std::size_t i = pose.size(); i < points.size(); ++i) {
        EXPECT_NEAR(IkMath::length(points[i]), 2, 1e-5f);
        highest = std::max(highest, points[i](1));
        lowest = std::min(lowest, points[i](1));
        widest = std::max(widest, std::fabs(points[i](2)));
    }
    EXPECT_NEAR(highest, 2, 1e-5f);
    EXPECT_NEAR(lowest, 0, 1e-5f);
    EXPECT_NEAR(widest, 2, 1e-5f);
}

}  // namespace
