// URDF's roll, pitch and yaw to a rotation and back.

#include "kinematics/roll_pitch_yaw.h"

#include <gtest/gtest.h>

#include <cmath>

using IkMath::Mat3;
using IkMath::Vec3;

namespace {

constexpr double kQuarter = M_PI / 2;

// The fixed axes are taken in order x, y, z: a roll then a pitch carries y onto x, which a pitch
// before the roll (or turns about the moving axes) would not.
TEST(RollPitchYawTest, TurnsAboutTheFixedXThenYThenZ) {
    const struct {
        const char* what;
        double roll, pitch, yaw;
        Vec3 vector, image;
    } cases[] = {
        {"roll", kQuarter, 0, 0, Vec3(0, 1, 0), Vec3(0, 0, 1)},
        {"pitch", 0, kQuarter, 0, Vec3(0, 0, 1), Vec3(1, 0, 0)},
        {"yaw", 0, 0, kQuarter, Vec3(1, 0, 0), Vec3(0, 1, 0)},
        {"roll then pitch", kQuarter, kQuarter, 0, Vec3(0, 1, 0), Vec3(1, 0, 0)},
        {"roll then pitch, x", kQuarter, kQuarter, 0, Vec3(1, 0, 0), Vec3(0, 0, -1)},
        {"pitch then yaw", 0, kQuarter, kQuarter, Vec3(0, 0, 1), Vec3(0, 1, 0)},
        {"all three", kQuarter, kQuarter, kQuarter, Vec3(0, 1, 0), Vec3(0, 1, 0)},
    };
    for (const auto& c : cases) {
        const Vec3 image = Linkra::rotation_from_rpy(c.roll, c.pitch, c.yaw) * c.vector;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(image(i), c.image(i), 1e-6) << c.what << ", component " << i;
        }
    }
}

// Angles within their ranges come back; at a quarter-turn pitch the roll goes into the yaw and
// the rotation is still the same.
TEST(RollPitchYawTest, AnglesComeBackFromTheirRotationAlsoAtAQuarterTurnPitch) {
    const struct {
        double roll, pitch, yaw;
        bool locked;
    } cases[] = {
        {0, 0, 0, false},
        {0.3, -0.4, 2.5, false},
        {-3.0, 1.2, -0.1, false},
        {1.0, -1.5, 3.1, false},
        {0.7, kQuarter, 0.2, true},
        {0.7, -kQuarter, 0.2, true},
        {-2.0, kQuarter, 1.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.roll << " " << c.pitch << " " << c.yaw);
        const Mat3 rotation = Linkra::rotation_from_rpy(c.roll, c.pitch, c.yaw);
        const Vec3 angles = Linkra::rpy_from_rotation(rotation);
        EXPECT_NEAR(angles(1), c.pitch, 1e-3);
        if (c.locked) {
            EXPECT_EQ(angles(0), 0.0f);
        } else {
            EXPECT_NEAR(angles(0), c.roll, 1e-5);
            EXPECT_NEAR(angles(2), c.yaw, 1e-5);
        }
        const Mat3 again = Linkra::rotation_from_rpy(angles(0), angles(1), angles(2));
        for (int r = 0; r < 3; ++r) {
            for (int col = 0; col < 3; ++col) {
                EXPECT_NEAR(again(r, col), rotation(r, col), 1e-5) << r << ", " << col;
            }
        }
    }
}

}  // namespace
