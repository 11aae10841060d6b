#include "kinematics/joint_base.h"

#include <array>

#include "kinematics/rigid_body.h"
#include "math/precondition.h"
#include "math/scalar.h"
#include "math/transforms.h"

using IkMath::check_precondition;
using IkMath::cross;
using IkMath::degrees;
using IkMath::identity;
using IkMath::Mat4;
using IkMath::rotation;
using IkMath::translation;
using IkMath::Vec3;
using IkMath::Vec4;

namespace Linkra {

namespace {

// Turns about x, y, z, then the slide along y, each only if enabled; `read` picks the solver
// or the displayed value. A hinge's turn about x is built in place rather than multiplied
// onto the identity, which would give the same elements.
template <typename Read>
Mat4 local_transform_of(const JointBase& joint, Read read) {
    Mat4 m = joint.dof_x.enabled ? rotation(Vec3(1, 0, 0), read(joint.dof_x)) : identity();
    if (joint.dof_y.enabled) {
        m *= rotation(Vec3(0, 1, 0), read(joint.dof_y));
    }
    if (joint.dof_z.enabled) {
        m *= rotation(Vec3(0, 0, 1), read(joint.dof_z));
    }
    if (joint.dof_slide.enabled) {
        m *= translation(0, read(joint.dof_slide), 0);
    }
    return m;
}

float solver_value(const JointBase::DOFBase& dof) {
    return dof.value;
}

float displayed_value(const JointBase::DOFBase& dof) {
    return dof.displayed;
}

// The pivot and the three axis directions of a world transform: the images of the origin and
// of the unit points along x, y and z, less the image of the origin. One product maps all four
// points (the columns of `points`), summing the same terms in the same order as the
// matrix-vector products of world_pivot and world_axis.
struct PivotAndAxes {
    Vec3 pivot;
    Vec3 axes[3];
};

PivotAndAxes pivot_and_axes(const Mat4& world) {
    const Mat4 points(1, 0, 0, 0,  //
                      0, 1, 0, 0,  //
                      0, 0, 1, 0,  //
                      1, 1, 1, 1);
    const Mat4 images = world * points;
    PivotAndAxes result;
    result.pivot = Vec3(images(0, 3), images(1, 3), images(2, 3));
    for (int i = 0; i < 3; ++i) {
        result.axes[i] = Vec3(images(0, i), images(1, i), images(2, i)) - result.pivot;
    }
    return result;
}

void write_column(const JacobianView& J, int row, int column, const Vec3& entries) {
    if (column >= J.columns) {
        // More enabled degrees of freedom than the view has columns: this one is left out.
        check_precondition(false, "Matrix column index %d out of bounds!", column);
        return;
    }
    for (int i = 0; i < 3; ++i) {
        J(row + i, column) = entries(i);
    }
}

// The degrees of freedom in the order of their columns.
std::array<const JointBase::DOFBase*, 4> columns_of(const JointBase& joint) {
    return {&joint.dof_x, &joint.dof_y, &joint.dof_z, &joint.dof_slide};
}

// Whether the degree of freedom has a Jacobian column of its own.
bool own_column(const JointBase::DOFBase& dof) {
    return dof.enabled && dof.leader == nullptr;
}

// Whether three rows from `row` on fit the Jacobian. Beyond its last row they do not: that is
// reported, and column advances past the joint's enabled degrees of freedom.
bool rows_fit(const JointBase& joint, const JacobianView& J, int row, int& column) {
    if (row >= 0 && row + 3 <= J.rows) {
        return true;
    }
    check_precondition(false, "Matrix row index %d out of bounds!", row);
    column += joint.column_count();
    return false;
}

}  // namespace

JointBase::JointBase(RigidBody* parent, RigidBody* child) : parent(parent) {
    child->parent_joint = this;
}

void JointBase::update(float fraction) {
    dof_x.update(fraction);
    dof_y.update(fraction);
    dof_z.update(fraction);
    dof_slide.update(fraction);
}

Mat4 JointBase::local_transform() const {
    return local_transform_of(*this, solver_value);
}

Mat4 JointBase::local_transform_displayed() const {
    return local_transform_of(*this, displayed_value);
}

Mat4 JointBase::world_transform() const {
    return parent->child_attachment_transform() * local_transform();
}

Mat4 JointBase::world_transform_displayed() const {
    return parent->child_attachment_transform_displayed() * local_transform_displayed();
}

Vec3 JointBase::world_pivot() const {
    return pivot_and_axes(world_transform()).pivot;
}

Vec3 JointBase::world_axis(int i) const {
    const Mat4 world = world_transform();
    Vec4 tip(0, 0, 0, 1);
    tip(i) = 1;  // an index outside the vector is reported by the access
    return Vec3(world * tip) - Vec3(world * Vec4(0, 0, 0, 1));
}

const JointBase::DOFBase& JointBase::dof(int index) const {
    switch (index) {
        case 0:
            return dof_x;
        case 1:
            return dof_y;
        case 2:
            return dof_z;
        default:
            return dof_slide;
    }
}

int JointBase::column_count() const {
    return (own_column(dof_x) ? 1 : 0) + (own_column(dof_y) ? 1 : 0) + (own_column(dof_z) ? 1 : 0) +
           (own_column(dof_slide) ? 1 : 0);
}

void JointBase::follower_column(int index, const Vec3& p, const Mat4& world, Vec3& motion,
                                Vec3& turn) const {
    const PivotAndAxes frame = pivot_and_axes(world);
    const float factor = dof(index).follow_column_factor;
    if (index == 3) {
        motion = factor * frame.axes[1];
        turn = Vec3(0, 0, 0);
        return;
    }
    motion = factor * cross(frame.axes[index], p - frame.pivot);
    turn = factor * frame.axes[index];
}

void JointBase::follow_leaders() {
    if (dof_x.leader == nullptr && dof_y.leader == nullptr && dof_z.leader == nullptr &&
        dof_slide.leader == nullptr) {
        return;
    }
    for (DOFBase* dof : {static_cast<DOFBase*>(&dof_x), static_cast<DOFBase*>(&dof_y),
                         static_cast<DOFBase*>(&dof_z), static_cast<DOFBase*>(&dof_slide)}) {
        if (dof->enabled && dof->leader != nullptr) {
            dof->value = dof->follow_factor * dof->leader->value + dof->follow_offset;
            dof->constrain();
        }
    }
}

void JointBase::add_jacobian_columns(const JacobianView& J, int row, int& column,
                                     const Vec3& p) const {
    add_jacobian_columns(J, row, column, p, world_transform());
}

void JointBase::add_jacobian_columns(const JacobianView& J, int row, int& column, const Vec3& p,
                                     const Mat4& world) const {
    if (!rows_fit(*this, J, row, column)) {
        return;
    }
    const auto dofs = columns_of(*this);
    // One world transform gives the pivot and all three axes.
    const PivotAndAxes frame = pivot_and_axes(world);
    const Vec3 arm = p - frame.pivot;
    // A turn about the unit axis v through the pivot moves p at v x (p - pivot) per radian:
    // dof_x, dof_y and dof_z turn about the x, y and z axes.
    for (int i = 0; i < 3; ++i) {
        if (own_column(*dofs[i])) {
            write_column(J, row, column, cross(frame.axes[i], arm));
            ++column;
        }
    }
    // The slide moves p along the joint's y axis, one length unit per unit.
    if (own_column(dof_slide)) {
        write_column(J, row, column, frame.axes[1]);
        ++column;
    }
}

void JointBase::add_orientation_columns(const JacobianView& J, int row, int& column,
                                        const Mat4& world) const {
    if (!rows_fit(*this, J, row, column)) {
        return;
    }
    const auto dofs = columns_of(*this);
    const PivotAndAxes frame = pivot_and_axes(world);
    for (int i = 0; i < 3; ++i) {
        if (own_column(*dofs[i])) {
            write_column(J, row, column, frame.axes[i]);
            ++column;
        }
    }
    if (own_column(dof_slide)) {
        write_column(J, row, column, Vec3(0, 0, 0));
        ++column;
    }
}

void JointBase::skip_jacobian_columns(const JacobianView& J, int row, int& column) const {
    if (!rows_fit(*this, J, row, column)) {
        return;
    }
    for (const DOFBase* dof : columns_of(*this)) {
        if (own_column(*dof)) {
            check_precondition(column < J.columns, "Matrix column index %d out of bounds!", column);
            ++column;
        }
    }
}

void JointBase::skip_jacobian_columns(int row, int& column) const {
    // Nothing is written: the view needs no storage.
    skip_jacobian_columns(
        JacobianView(nullptr, kJacobianRows, kJacobianColumns, kJacobianColumns, 1), row, column);
}

bool JointBase::moves(const RigidBody& body) const {
    for (const RigidBody* below = &body; below->parent_joint != nullptr;
         below = below->parent_joint->parent) {
        if (below->parent_joint == this) {
            return true;
        }
    }
    return false;
}

void JointBase::apply_step(const Step& delT, int& column) {
    apply_step(delT[0], kJacobianColumns, column);
}

void JointBase::apply_step(const float* delT, int count, int& column) {
    DOFBase* dofs[] = {&dof_x, &dof_y, &dof_z, &dof_slide};
    for (DOFBase* dof : dofs) {
        if (!own_column(*dof)) {
            continue;
        }
        if (column >= count) {
            // Left out of the solve, as in add_jacobian_columns.
            check_precondition(false, "Matrix access index %d out of bounds!", column);
        } else {
            // Angle columns are per radian; the slide column per length unit.
            const float step = delT[column];
            const float wanted = dof->value + (dof == &dof_slide ? step : degrees(step));
            dof->value = wanted;
            dof->constrain();
            dof->held_at_limit = dof->limited && dof->value != wanted &&
                                 (dof->value == dof->lower || dof->value == dof->upper);
        }
        ++column;
    }
}

void JointBase::zero_held_columns(const JacobianView& J, int& column) const {
    for (int index = 0; index < 4; ++index) {
        const DOFBase& d = dof(index);
        if (!own_column(d)) {
            continue;
        }
        if (d.held_at_limit && column < J.columns) {
            for (int row = 0; row < J.rows; ++row) {
                J(row, column) = 0.0f;
            }
        }
        ++column;
    }
}

}  // namespace Linkra
