#include "kinematics/skeleton.h"

#include "kinematics/solver_pose.h"
#include "kinematics/solver_step.h"
#include "math/precondition.h"

namespace Linkra {

Skeleton::~Skeleton() {
    bodies.clear();
    joints.clear();
}

RigidBody* Skeleton::add_body(const Mat4& parent_attachment, const Mat4& child_attachment) {
    bodies.push_back(std::make_unique<RigidBody>(parent_attachment, child_attachment));
    return bodies.back().get();
}

JointHinge* Skeleton::add_hinge(RigidBody* parent, RigidBody* child, float angle) {
    auto hinge = std::make_unique<JointHinge>(parent, child, angle);
    JointHinge* result = hinge.get();
    joints.push_back(std::move(hinge));
    return result;
}

void Skeleton::solve(int iterations) {
    for (int i = 0; i < iterations; ++i) {
        iterate();
    }
}

// One linearisation: J holds d(position)/d(dof) of every effector for every enabled degree of
// freedom, E the goal minus the position, and the method turns them into the step delT (for
// the pseudoinverse, delT = J+ * E, the least-squares step of smallest norm). J has room for two
// effectors and eight degrees of freedom; whatever lies beyond is reported and left out.
void Skeleton::iterate() {
    // Every joint's transform is needed for every effector's columns and position: the pose
    // computes each once for this iteration.
    SolverPose pose(joints);
    Matrix<float, 6, 8> J(INIT_ZEROS);
    // The positions of the effectors within capacity, reused for E.
    Vec3 positions[2];
    int row = 0;
    for (const auto& body : bodies) {
        for (const auto& effector : body->effectors) {
            const Vec3 p = pose.world_position(*effector);
            if (row < 6) {
                positions[row / 3] = p;
            }
            int column = 0;
            for (const auto& joint : joints) {
                joint->add_jacobian_columns(J, row, column, p, pose.world_transform(*joint));
            }
            row += 3;
        }
    }

    Matrix<float, 6, 1> E(INIT_ZEROS);
    row = 0;
    for (const auto& body : bodies) {
        for (const auto& effector : body->effectors) {
            check_precondition(effector->goal_is_set(), "Did not set an effector's goal!");
            check_precondition(row < 6, "Matrix access index %d out of bounds!", row);
            // An unset goal would put infinity into the step and every angle: its rows of E
            // stay zero instead.
            if (effector->goal_is_set() && row < 6) {
                const Vec3 delta = effector->goal - positions[row / 3];
                for (int i = 0; i < 3; ++i) {
                    E(row + i) = delta(i);
                }
            }
            row += 3;
        }
    }

    const Step delT = solver_step(J, E, solver_settings, solver_report);
    int column = 0;
    for (const auto& joint : joints) {
        joint->apply_step(delT, column);
    }
}

}  // namespace Linkra
