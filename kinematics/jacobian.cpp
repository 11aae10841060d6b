#include "kinematics/jacobian.h"

#include <algorithm>
#include <cmath>

#include "kinematics/orientation_error.h"
#include "kinematics/skeleton.h"
#include "kinematics/solver_pose.h"
#include "math/precondition.h"

using IkMath::check_precondition;
using IkMath::INIT_ZEROS;
using IkMath::Mat4;
using IkMath::Matrix;
using IkMath::Vec3;

namespace Linkra {

namespace {

// Length units per radian of the orientation rows; one that is not a finite number acts as the
// default, 1.
float orientation_weight(const Skeleton& skeleton) {
    const float weight = skeleton.solver_settings.orientation_weight;
    return std::isfinite(weight) ? weight : 1.0f;
}

// Rows first..first+2 of J scaled by weight, those within the capacity; nothing for a weight of
// 1, so that an unweighted Jacobian is exactly the assembled one.
template <int COLS>
void weigh_rows(Matrix<float, kJacobianRows, COLS>& J, int first, float weight) {
    if (weight == 1.0f) {
        return;
    }
    for (int row = first; row < first + 3 && row < kJacobianRows; ++row) {
        for (int column = 0; column < COLS; ++column) {
            J(row, column) *= weight;
        }
    }
}

// Rows row..row+2 of E, or a report when they lie beyond the capacity.
void write_rows(ErrorVector& E, int row, const Vec3& delta) {
    check_precondition(row < kJacobianRows, "Matrix access index %d out of bounds!", row);
    if (row < kJacobianRows) {
        for (int i = 0; i < 3; ++i) {
            E(row + i) = delta(i);
        }
    }
}

}  // namespace

// An effector's rows: three of position, then with an orientation goal three of orientation.
// Rows beyond the sixth are reported and left out, three at a time, so a pose effector after a
// position effector keeps its position rows only.
JacobianSize assemble_jacobian(const Skeleton& skeleton, SolverPose& pose, Jacobian& J) {
    J = Jacobian(INIT_ZEROS);
    const float weight = orientation_weight(skeleton);
    int row = 0;
    int column = 0;
    for (const auto& body : skeleton.bodies) {
        for (const auto& effector : body->effectors) {
            const Vec3 p = pose.world_position(*effector);
            const bool orientation = effector->has_orientation_goal();
            column = 0;
            for (const auto& joint : skeleton.joints) {
                const int first = column;
                // A joint on another branch, or below the effector, cannot move it.
                if (!joint->moves(*effector->body)) {
                    joint->skip_jacobian_columns(row, column);
                    if (orientation) {
                        int orientation_column = first;
                        joint->skip_jacobian_columns(row + 3, orientation_column);
                    }
                    continue;
                }
                const Mat4 world = pose.world_transform(*joint);
                joint->add_jacobian_columns(J, row, column, p, world);
                if (orientation) {
                    int orientation_column = first;
                    joint->add_orientation_columns(J, row + 3, orientation_column, world);
                }
            }
            if (orientation) {
                weigh_rows(J, row + 3, weight);
            }
            row += orientation ? 6 : 3;
        }
    }
    JacobianSize size;
    size.rows = std::min(row, kJacobianRows);
    size.columns = std::min(column, kJacobianColumns);
    return size;
}

std::string goal_rows_refusal(int effectors, int oriented) {
    const int rows = 3 * effectors + 3 * oriented;
    if (rows <= kJacobianRows) {
        return "";
    }
    return std::to_string(effectors) + " tips with " + std::to_string(oriented) +
           (oriented == 1 ? " orientation goal" : " orientation goals") + " need " +
           std::to_string(rows) + " rows; the solver's Jacobian has " +
           std::to_string(kJacobianRows) + " (3 a tip and 3 more for its orientation)";
}

std::string orientation_goal_refusal(const Skeleton& skeleton, const Effector& effector) {
    int effectors = 0;
    int oriented = 0;
    for (const auto& body : skeleton.bodies) {
        for (const auto& other : body->effectors) {
            ++effectors;
            oriented += other.get() == &effector || other->has_orientation_goal() ? 1 : 0;
        }
    }
    return goal_rows_refusal(effectors, oriented);
}

JacobianSize assemble_jacobian(const Skeleton& skeleton, Jacobian& J) {
    SolverPose pose(skeleton.joints);
    return assemble_jacobian(skeleton, pose, J);
}

ErrorVector assemble_error(const Skeleton& skeleton, SolverPose& pose) {
    ErrorVector E(INIT_ZEROS);
    const float weight = orientation_weight(skeleton);
    int row = 0;
    for (const auto& body : skeleton.bodies) {
        for (const auto& effector : body->effectors) {
            check_precondition(effector->goal_is_set(), "Did not set an effector's goal!");
            write_rows(E, row,
                       effector->goal_is_set() ? effector->goal - pose.world_position(*effector)
                                               : Vec3(0, 0, 0));
            row += 3;
            if (effector->has_orientation_goal()) {
                write_rows(E, row,
                           orientation_error(effector->orientation_goal(),
                                             pose.world_rotation(*effector)));
                weigh_rows(E, row, weight);
                row += 3;
            }
        }
    }
    return E;
}

}  // namespace Linkra
