#include "app/arm_jacobian.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/app/demo_arm_fixture.h"

namespace {

using ArmJacobianTest = DemoArmFixture;

// Both hinges turn about x, so the Jacobian's two columns are x cross (p - pivot) for each
// pivot: their squared singular values sum to the squared lengths of the columns, and their
// product is the area the two columns span.
void expect_singular_values_of_the_planar_arm(const JacobianSummary& summary) {
    const Vec3 p = demo_effector->world_position();
    const Vec3 a = p - demo_skeleton->joints[0]->world_pivot();
    const Vec3 b = p - demo_skeleton->joints[1]->world_pivot();
    const float sum_of_squares = length(a) * length(a) + length(b) * length(b);
    const float area = std::abs(a(1) * b(2) - a(2) * b(1));
    ASSERT_EQ(summary.singular_values.size(), 2u);
    const float s1 = summary.singular_values[0];
    const float s2 = summary.singular_values[1];
    EXPECT_GE(s1, s2);
    EXPECT_NEAR(s1 * s1 + s2 * s2, sum_of_squares, 1e-4f);
    EXPECT_NEAR(s1 * s2, area, 1e-4f);
}

TEST_F(ArmJacobianTest, TheBentArmHasTwoSingularValuesAndFullRank) {
    const JacobianSummary summary = summarize_jacobian(*demo_skeleton);
    expect_singular_values_of_the_planar_arm(summary);
    EXPECT_EQ(summary.rank, 2);
}

TEST_F(ArmJacobianTest, TheStraightArmLosesARank) {
    // The second link in line with the first: both columns point the same way.
    demo_skeleton->joints[1]->dof_x.value = 0;
    const JacobianSummary summary = summarize_jacobian(*demo_skeleton);
    expect_singular_values_of_the_planar_arm(summary);
    EXPECT_EQ(summary.rank, 1);
}

}  // namespace
