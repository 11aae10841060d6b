#include <gtest/gtest.h>

#include <Eigen/Core>

#include <cmath>
#include <string>
#include <vector>

#include "kinematics/jacobian.h"
#include "kinematics/skeleton.h"
#include "math/scalar.h"
#include "math/transforms.h"
#include "tests/support/precondition_recorder.h"

using IkMath::cross;
using IkMath::degrees;
using IkMath::identity;
using IkMath::INIT_IDENTITY;
using IkMath::INIT_ZEROS;
using IkMath::Mat3;
using IkMath::Mat4;
using IkMath::Matrix;
using IkMath::normalized;
using IkMath::rotation;
using IkMath::translation;
using IkMath::Vec3;

namespace {

using Linkra::JointBase;
using Linkra::JointHinge;
using Linkra::RigidBody;
using Linkra::Skeleton;

// A twisted chain of five joints, each with one degree of freedom: x, y, slide, z, x. With a
// single degree of freedom per joint the joint's complete world transform is the frame in
// which that degree of freedom acts, so the columns are exact derivatives.
class JacobianTest : public testing::Test {
  protected:
    void SetUp() override {
        const Mat4 attachments[][2] = {
            {identity(), translation(0.3f, 1, -0.2f) * rotation(Vec3(0, 0, 1), 20)},
            {translation(0, -0.2f, 0.1f),
             translation(0.1f, 0.8f, 0) * rotation(normalized(Vec3(1, 1, 0)), 35)},
            {rotation(Vec3(0, 1, 0), 15), translation(0, 1.2f, 0)},
            {translation(0, -0.1f, 0),
             rotation(normalized(Vec3(1, 0, 1)), -25) * translation(0, 0.6f, 0)},
            {identity(), translation(0, 0.7f, 0.2f)},
            {identity(), translation(0, 0.4f, 0)},
        };
        for (const auto& a : attachments) {
            skeleton.add_body(a[0], a[1]);
        }
        const float values[] = {25, -40, 0.3f, 50, -30};
        for (int j = 0; j < 5; ++j) {
            JointHinge* joint =
                skeleton.add_hinge(skeleton.bodies[j].get(), skeleton.bodies[j + 1].get(), 0);
            joint->dof_x.enabled = false;
            JointBase::DOFBase* dofs[] = {&joint->dof_x, &joint->dof_y, &joint->dof_slide,
                                          &joint->dof_z, &joint->dof_x};
            dofs[j]->enabled = true;
            dofs[j]->value = values[j];
        }
        effector = skeleton.bodies[5]->add_effector(Vec3(0.2f, 0.5f, -0.1f));
    }

    // The solver values of all enabled degrees of freedom, in column order.
    std::vector<JointBase::DOFBase*> columns() {
        std::vector<JointBase::DOFBase*> result;
        for (const auto& joint : skeleton.joints) {
            for (JointBase::DOFBase* dof : {static_cast<JointBase::DOFBase*>(&joint->dof_x),
                                            static_cast<JointBase::DOFBase*>(&joint->dof_y),
                                            static_cast<JointBase::DOFBase*>(&joint->dof_z),
                                            static_cast<JointBase::DOFBase*>(&joint->dof_slide)}) {
                if (dof->enabled) {
                    result.push_back(dof);
                }
            }
        }
        return result;
    }

    Skeleton skeleton;
    Linkra::Effector* effector = nullptr;
};

TEST_F(JacobianTest, ColumnsMatchCentralDifferencesOfForwardKinematics) {
    Matrix<float, 6, 8> J(INIT_ZEROS);
    const Vec3 p = effector->world_position();
    int column = 0;
    for (const auto& joint : skeleton.joints) {
        joint->add_jacobian_columns(J, 3, column, p);
    }
    ASSERT_EQ(column, 5);

    const std::vector<JointBase::DOFBase*> dofs = columns();
    ASSERT_EQ(dofs.size(), 5u);
    const float h = 1e-2f;  // radians, or length units for the slide
    for (int c = 0; c < 8; ++c) {
        if (c >= 5) {
            for (int r = 0; r < 6; ++r) {
                EXPECT_EQ(J(r, c), 0) << "column " << c;
            }
            continue;
        }
        const bool slide = c == 2;
        const float delta = slide ? h : degrees(h);
        const float start = dofs[c]->value;
        dofs[c]->value = start + delta;
        const Vec3 ahead = effector->world_position();
        dofs[c]->value = start - delta;
        const Vec3 behind = effector->world_position();
        dofs[c]->value = start;
        for (int i = 0; i < 3; ++i) {
            const float derivative = (ahead(i) - behind(i)) / (2 * h);
            EXPECT_NEAR(J(3 + i, c), derivative, 1e-3f) << "column " << c << ", component " << i;
            EXPECT_EQ(J(i, c), 0) << "rows of another effector untouched";
        }
    }
}

// With an orientation goal the effector's next three rows hold each angle's world axis, the
// turn of the body per radian, and zero for the slide, which turns nothing.
TEST_F(JacobianTest, OrientationRowsHoldTheWorldAxesAndZeroForTheSlide) {
    effector->set_orientation_goal(Mat3(INIT_IDENTITY));
    Linkra::Jacobian J;
    EXPECT_EQ(Linkra::assemble_jacobian(skeleton, J).rows, 6);
    const int axes[] = {0, 1, -1, 2, 0};  // the enabled degree of freedom of each joint
    for (int c = 0; c < 5; ++c) {
        const Vec3 expected = axes[c] < 0 ? Vec3(0, 0, 0) : skeleton.joints[c]->world_axis(axes[c]);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(J(3 + i, c), expected(i), 1e-6f) << "column " << c;
        }
    }
}

