// Effectors with an orientation goal on an arm of six revolute joints: the assembled orientation
// error and Jacobian rows against a reference written here in double precision, and every solver
// method reaching poses made by forward kinematics.

#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <cmath>
#include <random>

#include "kinematics/jacobian.h"
#include "kinematics/skeleton.h"
#include "kinematics/solver_pose.h"
#include "math/transforms.h"

using IkMath::INIT_IDENTITY;
using IkMath::length;
using IkMath::Mat3;
using IkMath::Mat4;
using IkMath::rotation;
using IkMath::translation;
using IkMath::Vec3;

namespace {

using Linkra::SolverMethod;

// Joint values and attachment turns are in degrees; the double reference converts them to radians
// with this constant.
constexpr double kPi = 3.14159265358979323846;

// A turn of `degrees` about `axis` after a translation, as attachments are built.
struct Attachment {
    // The translation is applied before the turn, as translation times rotation, in both to_mat4
    // and isometry.
    double x, y, z;
    // An index of 0, 1 or 2 for x, y or z. It is passed to unit() and used directly as an Eigen
    // vector index.
    int axis;
    double degrees;
};

// Parent and child attachment of each body, root first; joint j turns about local axis
// kAxes[j] between body j and body j + 1.
const Attachment kParent[7] = {{0, 0, 0, 0, 0},      {0, -0.1, 0, 2, 10}, {0, 0, 0.05, 0, -15},
                               {0, -0.05, 0, 1, 30}, {0.02, 0, 0, 2, 0},  {0, -0.1, 0, 0, 20},
                               {0, 0, 0, 1, -25}};
const Attachment kChild[7] = {{0, 0.3, 0, 1, 0},  {0.05, 0.4, 0, 0, 20}, {0, 0.35, 0.1, 2, -10},
                              {0, 0.3, 0, 1, 45}, {0, 0.25, 0.05, 0, 0}, {0.05, 0.2, 0, 2, 30},
                              {0, 0.1, 0, 0, 0}};
// Each entry picks dof_x, dof_y or dof_z of hinge j in SixRevoluteArm and the same rotation axis
// in reference_tip_frame. The skeleton and the reference only agree if both read this one table.
const int kAxes[6] = {1, 0, 0, 1, 0, 2};
// The effector's position in the last body's frame. reference_position applies the reference tip
// frame to the same offset, widened to double.
const Vec3 kOffset(0.02f, 0.15f, -0.03f);

// Precondition: axis is 0, 1 or 2. Any other value writes outside the vector.
Vec3 unit(int axis) {
    Vec3 v(0, 0, 0);
    v(axis) = 1;
    return v;
}

// The double attachment values are narrowed to float here. Small differences from the double
// reference come from this, and the test tolerances absorb them.
Mat4 to_mat4(const Attachment& a) {
    return translation(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.z)) *
           rotation(unit(a.axis), static_cast<float>(a.degrees));
}

// Bodies are added in the order of kParent and kChild, so bodies[j] and bodies[j + 1] are the two
// sides of joint j. The effector sits on bodies[6].
struct SixRevoluteArm {
    SixRevoluteArm() {
        for (int b = 0; b < 7; ++b) {
            skeleton.add_body(to_mat4(kParent[b]), to_mat4(kChild[b]));
        }
        for (int j = 0; j < 6; ++j) {
            // Each hinge starts at value 0. dof_x is switched off first and then the axis from
            // kAxes is switched on, so a hinge whose kAxes entry is 0 ends with dof_x on again.
            // The test expects exactly six Jacobian columns.
            Linkra::JointHinge* joint =
                skeleton.add_hinge(skeleton.bodies[j].get(), skeleton.bodies[j + 1].get(), 0);
            joint->dof_x.enabled = false;
            Linkra::JointBase::DOFBase* dofs[] = {&joint->dof_x, &joint->dof_y, &joint->dof_z};
            dofs[kAxes[j]]->enabled = true;
        }
        effector = skeleton.bodies[6]->add_effector(kOffset);
    }

    // Writes each angle only into the degree of freedom chosen by kAxes, narrowed to float.
    void set(const Eigen::Matrix<double, 6, 1>& degrees) {
        for (int j = 0; j < 6; ++j) {
            Linkra::JointBase& joint = *skeleton.joints[j];
            Linkra::JointBase::DOFBase* dofs[] = {&joint.dof_x, &joint.dof_y, &joint.dof_z};
            dofs[kAxes[j]]->value = static_cast<float>(degrees(j));
        }
    }

    Linkra::Skeleton skeleton;
    Linkra::Effector* effector;
};

