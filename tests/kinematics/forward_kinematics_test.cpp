/*
 * Tests of the Skeleton's forward kinematics. Bodies are added with a parent attachment and a
 * child attachment, hinges join a parent body to a child, and effectors sit at offsets in a body's
 * frame. Each frame, pivot and effector position is computed twice, once from the solver values
 * and once from the displayed values, and the two agree only after update. Rotations are given in
 * degrees.
 */
#include <gtest/gtest.h>

#include "kinematics/skeleton.h"
#include "math/transforms.h"
#include "tests/support/expect_near.h"

using IkMath::identity;
using IkMath::Mat4;
using IkMath::rotation;
using IkMath::translation;
using IkMath::Vec3;
using IkMath::Vec4;

namespace {

using Linkra::JointHinge;
using Linkra::RigidBody;
using Linkra::Skeleton;

// Maps the homogeneous origin point through m, giving the translation part of m.
Vec3 origin(const Mat4& m) {
    return Vec3(m * Vec4(0, 0, 0, 1));
}

// The root's frame is the identity whatever its attachments are, yet it still keeps its child
// attachment and the inverse of its parent attachment. The tolerance of 1e-5 on the inverse allows
// for rounding.
TEST(ForwardKinematicsTest, RootBodyIsTheWorldFrame) {
    Skeleton skeleton;
    const Mat4 child = rotation(Vec3(0, 0, 1), 30) * translation(1, 2, 3);
    RigidBody* root = skeleton.add_body(translation(5, 5, 5), child);
    expect_near(root->frame_transform(), identity(), 0);
    expect_near(root->frame_transform_displayed(), identity(), 0);
    expect_near(root->child_attachment_transform(), child, 0);
    expect_near(root->parent_attachment_inverse, translation(-5, -5, -5), 1e-5f);
}

TEST(ForwardKinematicsTest, HingeOfNinetyDegreesTurnsChildYIntoWorldZ) {
    Skeleton skeleton;
    RigidBody* root = skeleton.add_body(identity(), translation(0, 1, 0));
    RigidBody* child = skeleton.add_body(translation(0, -1, 0), translation(0, 1, 0));
    // add_hinge links both ways, setting child->parent_joint and hinge->parent. Turning 90 degrees
    // about x leaves x as it is, sends y to z and sends z to -y.
    JointHinge* hinge = skeleton.add_hinge(root, child, 90);
    EXPECT_EQ(child->parent_joint, hinge);
    EXPECT_EQ(hinge->parent, root);

    expect_near(hinge->world_pivot(), Vec3(0, 1, 0), 1e-5f);
    expect_near(hinge->world_axis(0), Vec3(1, 0, 0), 1e-5f);
    expect_near(hinge->world_axis(1), Vec3(0, 0, 1), 1e-5f);
    expect_near(hinge->world_axis(2), Vec3(0, -1, 0), 1e-5f);
    // The child hangs at its parent attachment (0, -1, 0) from the pivot, turned to -z.
    expect_near(origin(child->frame_transform()), Vec3(0, 1, 1), 1e-5f);
    // The child's child attachment adds one more unit along world z, giving (0, 1, 2). An effector
    // half a unit up the child's y lands at (0, 1, 1.5).
    expect_near(origin(child->child_attachment_transform()), Vec3(0, 1, 2), 1e-5f);
    expect_near(child->add_effector(Vec3(0, 0.5f, 0))->world_position(), Vec3(0, 1, 1.5f), 1e-5f);
}

TEST(ForwardKinematicsTest, SolverAndDisplayedFormsReadTheirOwnValues) {
    Skeleton skeleton;
    RigidBody* root = skeleton.add_body(identity(), translation(0, 1, 0));
    RigidBody* child = skeleton.add_body(identity(), identity());
    JointHinge* hinge = skeleton.add_hinge(root, child, 0);
    Linkra::Effector* effector = child->add_effector(Vec3(0, 1, 0));
    // Only the solver value is set here. Displayed is still 0, so the displayed position stays
    // straight up at (0, 2, 0) until update(1.0) copies 90 across.
    hinge->dof_x.value = 90;
    expect_near(effector->world_position(), Vec3(0, 1, 1), 1e-5f);
    expect_near(effector->world_position_displayed(), Vec3(0, 2, 0), 1e-5f);
    hinge->update(1.0f);
    expect_near(effector->world_position_displayed(), Vec3(0, 1, 1), 1e-5f);
    expect_near(hinge->local_transform_displayed(), rotation(Vec3(1, 0, 0), 90), 1e-5f);
}

TEST(ForwardKinematicsTest, LocalTransformComposesEnabledDegreesOfFreedomInOrder) {
    Skeleton skeleton;
    RigidBody* root = skeleton.add_body(identity(), identity());
    RigidBody* child = skeleton.add_body(identity(), identity());
    // The hinge enables only dof_x, at 20 degrees. The values on y, z and the slide are ignored
    // while those are disabled.
    JointHinge* joint = skeleton.add_hinge(root, child, 20);
    joint->dof_y.value = 30;
    joint->dof_z.value = 40;
    joint->dof_slide.value = 0.5f;
    // Disabled degrees of freedom do nothing, whatever their values.
    expect_near(joint->local_transform(), rotation(Vec3(1, 0, 0), 20), 1e-5f);
    joint->dof_x.enabled = false;
    // With nothing enabled the local transform is exactly the identity, hence the tolerance of 0.
    expect_near(joint->local_transform(), identity(), 0);

    joint->dof_x.enabled = joint->dof_y.enabled = joint->dof_z.enabled = true;
    joint->dof_slide.enabled = true;
    // Enabled parts compose as x, then y, then z, then the slide along the resulting y.
    expect_near(joint->local_transform(),
                rotation(Vec3(1, 0, 0), 20) * rotation(Vec3(0, 1, 0), 30) *
                    rotation(Vec3(0, 0, 1), 40) * translation(0, 0.5f, 0),
                1e-5f);
}

TEST(ForwardKinematicsTest, SlideMovesAlongTheYAxisOfTheParentsChildAttachment) {
    Skeleton skeleton;
    // The child attachment turns y toward z, so the slide runs along world z.
    RigidBody* root =
        skeleton.add_body(identity(), translation(1, 2, 3) * rotation(Vec3(1, 0, 0), 90));
    RigidBody* child = skeleton.add_body(identity(), identity());
    JointHinge* joint = skeleton.add_hinge(root, child, 0);
    joint->dof_x.enabled = false;
    joint->dof_slide.enabled = true;
    joint->dof_slide.value = 0.5f;
    // The pivot starts at (1, 2, 3). A slide of 0.5 along y, which is turned onto z, moves it to
    // (1, 2, 3.5), and with dof_x disabled nothing turns it further.
    expect_near(joint->world_pivot(), Vec3(1, 2, 3.5f), 1e-5f);
    expect_near(joint->world_axis(1), Vec3(0, 0, 1), 1e-5f);
}

}  // namespace
