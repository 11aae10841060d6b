// What the status reads for the demo arm: paused, the watch's word, and for a goal out of reach
// how far it lies outside the ring the arm reaches (0.8 to 2.2 around (0, 1, 0) in x = 0).

#include "app/solving/status_line.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/scene/demo_arm.h"
#include "app/scene/shown_arm.h"
#include "app/solving/solve_step.h"
#include "app/solving/solving.h"
#include "tests/app/demo_arm_fixture.h"

namespace {

using IkMath::length;
using IkMath::normalized;
using IkMath::Vec3;
constexpr double FRAME = 1.0 / 60;

// A watch that has judged the goal out of reach: the same distance for over a second.
SolverWatch stuck_at(const Vec3& goal) {
    SolverWatch watch;
    for (int i = 0; i < 70; ++i) {
        watch.record(FRAME, 1.0f, goal, 10);
    }
    return watch;
}

class StatusLineTest : public DemoArmFixture {
  protected:
    ShownWorkspace workspace;
};

TEST_F(StatusLineTest, OutOfReachTheStatusSaysHowFarTheGoalLiesOutsideWhatTheArmReaches) {
    const struct {
        Vec3 goal;
        const char* line;
    } cases[] = {
        {Vec3(0, 1, 3), "cannot reach: 0.8000 outside what the arm reaches"},
        {Vec3(0.42f, 1, 1.5f), "cannot reach: 0.4200 outside what the arm reaches"},
        {Vec3(0, 1.5f, 0), "cannot reach: 0.3000 outside what the arm reaches"},
        {Vec3(0, 1, 1.5f), "cannot reach: stuck, though the arm can reach the goal"},
    };
    for (const auto& c : cases) {
        demo_effector->goal = c.goal;
        EXPECT_EQ(status_line(stuck_at(c.goal), false, workspace), c.line);
    }
    // The arm left as it was.
    EXPECT_EQ(demo_skeleton->joints[0]->dof_x.value, 10);
    EXPECT_EQ(demo_skeleton->joints[1]->dof_x.value, 30);
}

TEST_F(StatusLineTest, PausedReadsPausedAndOtherwiseTheWatchSpeaks) {
    SolverWatch watch;
    watch.record(FRAME, 0.5f, Vec3(0, 0, 1), 10);
    EXPECT_EQ(status_line(watch, false, workspace), "moving");
    EXPECT_STREQ(status_word(watch, false), "moving");
    watch.record(FRAME, 0.0001f, Vec3(0, 0, 1), 10);
    EXPECT_EQ(status_line(watch, false, workspace), "reached");

    const SolverWatch stuck = stuck_at(Vec3(0, 1, 3));
    EXPECT_EQ(status_line(stuck, true, workspace), "paused");
    EXPECT_STREQ(status_word(stuck, true), "paused");
    EXPECT_STREQ(status_word(stuck, false), "cannot reach");
}

// Two arms from one base, each a hinge about the file's z a metre up with its hand half a metre
// out: each hand reaches its own circle of radius 0.5 about its hinge.
constexpr const char* kTwoHands = R"(<robot name="two_hands">
  <link name="base"/>
  <link name="l_arm"/>
  <link name="l_hand"/>
  <link name="r_arm"/>
  <link name="r_hand"/>
  <joint name="l_turn" type="continuous">
    <parent link="base"/><child link="l_arm"/>
    <origin xyz="0 0.1 1"/><axis xyz="0 0 1"/>
  </joint>
  <joint name="l_reach" type="fixed">
    <parent link="l_arm"/><child link="l_hand"/><origin xyz="-0.5 0 0"/>
  </joint>
  <joint name="r_turn" type="continuous">
    <parent link="base"/><child link="r_arm"/>
    <origin xyz="0 -0.1 1"/><axis xyz="0 0 1"/>
  </joint>
  <joint name="r_reach" type="fixed">
    <parent link="r_arm"/><child link="r_hand"/><origin xyz="0.5 0 0"/>
  </joint>
</robot>
)";

