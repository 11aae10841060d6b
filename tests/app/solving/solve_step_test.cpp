#include "app/solving/solve_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/scene/demo_arm.h"
#include "math/transforms.h"
#include "tests/app/demo_arm_fixture.h"
#include "tests/support/two_hinge_reference.h"

using IkMath::length;
using IkMath::Mat3;
using IkMath::rotation;
using IkMath::Vec3;

namespace {

std::vector<float> angles(const Linkra::Skeleton& skeleton) {
    std::vector<float> result;
    for (const auto& joint : skeleton.joints) {
        result.push_back(joint->dof_x.value);
        result.push_back(joint->dof_x.displayed);
    }
    return result;
}

float distance() {
    return length(demo_effector->world_position_displayed() - demo_effector->goal);
}

Eigen::Vector2d hinge_angles() {
    return Eigen::Vector2d(demo_skeleton->joints[0]->dof_x.value,
                           demo_skeleton->joints[1]->dof_x.value);
}

using SolveStepTest = DemoArmFixture;

TEST_F(SolveStepTest, ConvergesWithinAFewCallsAndThenDoesNothing) {
    ASSERT_NEAR(distance(), 2.840f, 1e-3f);
    solve_step();
    EXPECT_GE(distance(), kReachedDistance) << "ten iterations do not reach the goal yet";

    int calls = 1;
    while (distance() >= kReachedDistance && calls < 5) {
        solve_step();
        ++calls;
    }
    EXPECT_LT(distance(), kReachedDistance) << "after " << calls << " calls";

    const std::vector<float> converged = angles(*demo_skeleton);
    for (int i = 0; i < 3; ++i) {
        solve_step();
    }
    EXPECT_EQ(angles(*demo_skeleton), converged);

    // Moving the goal starts the solving again.
    demo_effector->goal = Vec3(0, 1.5f, 1);
    solve_step();
    EXPECT_NE(angles(*demo_skeleton), converged);
}

// A call that finds the arm off its goal runs ten solver iterations and shows their result: the
// arm ends where ten damped least-squares iterations of the double-precision model take it from
// the angles before the call (the damped steps, unlike the pseudoinverse's, stay close to the
// model's over many iterations), and its displayed angles are its solver angles. Each goal is
// set while the arm is still far from it, where nine or eleven iterations would end elsewhere.
TEST_F(SolveStepTest, ACallOffTheGoalIsTenIterationsShown) {
    demo_skeleton->solver_settings.method = Linkra::SolverMethod::dls;
    const double damping = demo_skeleton->solver_settings.damping;
    constexpr double kToleranceDegrees = 1e-2;
    for (const Vec3& goal : {Vec3(0, 0, 1), Vec3(0, 0, -2.3f), Vec3(1, 1.5f, 1)}) {
        demo_effector->goal = goal;
        const Eigen::Vector3d goal_d(goal(0), goal(1), goal(2));
        const Eigen::Vector2d before = hinge_angles();
        const Eigen::Vector2d expected = reference_dls_angles(before, goal_d, damping, 10);
        for (const int iterations : {9, 11}) {
            const Eigen::Vector2d other = reference_dls_angles(before, goal_d, damping, iterations);
            ASSERT_GT((other - expected).cwiseAbs().maxCoeff(), 10 * kToleranceDegrees)
                << "the model tells " << iterations << " iterations from ten, goal "
                << goal_d.transpose();
        }
        EXPECT_EQ(solve_step(), 10);
        for (int j = 0; j < 2; ++j) {
            const Linkra::JointBase::DOFBase& angle = demo_skeleton->joints[j]->dof_x;
            EXPECT_NEAR(std::remainder(angle.value - expected(j), 360.0), 0, kToleranceDegrees)
                << "goal " << goal_d.transpose() << ", joint " << j;
            // Shown as solved: the displayed value moves the whole way to the solver's, which
            // can round to a neighbouring float (displayed + (value - displayed) * 1).
            EXPECT_FLOAT_EQ(angle.displayed, angle.value) << "goal " << goal_d.transpose();
        }
    }
}

TEST_F(SolveStepTest, GoalOffThePlaneIsNeverReached) {
    demo_effector->goal = Vec3(1, 0, 1);
    for (int call = 0; call < 6; ++call) {
        EXPECT_EQ(solve_step(), 10) << "call " << call;
        EXPECT_GE(distance(), 1.0f) << "call " << call;
        EXPECT_EQ(demo_effector->world_position_displayed()(0), 0) << "no motion in x";
    }
}

// The ground goal (0, 0, -2.3) lies 2.508 from the first hinge, beyond the arm's reach of 2.2.
// The pseudoinverse keeps whirling there; the damped methods stretch the arm toward the goal
// and stay, although every call still runs ten iterations.
TEST_F(SolveStepTest, DampedMethodsSettleAtAGoalOutOfReachWhereTheDefaultKeepsMoving) {
    struct Case {
        Linkra::SolverMethod method;
        bool settles;
    };
    const Case cases[] = {{Linkra::SolverMethod::pseudoinverse, false},
                          {Linkra::SolverMethod::dls, true},
                          {Linkra::SolverMethod::sdls, true}};
    for (const Case& c : cases) {
        const float start[] = {10, 30};
        for (int j = 0; j < 2; ++j) {
            demo_skeleton->joints[j]->dof_x.value = start[j];
            demo_skeleton->joints[j]->dof_x.displayed = start[j];
        }
        demo_skeleton->solver_settings.method = c.method;
        demo_effector->goal = Vec3(0, 0, -2.3f);
        for (int call = 0; call < 60; ++call) {
            solve_step();
        }
        // The largest change of an angle over the next second of frames.
        float largest_change = 0;
        for (int call = 0; call < 60; ++call) {
            const std::vector<float> before = angles(*demo_skeleton);
            solve_step();
            const std::vector<float> after = angles(*demo_skeleton);
            for (size_t i = 0; i < before.size(); ++i) {
                largest_change = std::fmax(largest_change, std::fabs(after[i] - before[i]));
            }
        }
        const char* name = Linkra::method_name(c.method);
        EXPECT_GE(distance(), 2.508f - 2.2f - 1e-3f) << name;
        if (c.settles) {
            EXPECT_LT(largest_change, 1e-3f) << name;
            EXPECT_NEAR(distance(), 0.308f, 1e-3f) << name << " ends as near as it can";
        } else {
            EXPECT_GT(largest_change, 10.0f) << name;
        }
    }
}

// An effector on its position goal still turns after an orientation goal turned away from it:
// the step stops only once both are reached.
TEST_F(SolveStepTest, TurnedOrientationGoalIsSolvedForOnAReachedPosition) {
    for (int call = 0; call < 10; ++call) {
        solve_step();
    }
    ASSERT_LT(distance(), kReachedDistance);
    // About x, the axis both hinges turn about, so the arm can follow part way: its two hinges
    // cannot hold the position as well. Damped, since the undamped pseudoinverse swings about
    // such a compromise instead of settling.
    demo_skeleton->solver_settings.method = Linkra::SolverMethod::dls;
    demo_effector->set_orientation_goal(Mat3(rotation(Vec3(1, 0, 0), 15)) *
                                        demo_effector->world_rotation());
    EXPECT_EQ(solve_step(), 10);
    EXPECT_LT(demo_effector->angle_to_orientation_goal(), 14.0f);

    demo_effector->set_orientation_goal(demo_effector->world_rotation());
    demo_effector->goal = demo_effector->world_position_displayed();
    EXPECT_EQ(solve_step(), 0) << "both reached";
}

}  // namespace
