#include "kinematics/jacobian.h"

#include <algorithm>

#include "kinematics/skeleton.h"
#include "kinematics/solver_pose.h"
#include "math/precondition.h"

namespace Linkra {

JacobianSize assemble_jacobian(const Skeleton& skeleton, SolverPose& pose, Jacobian& J) {
    J = Jacobian(INIT_ZEROS);
    int row = 0;
    int column = 0;
    for (const auto& body : skeleton.bodies) {
        for (const auto& effector : body->effectors) {
            const Vec3 p = pose.world_position(*effector);
            column = 0;
            for (const auto& joint : skeleton.joints) {
                // A joint on another branch, or below the effector, cannot move it.
                if (joint->moves(*effector->body)) {
                    joint->add_jacobian_columns(J, row, column, p, pose.world_transform(*joint));
                } else {
                    joint->skip_jacobian_columns(row, column);
                }
            }
            row += 3;
        }
    }
    JacobianSize size;
    size.rows = std::min(row, kJacobianRows);
    size.columns = std::min(column, kJacobianColumns);
    return size;
}

JacobianSize assemble_jacobian(const Skeleton& skeleton, Jacobian& J) {
    SolverPose pose(skeleton.joints);
    return assemble_jacobian(skeleton, pose, J);
}

ErrorVector assemble_error(const Skeleton& skeleton, SolverPose& pose) {
    ErrorVector E(INIT_ZEROS);
    int row = 0;
    for (const auto& body : skeleton.bodies) {
        for (const auto& effector : body->effectors) {
            check_precondition(effector->goal_is_set(), "Did not set an effector's goal!");
            check_precondition(row < kJacobianRows, "Matrix access index %d out of bounds!", row);
            if (effector->goal_is_set() && row < kJacobianRows) {
                const Vec3 delta = effector->goal - pose.world_position(*effector);
                for (int i = 0; i < 3; ++i) {
                    E(row + i) = delta(i);
                }
            }
            row += 3;
        }
    }
    return E;
}

}  // namespace Linkra
