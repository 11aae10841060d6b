/*
 * Checks the orbit camera, whose eye position is computed from the shared globals demo_azimuth,
 * demo_elevation and demo_radius, and orbit_and_zoom, which changes those globals. The tests set
 * the globals, call either function, and then read the results straight back from the globals.
 * Because the state is global and not owned by a fixture object, every case has to reset it first.
 * The fixture's SetUp does that for each test, and the table-driven tests call it again for each
 * case.
 */
#include "app/scene/camera.h"

#include "math/transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

using IkMath::look_at;
using IkMath::Mat4;
using IkMath::Vec3;

namespace {

class CameraTest : public testing::Test {
  protected:
    // The demo's start view is used as the baseline for every case: 20 degrees azimuth, 20 degrees
    // elevation, and a distance of 4 from the origin.
    void SetUp() override {
        demo_azimuth = 20.0f;
        demo_elevation = 20.0f;
        demo_radius = 4.0f;
    }

    // Copies the bytes of the float so a test can compare exact bit patterns, which catches a
    // result that is only close to the expected float.
    static std::uint32_t bits_of(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
};

TEST_F(CameraTest, StartEyeOrbitsTheOriginAtTwentyDegreesAzimuthAndElevation) {
    const double angle = 20.0 * M_PI / 180.0;
    // Both angles are 20 degrees here, so the expected values cannot tell which angle drives the
    // cos·cos term and which drives the sin·cos term.
    const Vec3& eye = camera_position();
    EXPECT_NEAR(eye(0), 4 * std::cos(angle) * std::cos(angle), 1e-5);  // about 3.53
    EXPECT_NEAR(eye(1), 4 * std::sin(angle), 1e-5);                    // about 1.37
    EXPECT_NEAR(eye(2), 4 * std::sin(angle) * std::cos(angle), 1e-5);  // about 1.29
}

TEST_F(CameraTest, EveryCallRecomputesTheOneSharedEyeVector) {
    const Vec3& first = camera_position();
    demo_elevation = 90.0f;
    const Vec3& second = camera_position();
    // Both calls return the same object, so a reference kept from the first call sees the values
    // recomputed by the second call.
    EXPECT_EQ(&first, &second);
    // Straight above the origin: the view that makes look-at degenerate.
    EXPECT_NEAR(second(0), 0.0f, 1e-6);
    EXPECT_NEAR(second(1), 4.0f, 1e-6);
    EXPECT_NEAR(second(2), 0.0f, 1e-6);
}

TEST_F(CameraTest, RightDragTurnsOneDegreePerPixelAndWheelZoomsOneStepPerEvent) {
    const struct {
        const char* what;
        bool right;
        int dx, dy, scroll;
        float azimuth, elevation, radius;
    } cases[] = {
        {"right drag right", true, 10, 0, 0, 30.0f, 20.0f, 4.0f},
        {"right drag down raises the eye", true, -5, 7, 0, 15.0f, 27.0f, 4.0f},
        {"move without a button", false, 10, 7, 0, 20.0f, 20.0f, 4.0f},
        {"wheel away", false, 0, 0, 120, 20.0f, 20.0f, 3.6f},
        {"a big wheel amount is still one step", false, 0, 0, 14400 * 3, 20.0f, 20.0f, 3.6f},
        {"wheel toward", false, 0, 0, -14400, 20.0f, 20.0f, 4.4444447f},
    };
    for (const auto& c : cases) {
        // This resets the globals to the start view, because the previous case's drag or zoom
        // would otherwise carry over into this one.
        SetUp();
        orbit_and_zoom(c.right, c.dx, c.dy, c.scroll);
        EXPECT_FLOAT_EQ(demo_azimuth, c.azimuth) << c.what;
        EXPECT_FLOAT_EQ(demo_elevation, c.elevation) << c.what;
        EXPECT_FLOAT_EQ(demo_radius, c.radius) << c.what;
    }
}

TEST_F(CameraTest, ZoomFactorsAreTheSinglePrecisionValuesOfNineTenthsAndItsInverse) {
    demo_radius = 1.0f;
    orbit_and_zoom(false, 0, 0, 1);
    EXPECT_EQ(bits_of(demo_radius), 0x3F666666u);
    demo_radius = 1.0f;
    orbit_and_zoom(false, 0, 0, -1);
    EXPECT_EQ(bits_of(demo_radius), 0x3F8E38E4u);
}

// However long the wheel turns, the eye stays at a distance where the view is finite and the
// scene lies between the clip planes; a notch past a limit leaves the distance there.
TEST_F(CameraTest, WheelKeepsTheDistanceWithinItsLimits) {
    const struct {
        const char* what;
        float start;
        int notches;  // positive away from the user (in), negative toward (out)
        float radius;
    } cases[] = {
        {"990 notches in", 4.0f, 990, CAMERA_RADIUS_MIN},
        {"1000 notches out", 4.0f, -1000, CAMERA_RADIUS_MAX},
        {"one notch in at the nearest", CAMERA_RADIUS_MIN, 1, CAMERA_RADIUS_MIN},
        {"one notch out at the farthest", CAMERA_RADIUS_MAX, -1, CAMERA_RADIUS_MAX},
        {"a notch that would pass the nearest", CAMERA_RADIUS_MIN * 1.05f, 1, CAMERA_RADIUS_MIN},
        {"a notch that would pass the farthest", CAMERA_RADIUS_MAX * 0.95f, -1, CAMERA_RADIUS_MAX},
        {"back out from the nearest", CAMERA_RADIUS_MIN, -1, CAMERA_RADIUS_MIN * 1.1111112f},
    };
    for (const auto& c : cases) {
        SetUp();
        demo_radius = c.start;
        for (int i = 0; i < std::abs(c.notches); ++i) {
            // Each notch sends 14400. The table above shows that any nonzero wheel amount counts
            // as a single step, so one call equals one notch.
            orbit_and_zoom(false, 0, 0, c.notches > 0 ? 14400 : -14400);
        }
        EXPECT_FLOAT_EQ(demo_radius, c.radius) << c.what;
        // A degenerate radius would show up in the view matrix as a non-finite entry.
        const Mat4 view = look_at(camera_position(), Vec3(0, 0, 0), Vec3(0, 1, 0));
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                EXPECT_TRUE(std::isfinite(view(row, column))) << c.what;
            }
        }
    }
    // The looked-at origin stays beyond the near plane (0.1), the grid's corners (about 7.07
    // from the origin) before the far plane (100).
    EXPECT_GT(CAMERA_RADIUS_MIN, 0.1f);
    EXPECT_LT(CAMERA_RADIUS_MAX + std::sqrt(50.0f), 100.0f);
}

}  // namespace