TEST_F(JacobianTest, RowsPastTheSixthAreReportedAndLeftOut) {
    Matrix<float, 6, 8> J(INIT_ZEROS);
    int column = 1;
    PreconditionRecorder recorder;
    skeleton.joints[0]->add_jacobian_columns(J, 6, column, effector->world_position());
    EXPECT_EQ(recorder.messages(), std::vector<std::string>{"Matrix row index 6 out of bounds!"});
    EXPECT_EQ(column, 2) << "the column still advances past the joint";
    for (int i = 0; i < 48; ++i) {
        EXPECT_EQ(J[0][i], 0) << i;
    }
}

// An effector takes three rows and three more with an orientation goal, however many there are;
// a joint a column per enabled degree of freedom. Past the fixed shape the rows of every goal
// are assembled in full.
TEST_F(JacobianTest, EveryGoalTakesItsRowsWhateverTheirNumber) {
    EXPECT_EQ(Linkra::jacobian_size(skeleton).rows, 3);
    EXPECT_EQ(Linkra::jacobian_size(skeleton).columns, 5);
    effector->set_orientation_goal(Mat3(INIT_IDENTITY));
    Linkra::Effector* second = skeleton.bodies[3]->add_effector(Vec3(0, 0, 0));
    second->goal = Vec3(0, 0, 0);
    EXPECT_EQ(Linkra::jacobian_size(skeleton).rows, 9);
    second->set_orientation_goal(Mat3(INIT_IDENTITY));
    const Linkra::JacobianSize size = Linkra::jacobian_size(skeleton);
    EXPECT_EQ(size.rows, 12);
    EXPECT_FALSE(size.fits_fixed_shape());

    Eigen::MatrixXf J = Eigen::MatrixXf::Constant(size.rows, size.columns, 7.0f);
    PreconditionRecorder recorder;
    const Linkra::JacobianSize assembled = Linkra::assemble_jacobian(
        skeleton, Linkra::JacobianView(J.data(), size.rows, size.columns, 1, size.rows));
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_EQ(assembled.rows, 12);
    // Rows 0-5 belong to the second effector (its body comes first), 6-11 to the first: a
    // turn's position column is axis x (p - pivot), its orientation column the axis; a slide's
    // the axis and zero. Joints 3 and 4 hang below the second effector's body.
    const int axes[] = {0, 1, 1, 2, 0};
    const bool slide[] = {false, false, true, false, false};
    for (int block = 0; block < 2; ++block) {
        const Linkra::Effector& own = block == 0 ? *second : *effector;
        const Vec3 p = own.world_position();
        for (int c = 0; c < 5; ++c) {
            const bool moves = block == 1 || c < 3;
            const Vec3 axis = skeleton.joints[c]->world_axis(axes[c]);
            const Vec3 position = !moves     ? Vec3(0, 0, 0)
                                  : slide[c] ? axis
                                             : cross(axis, p - skeleton.joints[c]->world_pivot());
            const Vec3 turn = moves && !slide[c] ? axis : Vec3(0, 0, 0);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(J(6 * block + i, c), position(i), 1e-5f) << block << ", " << c;
                EXPECT_NEAR(J(6 * block + 3 + i, c), turn(i), 1e-6f) << block << ", " << c;
            }
        }
    }
}

// A root with two branches of two hinges each (about x, then z), an effector at each tip: a
// joint of one branch cannot move the other branch's effector.
TEST(BranchedJacobianTest, AJointHasNoRowsForAnEffectorOnAnotherBranch) {
    Skeleton tree;
    RigidBody* root = tree.add_body(identity(), translation(0, 1, 0));
    Linkra::Effector* tips[2];
    for (int branch = 0; branch < 2; ++branch) {
        const float side = branch == 0 ? 1.0f : -1.0f;
        RigidBody* upper = tree.add_body(translation(-0.3f * side, 0, 0), translation(0, 0.8f, 0));
        RigidBody* lower = tree.add_body(identity(), translation(0, 0.6f, 0));
        tree.add_hinge(root, upper, 20 * side);
        JointHinge* elbow = tree.add_hinge(upper, lower, 35);
        elbow->dof_z.enabled = true;
        elbow->dof_z.value = 15 * side;
        tips[branch] = lower->add_effector(Vec3(0, 0.6f, 0));
    }
    Linkra::Jacobian J;
    const Linkra::JacobianSize size = Linkra::assemble_jacobian(tree, J);
    EXPECT_EQ(size.rows, 6);
    EXPECT_EQ(size.columns, 6);
    // Rows 0-2 belong to the first tip (its body comes first), columns 0-2 to the first branch.
    for (int branch = 0; branch < 2; ++branch) {
        for (int c = 0; c < 6; ++c) {
            const bool own = c / 3 == branch;
            float sum = 0;
            for (int i = 0; i < 3; ++i) {
                sum += std::fabs(J(3 * branch + i, c));
            }
            if (own) {
                EXPECT_GT(sum, 0.1f) << "branch " << branch << ", column " << c;
            } else {
                EXPECT_EQ(sum, 0) << "branch " << branch << ", column " << c;
            }
        }
    }
    EXPECT_EQ(tips[0]->body, tree.bodies[2].get());
}

}  // namespace