class RobotStatusTest : public DemoArmFixture {
  protected:
    void SetUp() override {
        DemoArmFixture::SetUp();
        std::ofstream(path_) << kTwoHands;
        ASSERT_EQ(solving.load_arm(path_, {"l_hand", "r_hand"}), "");
        ASSERT_EQ(demo_shown_arm.effectors().size(), 2u);
    }
    void TearDown() override {
        demo_shown_arm.delete_arm();
        std::remove(path_.c_str());
    }

    // The hinge that turns the hand: the first joint above it that moves (fixed joints are
    // joints without a degree of freedom).
    static const Linkra::JointBase& hinge_of(const Linkra::Effector& hand) {
        const Linkra::JointBase* joint = hand.body->parent_joint;
        while (!joint->dof_x.enabled) {
            joint = joint->parent->parent_joint;
        }
        return *joint;
    }

    // A point at `out` along the hand's reach from its hinge, and `across` along the circle's
    // direction a quarter turn on.
    static Vec3 beside_hand(const Linkra::Effector& hand, float out, float across) {
        const Vec3 pivot = hinge_of(hand).world_pivot();
        const Vec3 reach = normalized(hand.world_position() - pivot);
        const Vec3 turn = IkMath::cross(hinge_of(hand).world_axis(0), reach);
        Vec3 point = pivot;
        for (int i = 0; i < 3; ++i) {
            point(i) += out * reach(i) + across * turn(i);
        }
        return point;
    }

    DemoSolving solving;
    std::string path_ = "/tmp/ik_solving_two_hands_" + std::to_string(getpid()) + ".urdf";
};

TEST_F(RobotStatusTest, TheStatusNamesTheTipFarthestFromItsGoalInMetres) {
    Linkra::Effector& left = *demo_shown_arm.effectors()[0];
    Linkra::Effector& right = *demo_shown_arm.effectors()[1];
    const struct {
        const char* what;
        Vec3 left_goal;
        Vec3 right_goal;
        const char* line;
    } cases[] = {
        {"the right hand's goal straight out", beside_hand(left, 0.5f, 0),
         beside_hand(right, 1.5f, 0), "cannot reach: r_hand 1.000 m outside what it reaches"},
        {"the right hand a quarter turn short of the nearest it can come",
         beside_hand(left, 0.5f, 0), beside_hand(right, 0, 1.5f),
         "cannot reach: r_hand 1.581 m away, 1.000 m outside what it reaches"},
        {"the left hand's goal the farther", beside_hand(left, 0.9f, 0),
         beside_hand(right, 0.7f, 0), "cannot reach: l_hand 0.400 m outside what it reaches"},
        {"on the right hand's circle, half a turn on", beside_hand(left, 0.5f, 0),
         beside_hand(right, -0.5f, 0), "cannot reach: r_hand stuck, though it can reach its goal"},
    };
    for (const auto& c : cases) {
        left.goal = c.left_goal;
        right.goal = c.right_goal;
        EXPECT_EQ(status_line(stuck_at(c.right_goal), false, solving.workspace), c.line) << c.what;
    }
}

TEST_F(RobotStatusTest, TheWorkspaceIsTheJudgedTipsOwn) {
    for (std::size_t tip = 0; tip < 2; ++tip) {
        Linkra::Effector& hand = *demo_shown_arm.effectors()[tip];
        Linkra::Effector& other = *demo_shown_arm.effectors()[1 - tip];
        other.goal = other.world_position();
        hand.goal = beside_hand(hand, 1, 0);
        ASSERT_EQ(farthest_goal_tip(demo_shown_arm.effectors()), tip);
        const Vec3 pivot = hinge_of(hand).world_pivot();
        for (const Vec3& point : solving.workspace.sampled(tip).points()) {
            ASSERT_NEAR(length(point - pivot), 0.5f, 1e-4f) << "tip " << tip;
        }
    }
}

}  // namespace
