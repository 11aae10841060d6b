#include "kinematics/jacobian.h"

#include <algorithm>
#include <cmath>

#include "kinematics/orientation_error.h"
#include "kinematics/skeleton.h"
#include "kinematics/solver_pose.h"
#include "math/precondition.h"

using IkMath::check_precondition;
using IkMath::Mat4;
using IkMath::Vec3;

namespace Linkra {

namespace {

// Length units per radian of the orientation rows; one that is not a finite number acts as the
// default, 1.
float orientation_weight(const Skeleton& skeleton) {
    const float weight = skeleton.solver_settings.orientation_weight;
    return std::isfinite(weight) ? weight : 1.0f;
}

// Rows first..first+2 of J scaled by weight, those within the view; nothing for a weight of 1,
// so that an unweighted Jacobian is exactly the assembled one.
void weigh_rows(const JacobianView& J, int first, float weight) {
    if (weight == 1.0f) {
        return;
    }
    for (int row = first; row < first + 3 && row < J.rows; ++row) {
        for (int column = 0; column < J.columns; ++column) {
            J(row, column) *= weight;
        }
    }
}

void weigh_rows(const ErrorView& E, int first, float weight) {
    if (weight == 1.0f) {
        return;
    }
    for (int row = first; row < first + 3 && row < E.rows; ++row) {
        E.data[row] *= weight;
    }
}

// Rows row..row+2 of E, or a report when they lie beyond the view.
void write_rows(const ErrorView& E, int row, const Vec3& delta) {
    check_precondition(row < E.rows, "Matrix access index %d out of bounds!", row);
    if (row < E.rows) {
        for (int i = 0; i < 3; ++i) {
            E.data[row + i] = delta(i);
        }
    }
}

// The column of a degree of freedom that has one, or -1.
int column_of(const Skeleton& skeleton, const JointBase::DOFBase& wanted) {
    int column = 0;
    for (const auto& joint : skeleton.joints) {
        for (int index = 0; index < 4; ++index) {
            const JointBase::DOFBase& dof = joint->dof(index);
            if (&dof == &wanted) {
                return dof.enabled && dof.leader == nullptr ? column : -1;
            }
            column += dof.enabled && dof.leader == nullptr ? 1 : 0;
        }
    }
    return -1;
}

bool has_followers(const JointBase& joint) {
    return joint.dof_x.leader != nullptr || joint.dof_y.leader != nullptr ||
           joint.dof_z.leader != nullptr || joint.dof_slide.leader != nullptr;
}

// What the joint's followers move the effector at p by, added to their leaders' columns.
void add_follower_columns(const Skeleton& skeleton, const JointBase& joint, const JacobianView& J,
                          int row, bool orientation, const Vec3& p, const Mat4& world) {
    if (!has_followers(joint)) {
        return;
    }
    for (int index = 0; index < 4; ++index) {
        const JointBase::DOFBase& dof = joint.dof(index);
        if (!dof.enabled || dof.leader == nullptr) {
            continue;
        }
        const int column = column_of(skeleton, *dof.leader);
        if (column < 0 || column >= J.columns || row + (orientation ? 6 : 3) > J.rows) {
            continue;
        }
        Vec3 motion;
        Vec3 turn;
        joint.follower_column(index, p, world, motion, turn);
        for (int i = 0; i < 3; ++i) {
            J(row + i, column) += motion(i);
            if (orientation) {
                J(row + 3 + i, column) += turn(i);
            }
        }
    }
}

}  // namespace

JacobianSize jacobian_size(const Skeleton& skeleton) {
    JacobianSize size{0, 0};
    for (const auto& body : skeleton.bodies) {
        for (const auto& effector : body->effectors) {
            size.rows += effector->has_orientation_goal() ? 6 : 3;
        }
    }
    for (const auto& joint : skeleton.joints) {
        const JointBase::DOFBase* dofs[] = {&joint->dof_x, &joint->dof_y, &joint->dof_z,
                                            &joint->dof_slide};
        for (const JointBase::DOFBase* dof : dofs) {
            size.columns += dof->enabled && dof->leader == nullptr ? 1 : 0;
        }
    }
    return size;
}

// An effector's rows: three of position, then with an orientation goal three of orientation.
// Rows beyond the view are reported and left out, three at a time, so a pose effector after a
// position effector in the fixed shape keeps its position rows only.
JacobianSize assemble_jacobian(const Skeleton& skeleton, SolverPose& pose, JacobianView J) {
    if (J.row_stride == J.columns && J.column_stride == 1) {
        std::fill(J.data, J.data + J.rows * J.columns, 0.0f);
    } else {
        for (int row = 0; row < J.rows; ++row) {
            for (int column = 0; column < J.columns; ++column) {
                J(row, column) = 0.0f;
            }
        }
    }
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
                    joint->skip_jacobian_columns(J, row, column);
                    if (orientation) {
                        int orientation_column = first;
                        joint->skip_jacobian_columns(J, row + 3, orientation_column);
                    }
                    continue;
                }
                const Mat4 world = pose.world_transform(*joint);
                joint->add_jacobian_columns(J, row, column, p, world);
                if (orientation) {
                    int orientation_column = first;
                    joint->add_orientation_columns(J, row + 3, orientation_column, world);
                }
                add_follower_columns(skeleton, *joint, J, row, orientation, p, world);
            }
            if (orientation) {
                weigh_rows(J, row + 3, weight);
            }
            row += orientation ? 6 : 3;
        }
    }
    JacobianSize size;
    size.rows = std::min(row, J.rows);
    size.columns = std::min(column, J.columns);
    return size;
}

JacobianSize assemble_jacobian(const Skeleton& skeleton, JacobianView J) {
    SolverPose pose(skeleton);
    return assemble_jacobian(skeleton, pose, J);
}

void assemble_error(const Skeleton& skeleton, SolverPose& pose, ErrorView E) {
    std::fill(E.data, E.data + E.rows, 0.0f);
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
}

ErrorVector assemble_error(const Skeleton& skeleton, SolverPose& pose) {
    ErrorVector E;
    assemble_error(skeleton, pose, E);
    return E;
}

}  // namespace Linkra
