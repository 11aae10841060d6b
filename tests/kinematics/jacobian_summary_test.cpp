#include "kinematics/jacobian_summary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/kinematics/two_hinge_arm.h"

using IkMath::length;
using IkMath::Vec3;

namespace {

using Linkra::JacobianSummary;

// The demo arm at its start pose.
class ArmJacobianTest : public testing::Test {
  protected:
    TwoHingeArm arm{10, 30, Vec3(0, 0, 1)};
};

// Both hinges turn about x, so the Jacobian's two columns are x cross (p - pivot) for each
// pivot: their squared singular values sum to the squared lengths of the columns, and their
// product is the area the two columns span.
void expect_singular_values_of_the_planar_arm(const TwoHingeArm& arm,
                                              const JacobianSummary& summary) {
    const Vec3 p = arm.effector->world_position();
    const Vec3 a = p - arm.skeleton.joints[0]->world_pivot();
    const Vec3 b = p - arm.skeleton.joints[1]->world_pivot();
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
    const JacobianSummary summary = Linkra::summarize_jacobian(arm.skeleton);
    expect_singular_values_of_the_planar_arm(arm, summary);
    EXPECT_EQ(summary.rank, 2);
}

TEST_F(ArmJacobianTest, TheStraightArmLosesARank) {
    // The second link in line with the first: both columns point the same way.
    arm.skeleton.joints[1]->dof_x.value = 0;
    const JacobianSummary summary = Linkra::summarize_jacobian(arm.skeleton);
    expect_singular_values_of_the_planar_arm(arm, summary);
    EXPECT_EQ(summary.rank, 1);
}

// The solver's report of an iteration holds the summary of the Jacobian it stepped from, the
// same that the skeleton gives before the step.
TEST_F(ArmJacobianTest, TheSolverReportsTheSummaryOfItsIteration) {
    for (const float second : {30.0f, 0.0f}) {
        arm.skeleton.joints[1]->dof_x.value = second;
        const JacobianSummary before = Linkra::summarize_jacobian(arm.skeleton);
        arm.skeleton.solve(1);
        const JacobianSummary& reported = arm.skeleton.solver_report.jacobian;
        ASSERT_EQ(reported.singular_values.size(), before.singular_values.size()) << second;
        for (std::size_t i = 0; i < before.singular_values.size(); ++i) {
            EXPECT_EQ(reported.singular_values[i], before.singular_values[i]) << second;
        }
        EXPECT_EQ(reported.rank, before.rank) << second;
    }
}

}  // namespace
