#include <gtest/gtest.h>

#include <vector>

#include "kinematics/pseudoinverse.h"
#include "kinematics/skeleton.h"
#include "kinematics/solver_pose.h"
#include "math/transforms.h"

using IkMath::INIT_ZEROS;
using IkMath::Mat4;
using IkMath::Matrix;
using IkMath::normalized;
using IkMath::rotation;
using IkMath::translation;
using IkMath::Vec3;

namespace {

using Linkra::Effector;
using Linkra::JointBase;
using Linkra::Skeleton;
using Linkra::SolverPose;

// A twisted chain of 18 joints (more than the pose keeps in place), created out of chain order,
// with turns about every axis, slides, joints with several degrees of freedom and joints with
// none, and two effectors on different bodies.
struct TwistedChain {
    static constexpr int kJoints = 18;

    TwistedChain() {
        for (int k = 0; k <= kJoints; ++k) {
            skeleton.add_body(
                translation(0, -0.1f, 0.05f * (k % 3)) * rotation(Vec3(0, 0, 1), 10.0f + k),
                rotation(normalized(Vec3(1, k % 2, 1)), 15.0f * k - 40) *
                    translation(0.05f * k, 0.3f, 0));
        }
        // Which degrees of freedom each place along the chain enables: x, y, z, slide.
        struct Dofs {
            int place;
            bool x, y, z, slide;
        };
        const Dofs enabled[] = {{0, true, false, false, false},
                                {4, false, true, false, true},
                                {8, false, false, true, false},
                                {12, true, true, true, false},
                                {16, false, false, false, true}};
        for (int i = 0; i < kJoints; ++i) {
            const int k = (7 * i) % kJoints;  // 7 and 18 share no factor: every place once
            JointBase* joint = skeleton.add_hinge(skeleton.bodies[k].get(),
                                                  skeleton.bodies[k + 1].get(), 20.0f - 7 * k);
            joint->dof_x.enabled = false;
            joint->dof_y.value = 5.0f * k - 30;
            joint->dof_z.value = 45.0f - 3 * k;
            joint->dof_slide.value = 0.15f;
            for (const Dofs& d : enabled) {
                if (d.place == k) {
                    joint->dof_x.enabled = d.x;
                    joint->dof_y.enabled = d.y;
                    joint->dof_z.enabled = d.z;
                    joint->dof_slide.enabled = d.slide;
                }
            }
        }
        Effector* tip = skeleton.bodies[kJoints]->add_effector(Vec3(0.1f, 0.2f, -0.1f));
        Effector* middle = skeleton.bodies[9]->add_effector(Vec3(0, 0.1f, 0.05f));
        tip->goal = tip->world_position() - Vec3(0.3f, -0.2f, 0.1f);
        middle->goal = middle->world_position() - Vec3(-0.1f, 0.1f, 0.2f);
    }

    // In the solver's row order.
    std::vector<Effector*> effectors() const {
        std::vector<Effector*> result;
        for (const auto& body : skeleton.bodies) {
            for (const auto& effector : body->effectors) {
                result.push_back(effector.get());
            }
        }
        return result;
    }

    std::vector<float> values() const {
        std::vector<float> result;
        for (const auto& joint : skeleton.joints) {
            for (const JointBase::DOFBase* dof :
                 {static_cast<const JointBase::DOFBase*>(&joint->dof_x),
                  static_cast<const JointBase::DOFBase*>(&joint->dof_y),
                  static_cast<const JointBase::DOFBase*>(&joint->dof_z),
                  static_cast<const JointBase::DOFBase*>(&joint->dof_slide)}) {
                result.push_back(dof->value);
            }
        }
        return result;
    }

    Skeleton skeleton;
};

// One solver iteration built from the per-joint operations, each of which walks up its own
// chain from the root; a joint that does not move an effector leaves its columns zero.
void iterate_joint_by_joint(const TwistedChain& chain) {
    const std::vector<Effector*> effectors = chain.effectors();
    ASSERT_EQ(effectors.size(), 2u);
    Matrix<float, 6, 8> J(INIT_ZEROS);
    Matrix<float, 6, 1> E(INIT_ZEROS);
    for (int k = 0; k < 2; ++k) {
        const Vec3 p = effectors[k]->world_position();
        int column = 0;
        for (const auto& joint : chain.skeleton.joints) {
            // Only the joints on the way up from the effector's body to the root move it.
            bool above = false;
            for (const Linkra::RigidBody* body = effectors[k]->body; body->parent_joint != nullptr;
                 body = body->parent_joint->parent) {
                above = above || body->parent_joint == joint.get();
            }
            if (above) {
                joint->add_jacobian_columns(J, 3 * k, column, p);
            } else {
                joint->skip_jacobian_columns(3 * k, column);
            }
        }
        ASSERT_EQ(column, 8);
        const Vec3 delta = effectors[k]->goal - p;
        for (int i = 0; i < 3; ++i) {
            E(3 * k + i) = delta(i);
        }
    }
    const Matrix<float, 8, 1> delT = Linkra::pseudoinverse(J) * E;
    int column = 0;
    for (const auto& joint : chain.skeleton.joints) {
        joint->apply_step(delT, column);
    }
}

TEST(SolverPoseTest, AgreesBitForBitWithThePerJointOperations) {
    const TwistedChain chain;
    // Asked in either order, each transform is computed once and reused by the others.
    for (const bool effectors_first : {true, false}) {
        SolverPose pose(chain.skeleton.joints);
        for (int pass = 0; pass < 2; ++pass) {
            if ((pass == 0) == effectors_first) {
                for (const Effector* effector : chain.effectors()) {
                    const Vec3 expected = effector->world_position();
                    const Vec3 actual = pose.world_position(*effector);
                    for (int i = 0; i < 3; ++i) {
                        EXPECT_EQ(actual(i), expected(i)) << "component " << i;
                    }
                }
                continue;
            }
            for (const auto& joint : chain.skeleton.joints) {
                const Mat4 expected = joint->world_transform();
                const Mat4 actual = pose.world_transform(*joint);
                for (int i = 0; i < 16; ++i) {
                    EXPECT_EQ(actual[0][i], expected[0][i]) << "element " << i;
                }
            }
        }
    }
}

TEST(SolverPoseTest, SolveTakesTheSameStepsAsThePerJointOperations) {
    TwistedChain solved;
    TwistedChain reference;
    for (int iteration = 0; iteration < 3; ++iteration) {
        solved.skeleton.solve(1);
        iterate_joint_by_joint(reference);
        ASSERT_EQ(solved.values(), reference.values()) << "iteration " << iteration;
    }
    EXPECT_NE(solved.values(), TwistedChain().values()) << "the solve moved the chain";
}

}  // namespace