// The reference: the same chain in double precision, each body's frame as the parent's child
// attachment times the joint's turn times the inverse of the body's parent attachment.
Eigen::Isometry3d isometry(const Attachment& a) {
    Eigen::Vector3d axis = Eigen::Vector3d::Zero();
    axis(a.axis) = 1;
    // Translation then turn, the same order as to_mat4, but in double and in radians.
    return Eigen::Translation3d(a.x, a.y, a.z) * Eigen::AngleAxisd(a.degrees * kPi / 180, axis);
}

Eigen::Isometry3d reference_tip_frame(const Eigen::Matrix<double, 6, 1>& degrees) {
    Eigen::Isometry3d frame = Eigen::Isometry3d::Identity();
    for (int j = 0; j < 6; ++j) {
        Eigen::Vector3d axis = Eigen::Vector3d::Zero();
        axis(kAxes[j]) = 1;
        // Joint j's frame is the parent body's child attachment, then the joint's turn about
        // kAxes[j], then the inverse of body j + 1's parent attachment. The root frame is taken as
        // the identity.
        frame = frame * isometry(kChild[j]) * Eigen::AngleAxisd(degrees(j) * kPi / 180, axis) *
                isometry(kParent[j + 1]).inverse();
    }
    return frame;
}

Eigen::Vector3d reference_position(const Eigen::Matrix<double, 6, 1>& degrees) {
    return reference_tip_frame(degrees) * Eigen::Vector3d(kOffset(0), kOffset(1), kOffset(2));
}

// Eigen's AngleAxis from a matrix gives an angle in [0, π]. So a turn of -2.0 about x comes back
// as 2.0 about -x, and the product is the same rotation vector.
Eigen::Vector3d rotation_vector(const Eigen::Matrix3d& rotation) {
    const Eigen::AngleAxisd a(rotation);
    return a.angle() * a.axis();
}

Mat3 to_mat3(const Eigen::Matrix3d& m) {
    Mat3 result;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            result(r, c) = static_cast<float>(m(r, c));
        }
    }
    return result;
}

// The axis is normalized, so cases may give unnormalized axes such as {1, 2, 3}.
Eigen::Matrix3d about(const Eigen::Vector3d& axis, double radians) {
    return Eigen::AngleAxisd(radians, axis.normalized()).toRotationMatrix();
}

TEST(PoseGoalTest, ErrorAndJacobianRowsMatchTheDoublePrecisionReference) {
    struct Case {
        Eigen::Matrix<double, 6, 1> q;
        // The goal as a turn of the current orientation about a world axis.
        Eigen::Vector3d axis;
        double angle;
    };
    Eigen::Matrix<double, 6, 1> q1, q2, q3;
    q1 << 10, -20, 35, 5, 60, -40;
    q2 << -70, 45, -10, 120, -30, 80;
    q3 << 0, 0, 0, 0, 0, 0;
    // The cases cover a small turn (1e-3), no turn (0), turns near π (3.0 and 3.1) and a negative
    // angle (-2.0). A negative angle is why the expected angle to the goal uses fabs.
    const Case cases[] = {{q1, {1, 2, 3}, 0.7},  {q2, {0, 0, 1}, 3.0},  {q3, {1, -1, 0}, 1e-3},
                          {q1, {-2, 1, 1}, 3.1}, {q2, {1, 0, 0}, -2.0}, {q3, {0, 1, 1}, 0}};
    for (const Case& c : cases) {
        SixRevoluteArm arm;
        arm.set(c.q);
        const Eigen::Isometry3d frame = reference_tip_frame(c.q);
        // The goal is the current orientation turned by R. Then goal times the transposed current
        // orientation is R itself, so the expected rotation vector is the normalized axis times
        // the angle. For example, {0, 0, 1} with 3.0 gives (0, 0, 3.0).
        const Eigen::Matrix3d goal = about(c.axis, c.angle) * frame.linear();
        const Eigen::Vector3d goal_position =
            reference_position(c.q) + Eigen::Vector3d(0.1, 0, -0.2);
        arm.effector->goal =
            Vec3(static_cast<float>(goal_position.x()), static_cast<float>(goal_position.y()),
                 static_cast<float>(goal_position.z()));
        arm.effector->set_orientation_goal(to_mat3(goal));

        Linkra::SolverPose pose(arm.skeleton.joints);
        Linkra::Jacobian J;
        // Six rows are three for position and three for the orientation goal. Six columns are one
        // for each enabled degree of freedom.
        const Linkra::JacobianSize size = Linkra::assemble_jacobian(arm.skeleton, pose, J);
        const Linkra::ErrorVector E = Linkra::assemble_error(arm.skeleton, pose);
        EXPECT_EQ(size.rows, 6);
        EXPECT_EQ(size.columns, 6);

        const Eigen::Vector3d expected_turn = rotation_vector(goal * frame.linear().transpose());
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(E(i), goal_position(i) - reference_position(c.q)(i), 1e-5) << c.angle;
            EXPECT_NEAR(E(3 + i), expected_turn(i), 1e-4) << c.angle << " component " << i;
        }
        // The angle to the goal is in degrees. For example, |-2.0| radians gives about 114.59
        // degrees, checked to within 0.01.
        EXPECT_NEAR(arm.effector->angle_to_orientation_goal(), std::fabs(c.angle) * 180 / kPi,
                    1e-2);

        // Central differences of the position and of the frame's turn, per radian.
        const double h = 1e-6;
        for (int j = 0; j < 6; ++j) {
            Eigen::Matrix<double, 6, 1> ahead = c.q;
            Eigen::Matrix<double, 6, 1> behind = c.q;
            // The step is h radians expressed in degrees, so dividing by 2h gives derivatives per
            // radian.
            ahead(j) += h * 180 / kPi;
            behind(j) -= h * 180 / kPi;
            const Eigen::Vector3d velocity =
                (reference_position(ahead) - reference_position(behind)) / (2 * h);
            // The relative turn between the frames ahead and behind, taken as a rotation vector
            // over 2h, is the world-frame angular velocity that Jacobian rows 3 to 5 must match.
            const Eigen::Matrix3d turn = reference_tip_frame(ahead).linear() *
                                         reference_tip_frame(behind).linear().transpose();
            const Eigen::Vector3d angular = rotation_vector(turn) / (2 * h);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(J(i, j), velocity(i), 1e-5) << "column " << j;
                EXPECT_NEAR(J(3 + i, j), angular(i), 1e-5) << "column " << j;
            }
        }
    }
}

