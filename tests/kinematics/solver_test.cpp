#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kinematics/skeleton.h"
#include "math/transforms.h"
#include "tests/kinematics/two_hinge_arm.h"
#include "tests/support/precondition_recorder.h"

using IkMath::identity;
using IkMath::length;
using IkMath::translation;
using IkMath::Vec3;

namespace {

using Linkra::Effector;
using Linkra::JointHinge;
using Linkra::RigidBody;
using Linkra::Skeleton;
using Messages = std::vector<std::string>;

// One hinge about x at the origin with an effector one unit up its child.
struct OneHinge {
    explicit OneHinge(float angle) {
        RigidBody* root = skeleton.add_body(identity(), identity());
        RigidBody* arm = skeleton.add_body(identity(), identity());
        hinge = skeleton.add_hinge(root, arm, angle);
        effector = arm->add_effector(Vec3(0, 1, 0));
    }

    Skeleton skeleton;
    JointHinge* hinge;
    Effector* effector;
};

// A vertical chain of unit links, one hinge per link; effectors go on the given bodies.
struct Chain {
    Chain(int links, const std::vector<int>& effector_bodies) {
        RigidBody* previous = skeleton.add_body(identity(), translation(0, 1, 0));
        for (int i = 0; i < links; ++i) {
            RigidBody* body = skeleton.add_body(identity(), translation(0, 1, 0));
            JointHinge* hinge = skeleton.add_hinge(previous, body, 10.0f + 5.0f * i);
            hinge->dof_z.enabled = true;
            hinge->dof_z.value = -8.0f + 3.0f * i;
            previous = body;
        }
        const Vec3 goals[] = {Vec3(0.5f, 2, 1), Vec3(-1, 3, 1), Vec3(1, 1, 2)};
        int k = 0;
        for (int body : effector_bodies) {
            Effector* e = skeleton.bodies[body]->add_effector(Vec3(0, 1, 0));
            e->goal = goals[k++];
        }
    }

    std::vector<float> values() const {
        std::vector<float> result;
        for (const auto& joint : skeleton.joints) {
            result.push_back(joint->dof_x.value);
            result.push_back(joint->dof_z.value);
        }
        return result;
    }

