#include "app/solving/solve_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/scene/demo_arm.h"
#include "math/transforms.h"
#include "tests/app/demo_arm_fixture.h"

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

// Beside the arm that solve_step drives, a twin built the same way and driven by hand with ten
// solver iterations and a full update: each unconverged call must match it exactly.
class SolveStepTest : public DemoArmFixture {
  protected:
    void SetUp() override {
        build_demo_arm();
        twin.reset(demo_skeleton);
        twin_effector = demo_effector;
        DemoArmFixture::SetUp();
    }

    void set_goal(const Vec3& goal) {
        demo_effector->goal = goal;
        twin_effector->goal = goal;
    }

    void step_twin() {
        twin->solve(10);
        for (const auto& joint : twin->joints) {
            joint->update(1.0f);
        }
    }

    std::unique_ptr<Linkra::Skeleton> twin;
    Linkra::Effector* twin_effector = nullptr;
};

TEST_F(SolveStepTest, ConvergesWithinAFewCallsAndThenDoesNothing) {
    ASSERT_NEAR(distance(), 2.840f, 1e-3f);
    solve_step();
    step_twin();
    EXPECT_EQ(angles(*demo_skeleton), angles(*twin));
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

TEST_F(SolveStepTest, GoalOffThePlaneIsNeverReachedAndEveryCallRunsTenIterations) {
    set_goal(Vec3(1, 0, 1));
    for (int call = 0; call < 6; ++call) {
        solve_step();
        step_twin();
        EXPECT_EQ(angles(*demo_skeleton), angles(*twin)) << "call " << call;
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