// A goal made by forward kinematics from one pose, solved from another ten to twenty-five degrees
// away in every joint.
TEST(PoseGoalTest, EveryMethodReachesAPoseMadeByForwardKinematics) {
    // A fixed seed keeps the five trials the same on every run.
    std::mt19937 random(17);
    std::uniform_real_distribution<double> angle(-90, 90);
    std::uniform_real_distribution<double> away(10, 25);
    for (int trial = 0; trial < 5; ++trial) {
        Eigen::Matrix<double, 6, 1> target, start;
        for (int j = 0; j < 6; ++j) {
            target(j) = angle(random);
            // The offset alternates in sign by joint, so start may leave the [-90, 90] range by up
            // to 25 degrees.
            start(j) = target(j) + (j % 2 == 0 ? 1 : -1) * away(random);
        }
        for (SolverMethod method : Linkra::kSolverMethods) {
            SixRevoluteArm arm;
            arm.set(target);
            // The goal and orientation come from forward kinematics at target, so an exact
            // solution always exists.
            const Vec3 goal = arm.effector->world_position();
            const Mat3 orientation = arm.effector->world_rotation();
            arm.set(start);
            arm.effector->goal = goal;
            arm.effector->set_orientation_goal(orientation);
            arm.skeleton.solver_settings.method = method;
            arm.skeleton.solve(method == SolverMethod::transpose ? 20000 : 500);
            const char* name = Linkra::method_name(method);
            // The position must be within 1e-3 and the orientation within 0.05 degrees of the
            // goal.
            EXPECT_LT(length(arm.effector->world_position() - goal), 1e-3f)
                << name << ", trial " << trial;
            EXPECT_LT(arm.effector->angle_to_orientation_goal(), 0.05f)
                << name << ", trial " << trial;
        }
    }
}

TEST(PoseGoalTest, ClearingTheOrientationGoalGivesThePositionRowsAlone) {
    SixRevoluteArm arm;
    Eigen::Matrix<double, 6, 1> q;
    q << 10, -20, 35, 5, 60, -40;
    arm.set(q);
    arm.effector->goal = Vec3(0.1f, 0.8f, 0.2f);
    EXPECT_FALSE(arm.effector->has_orientation_goal());
    Linkra::Jacobian position_only;
    // Captured before any orientation goal is set, as the baseline for the comparison below.
    Linkra::assemble_jacobian(arm.skeleton, position_only);
    arm.effector->set_orientation_goal(Mat3(INIT_IDENTITY));
    EXPECT_TRUE(arm.effector->has_orientation_goal());
    arm.effector->clear_orientation_goal();
    EXPECT_FALSE(arm.effector->has_orientation_goal());
    // With no orientation goal, the angle reported is exactly zero.
    EXPECT_EQ(arm.effector->angle_to_orientation_goal(), 0);
    Linkra::Jacobian cleared;
    EXPECT_EQ(Linkra::assemble_jacobian(arm.skeleton, cleared).rows, 3);
    // All 48 stored values, 6 rows by 8 columns, must equal the baseline bit for bit. So clearing
    // must also leave the unused orientation rows as they were before the goal was set.
    for (int i = 0; i < 48; ++i) {
        EXPECT_EQ(cleared[0][i], position_only[0][i]) << i;
    }
}

}  // namespace
