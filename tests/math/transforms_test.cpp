/*
 * Checks the transform builders by their effect on points and directions and by their matrix
 * entries. Covered are translation, rotation about each axis and about an axis that is not unit
 * length, look_at, and projection in both modes selected by its first argument. Comparisons go
 * through expect_near with small tolerances.
 */
#include "math/transforms.h"
#include "tests/support/expect_near.h"

#include <gtest/gtest.h>

#include <vector>

using IkMath::identity;
using IkMath::look_at;
using IkMath::Mat4;
using IkMath::Matrix;
using IkMath::projection;
using IkMath::rotation;
using IkMath::translation;
using IkMath::Vec3;
using IkMath::Vec4;

namespace {

TEST(TransformsTest, TranslationMovesPointsButNotDirections) {
    // A point with w = 1 picks up the translation column; a direction with w = 0 does not.
    expect_near(translation(Vec3(1, 2, 3)) * Vec4(1, 1, 1, 1), Vec4(2, 3, 4, 1), 1e-6f);
    expect_near(translation(1, 2, 3) * Vec4(1, 1, 1, 0), Vec4(1, 1, 1, 0), 1e-6f);
}

TEST(TransformsTest, RotationTurnsCounterClockwiseSeenFromTheAxisTip) {
    struct Case {
        Vec3 axis;
        Vec4 from, to;
    };
    const Case cases[] = {
        {Vec3(1, 0, 0), Vec4(0, 1, 0, 1), Vec4(0, 0, 1, 1)},
        {Vec3(0, 1, 0), Vec4(0, 0, 1, 1), Vec4(1, 0, 0, 1)},
        {Vec3(0, 0, 1), Vec4(1, 0, 0, 1), Vec4(0, 1, 0, 1)},
    };
    for (const Case& c : cases) {
        // Positive 90 degrees takes y to z about x, z to x about y, and x to y about z.
        expect_near(rotation(c.axis, 90) * c.from, c.to, 1e-6f);
    }
}

TEST(TransformsTest, RotationDoesNotNormaliseTheAxis) {
    // Zero angle: t = 0, so only the cosine diagonal remains whatever the axis length.
    expect_near(rotation(Vec3(0, 0, 2), 0), identity(), 1e-6f);
    // Half turn about (0, 0, 2): t = 2, so the z diagonal is t * 4 + c = 7.
    EXPECT_NEAR(rotation(Vec3(0, 0, 2), 180)(2, 2), 7, 1e-5);
}

TEST(TransformsTest, LookAtPutsTheEyeAtTheOriginLookingDownMinusZ) {
    // An eye at (0, 0, 5) looking at the origin with y up needs no rotation, only a move of -5
    // along z.
    const Mat4 view = look_at(Vec3(0, 0, 5), Vec3(0, 0, 0), Vec3(0, 1, 0));
    expect_near(view, translation(0, 0, -5), 1e-6f);
    const Mat4 side = look_at(Vec3(3, 0, 0), Vec3(0, 0, 0), Vec3(0, 1, 0));
    // The target at the origin ends up 3 units in front of the eye, on the -z axis.
    expect_near(side * Vec4(0, 0, 0, 1), Vec4(0, 0, -3, 1), 1e-6f);
    expect_near(side * Vec4(0, 0, -1, 0), Vec4(1, 0, 0, 0), 1e-6f);  // world -z is to the right
}

TEST(TransformsTest, ProjectionRows) {
    // The entries fit near and far of 1 and 3: -(3 + 1)/(3 - 1) = -2 and -2*3*1/(3 - 1) = -3, with
    // x and y scaled by 2*1/2 = 1.
    expect_near(projection(false, -1, 1, -1, 1, 1, 3),
                Mat4(1, 0, 0, 0,    //
                     0, 1, 0, 0,    //
                     0, 0, -2, -3,  //
                     0, 0, -1, 0),
                1e-6f);
    // Orthographic: 2/(4 - 0) = 0.5 with offset -(4 + 0)/4 = -1, and 2/(3 + 1) = 0.5 with offset
    // -(3 - 1)/4 = -0.5; depth is -2/4 = -0.5 and -(5 + 1)/4 = -1.5.
    expect_near(projection(true, 0, 4, -1, 3, 1, 5),
                Mat4(0.5f, 0, 0, -1,      //
                     0, 0.5f, 0, -0.5f,   //
                     0, 0, -0.5f, -1.5f,  //
                     0, 0, 0, 1),
                1e-6f);
    // An off-centre frustum puts (r + l)/(r - l) = 1 and (t + b)/(t - b) = 1 in column 2; depth is
    // -8/4 = -2 and -2*6*2/4 = -6.
    expect_near(projection(false, 0, 2, 0, 4, 2, 6),
                Mat4(2, 0, 1, 0,    //
                     0, 1, 1, 0,    //
                     0, 0, -2, -6,  //
                     0, 0, -1, 0),
                1e-6f);
}

}  // namespace
