// Where an effector can go, against the shapes that are known exactly: the two-hinge arm's ring
// in its plane, that ring cut by a hinge limit, and a limited slide's segment.

#include "kinematics/reachable_workspace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "math/transforms.h"
#include "tests/kinematics/two_hinge_arm.h"

namespace {

using IkMath::identity;
using IkMath::length;
using IkMath::Vec3;
using Linkra::ReachableWorkspace;

// The demo arm turns about x around (0, 1, 0): it reaches the ring from 0.8 to 2.2 around that
// point in the plane x = 0.
const Vec3 kCentre(0, 1, 0);
constexpr float kInner = 0.8f;
constexpr float kOuter = 2.2f;

TEST(ReachableWorkspaceTest, SamplesOfTheTwoHingeArmFillItsRingAndLeaveTheArmAsItWas) {
    TwoHingeArm arm(10, 30, Vec3(0, 0, 1));
    const Vec3 before = arm.effector->world_position();
    const ReachableWorkspace workspace(arm.skeleton, *arm.effector, 20000);

    ASSERT_GE(workspace.points().size(), 19000u);
    ASSERT_LE(workspace.points().size(), 20000u);
    float nearest = kOuter;
    float farthest = 0;
    for (const Vec3& point : workspace.points()) {
        EXPECT_NEAR(point(0), 0, 1e-5f);
        nearest = std::min(nearest, length(point - kCentre));
        farthest = std::max(farthest, length(point - kCentre));
    }
    // The grid comes within a step of both stretched out and folded back.
    EXPECT_NEAR(nearest, kInner, 2e-3f);
    EXPECT_NEAR(farthest, kOuter, 2e-3f);
    EXPECT_EQ(arm.angle(0), 10);
    EXPECT_EQ(arm.angle(1), 30);
    EXPECT_EQ(length(arm.effector->world_position() - before), 0);
}

TEST(ReachableWorkspaceTest, DistanceOutsideIsToTheNearestPointTheArmReaches) {
    TwoHingeArm arm(10, 30, Vec3(0, 0, 1));
    // Coarse on purpose: the distance is refined from the nearest sample, not read off it.
    const ReachableWorkspace workspace(arm.skeleton, *arm.effector, 400);
    const struct {
        Vec3 goal;
        float outside;
    } cases[] = {
        {Vec3(0, 1, 3), 3 - kOuter},                             // beyond the stretched arm
        {Vec3(0, -1.5f, 0), 2.5f - kOuter},                      // below the ground, straight down
        {Vec3(0, 1.3f, 0), kInner - 0.3f},                       // in the hole it cannot fold into
        {Vec3(0.5f, 1, 1.5f), 0.5f},                             // beside the plane, over the ring
        {Vec3(0.3f, 1, 0), std::sqrt(0.09f + kInner * kInner)},  // beside the plane, in the hole
        {Vec3(0, 1, 1.5f), 0},                                   // reachable
        {Vec3(0, -0.5f, -1.2f), 0},                              // reachable
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(workspace.distance_outside(arm.skeleton, *arm.effector, c.goal), c.outside,
                    2e-4f)
            << c.goal(0) << ", " << c.goal(1) << ", " << c.goal(2);
    }
    EXPECT_EQ(arm.angle(0), 10);
    EXPECT_EQ(arm.angle(1), 30);
}

// A limited hinge leaves out the part of the ring its limit forbids, and a slide counts.
TEST(ReachableWorkspaceTest, LimitsAndSlidesShapeWhatIsReached) {
    TwoHingeArm arm(10, 0, Vec3(0, 0, 1));
    // The second hinge stays straight: the effector sweeps the circle of 2.2 around the first,
    // and only its half toward +z (turns of 0 to 180 degrees about x take y to z).
    Linkra::JointBase::DOFBase& elbow = arm.skeleton.joints[1]->dof_x;
    elbow.limited = true;
    elbow.lower = elbow.upper = 0;
    Linkra::JointBase::DOFBase& shoulder = arm.skeleton.joints[0]->dof_x;
    shoulder.limited = true;
    shoulder.lower = 0;
    shoulder.upper = 180;
    const ReachableWorkspace arc(arm.skeleton, *arm.effector, 1000);
    for (const Vec3& point : arc.points()) {
        EXPECT_NEAR(length(point - kCentre), kOuter, 1e-4f);
        EXPECT_GE(point(2), -1e-4f);
    }
    EXPECT_NEAR(arc.distance_outside(arm.skeleton, *arm.effector, Vec3(0, 1, 2.2f)), 0, 2e-4f);
    EXPECT_NEAR(arc.distance_outside(arm.skeleton, *arm.effector, Vec3(0, 1, -2.2f)),
                2.2f * 1.41421356f, 2e-4f);

    // One slide of 0 to 1 along y from the origin: the segment between them.
    Linkra::Skeleton skeleton;
    Linkra::RigidBody* root = skeleton.add_body(identity(), identity());
    Linkra::RigidBody* slider = skeleton.add_body(identity(), identity());
    Linkra::JointBase* joint = skeleton.add_hinge(root, slider, 0);
    joint->dof_x.enabled = false;
    joint->dof_slide.enabled = true;
    joint->dof_slide.limited = true;
    joint->dof_slide.upper = 1;
    Linkra::Effector* tip = slider->add_effector(Vec3(0, 0, 0));
    const ReachableWorkspace segment(skeleton, *tip, 100);
    EXPECT_EQ(segment.points().size(), 100u);
    EXPECT_NEAR(segment.distance_outside(skeleton, *tip, Vec3(1, 0.5f, 0)), 1, 1e-4f);
    EXPECT_NEAR(segment.distance_outside(skeleton, *tip, Vec3(0, 2, 0)), 1, 1e-4f);
    EXPECT_NEAR(segment.distance_outside(skeleton, *tip, Vec3(0, 0.37f, 0)), 0, 1e-4f);
}

// Two branches from one root, a hinge each: each tip's samples are all its own hinge's, so its
// circle is sampled at as many places as there are samples, and the other branch keeps its pose.
TEST(ReachableWorkspaceTest, EachTipOfABranchedFigureIsSampledOverItsOwnJointsOnly) {
    Linkra::Skeleton skeleton;
    Linkra::RigidBody* root = skeleton.add_body(identity(), identity());
    Linkra::RigidBody* left = skeleton.add_body(identity(), identity());
    Linkra::RigidBody* right = skeleton.add_body(identity(), identity());
    skeleton.add_hinge(root, left, 0);
    skeleton.add_hinge(root, right, 30);
    Linkra::Effector* left_tip = left->add_effector(Vec3(0, 1, 0));
    Linkra::Effector* right_tip = right->add_effector(Vec3(0, 0, 2));
    for (const Linkra::Effector* tip : {left_tip, right_tip}) {
        const ReachableWorkspace workspace(skeleton, *tip, 100);
        const std::vector<Vec3>& points = workspace.points();
        ASSERT_EQ(points.size(), 100u);
        for (std::size_t i = 1; i < points.size(); ++i) {
            EXPECT_GT(length(points[i] - points[i - 1]), 1e-3f) << "sample " << i;
        }
    }
    EXPECT_FLOAT_EQ(skeleton.joints[1]->dof_x.value, 30);
    // Once round the other tip's circle, which only its own hinge turns it along.
    const ReachableWorkspace right_circle(skeleton, *right_tip, 100);
    EXPECT_NEAR(right_circle.distance_outside(skeleton, *right_tip, Vec3(0, 2, 0)), 0, 1e-4f);
    EXPECT_NEAR(right_circle.distance_outside(skeleton, *right_tip, Vec3(0, 3, 0)), 1, 1e-4f);
}

}  // namespace