    Skeleton skeleton;
};

TEST(SolverTest, OneHingeFirstStepIsOneRadian) {
    // Column (0, 0, 1), error (0, -1, 1): delT(0) = 1 radian. A start of 360 wraps back into
    // (-360, 360) after the step.
    const struct {
        float start;
        float expected;
    } cases[] = {{0, 57.29578f}, {360, 57.29578f}, {-360, -302.70422f}};
    for (const auto& c : cases) {
        OneHinge one(c.start);
        one.effector->goal = Vec3(0, 0, 1);
        one.skeleton.solve(1);
        EXPECT_NEAR(one.hinge->dof_x.value, c.expected, 1e-3) << c.start;
        // The solver only wraps the displayed value.
        EXPECT_EQ(one.hinge->dof_x.displayed, std::fmod(c.start, 360.0f)) << c.start;
    }
}

TEST(SolverTest, CasesThatLeaveTheValuesAsTheyWere) {
    OneHinge zero_iterations(370);
    zero_iterations.effector->goal = Vec3(0, 0, 1);
    zero_iterations.skeleton.solve(0);
    zero_iterations.skeleton.solve(-3);
    EXPECT_EQ(zero_iterations.hinge->dof_x.value, 370);

    OneHinge at_goal(370);  // effector at (0, cos 10, sin 10) after constrain
    at_goal.effector->goal = at_goal.effector->world_position();
    at_goal.skeleton.solve(3);
    EXPECT_NEAR(at_goal.hinge->dof_x.value, 10, 1e-4);

    Skeleton no_effectors;
    RigidBody* root = no_effectors.add_body(identity(), identity());
    JointHinge* hinge =
        no_effectors.add_hinge(root, no_effectors.add_body(identity(), identity()), 370);
    no_effectors.solve(1);
    EXPECT_FLOAT_EQ(hinge->dof_x.value, 10);  // only constrain acts
    EXPECT_FLOAT_EQ(hinge->dof_x.displayed, 10);
}

// A goal that the first hinge reaches only past its limit of 5 degrees: the second step takes it
// there and holds it. With hold_joints_at_limits the iteration after leaves it out, its column
// zero, and the second hinge takes the whole step, closing in further than when the limit takes
// away part of a two-hinge step; having made no step, it is free again.
TEST(SolverTest, AHingeAStepTookPastItsLimitSitsOutTheNextIteration) {
    TwoHingeArm reference(15, 30, Vec3(0, 0, 0));
    const Vec3 goal = reference.effector->world_position();
    float errors[2] = {};
    for (const bool hold : {false, true}) {
        SCOPED_TRACE(hold ? "held" : "not held");
        TwoHingeArm arm(0, 30, goal);
        Linkra::JointBase::DOFBase& first = arm.skeleton.joints[0]->dof_x;
        first.limited = true;
        first.lower = -5;
        first.upper = 5;
        arm.skeleton.solver_settings.hold_joints_at_limits = hold;
        arm.skeleton.solve(1);
        ASSERT_LT(arm.angle(0), 5);
        EXPECT_FALSE(first.held_at_limit);
        arm.skeleton.solve(1);
        ASSERT_FLOAT_EQ(arm.angle(0), 5);
        EXPECT_TRUE(first.held_at_limit);
        const float second_before = arm.angle(1);
        arm.skeleton.solve(1);
        EXPECT_FLOAT_EQ(arm.angle(0), 5);
        EXPECT_NE(arm.angle(1), second_before);
        EXPECT_EQ(first.held_at_limit, !hold);
        errors[hold ? 1 : 0] = length(goal - arm.effector->world_position());
    }
    EXPECT_LT(errors[1], 0.5f * errors[0]);
}

TEST(SolverTest, ReachableGoalIsReached) {
    Chain chain(3, {3});
    Effector* effector = chain.skeleton.bodies[3]->effectors.begin()->get();
    effector->goal = Vec3(0.8f, 2.5f, 1.2f);
    chain.skeleton.solve(20);
    EXPECT_LT(length(effector->goal - effector->world_position()), 1e-4f);
}

TEST(SolverTest, UnsetGoalIsReportedAndContributesNoError) {
    PreconditionRecorder recorder;
    OneHinge alone(20);
    alone.skeleton.solve(2);
    EXPECT_EQ(recorder.messages(), Messages(2, "Did not set an effector's goal!"));
    EXPECT_EQ(alone.hinge->dof_x.value, 20);

    // Beside an effector with a goal, the unset one's rows of E stay zero: the same iteration
    // as with its goal set exactly where it is.
    recorder.clear();
    Chain unset(3, {3});
    Chain held(3, {3});
    unset.skeleton.bodies[2]->add_effector(Vec3(0, 0.5f, 0));
    Effector* still = held.skeleton.bodies[2]->add_effector(Vec3(0, 0.5f, 0));
    still->goal = still->world_position();
    unset.skeleton.solve(1);
    EXPECT_EQ(recorder.messages(), Messages{"Did not set an effector's goal!"});
    held.skeleton.solve(1);
    EXPECT_EQ(unset.values(), held.values());
    for (float value : unset.values()) {
        EXPECT_TRUE(std::isfinite(value));
    }
}

// Five hinges with x and z enabled give ten columns, three effectors nine rows: past the fixed
// 6 x 8 shape every goal and every degree of freedom takes part, and the damped methods bring
// all three effectors to their goals (the plain pseudoinverse's steps are unbounded near a
// singular pose, here as in the fixed shape).
TEST(SolverTest, ThreeEffectorsAndTenDegreesOfFreedomAreSolvedTogether) {
    for (const Linkra::SolverMethod method :
         {Linkra::SolverMethod::dls, Linkra::SolverMethod::sdls}) {
        Chain chain(5, {3, 4, 5});
        chain.skeleton.solver_settings.method = method;
        chain.skeleton.solver_settings.damping = 0.05f;
        const std::vector<float> start = chain.values();
        // Goals the chain can reach together: where its effectors are in another pose.
        for (std::size_t j = 0; j < chain.skeleton.joints.size(); ++j) {
            chain.skeleton.joints[j]->dof_x.value += 12.0f - 7.0f * static_cast<float>(j);
            chain.skeleton.joints[j]->dof_z.value += 9.0f;
        }
        for (const auto& body : chain.skeleton.bodies) {
            for (const auto& effector : body->effectors) {
                effector->goal = effector->world_position();
            }
        }
        for (std::size_t j = 0; j < chain.skeleton.joints.size(); ++j) {
            chain.skeleton.joints[j]->dof_x.value = start[2 * j];
            chain.skeleton.joints[j]->dof_z.value = start[2 * j + 1];
        }
        PreconditionRecorder recorder;
        chain.skeleton.solve(300);
        EXPECT_TRUE(recorder.messages().empty()) << Linkra::method_name(method);
        EXPECT_NE(chain.values().back(), start.back()) << "the tenth degree of freedom moves";
        for (const auto& body : chain.skeleton.bodies) {
            for (const auto& effector : body->effectors) {
                EXPECT_LT(length(effector->goal - effector->world_position()), 1e-3f)
                    << Linkra::method_name(method);
            }
        }
    }
}

}  // namespace
