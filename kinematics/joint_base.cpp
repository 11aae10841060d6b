#include "kinematics/joint_base.h"

#include "kinematics/rigid_body.h"
#include "math/precondition.h"
#include "math/scalar.h"
#include "math/transforms.h"

namespace Linkra {

namespace {

constexpr int kJacobianRows = 6;
constexpr int kJacobianColumns = 8;

// Turns about x, y, z, then the slide along y, each only if enabled; `read` picks the solver
// or the displayed value. The first factor is taken as it is rather than multiplied onto the
// identity, which would give the same elements.
template <typename Read>
Mat4 local_transform_of(const JointBase& joint, Read read) {
    Mat4 m = identity();
    bool first = true;
    const auto then = [&m, &first](const Mat4& factor) {
        if (first) {
            m = factor;
            first = false;
        } else {
            m *= factor;
        }
    };
    if (joint.dof_x.enabled) {
        then(rotation(Vec3(1, 0, 0), read(joint.dof_x)));
    }
    if (joint.dof_y.enabled) {
        then(rotation(Vec3(0, 1, 0), read(joint.dof_y)));
    }
    if (joint.dof_z.enabled) {
        then(rotation(Vec3(0, 0, 1), read(joint.dof_z)));
    }
    if (joint.dof_slide.enabled) {
        then(translation(0, read(joint.dof_slide), 0));
    }
    return m;
}

float solver_value(const JointBase::DOFBase& dof) {
    return dof.value;
}

float displayed_value(const JointBase::DOFBase& dof) {
    return dof.displayed;
}

Vec3 origin_of(const Mat4& world) {
    return Vec3(world * Vec4(0, 0, 0, 1));
}

// The image of the unit point along axis i, minus the image of the origin.
Vec3 axis_of(const Mat4& world, const Vec3& pivot, int i) {
    Vec4 tip(0, 0, 0, 1);
    tip(i) = 1;
    return Vec3(world * tip) - pivot;
}

void write_column(Matrix<float, 6, 8>& J, int row, int column, const Vec3& entries) {
    if (column >= kJacobianColumns) {
        // More than eight enabled degrees of freedom: this one is left out of the solve.
        check_precondition(false, "Matrix column index %d out of bounds!", column);
        return;
    }
    for (int i = 0; i < 3; ++i) {
        J(row + i, column) = entries(i);
    }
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
    return origin_of(world_transform());
}

Vec3 JointBase::world_axis(int i) const {
    const Mat4 world = world_transform();
    return axis_of(world, origin_of(world), i);
}

void JointBase::add_jacobian_columns(Matrix<float, 6, 8>& J, int row, int& column,
                                     const Vec3& p) const {
    check_precondition(row >= 0 && row + 3 <= kJacobianRows, "Matrix row index %d out of bounds!",
                       row);
    if (row < 0 || row + 3 > kJacobianRows) {
        return;
    }
    // One world transform gives the pivot and all three axes.
    const Mat4 world = world_transform();
    const Vec3 pivot = origin_of(world);
    const Vec3 arm = p - pivot;
    // A turn about a unit axis v through the pivot moves p at v x (p - pivot) per radian.
    const DOFAngleBase* angles[] = {&dof_x, &dof_y, &dof_z};
    for (const DOFAngleBase* dof : angles) {
        if (dof->enabled) {
            write_column(J, row, column, cross(axis_of(world, pivot, dof->axis), arm));
            ++column;
        }
    }
    // The slide moves p along the joint's y axis, one length unit per unit.
    if (dof_slide.enabled) {
        write_column(J, row, column, axis_of(world, pivot, 1));
        ++column;
    }
}

void JointBase::apply_step(const Matrix<float, 8, 1>& delT, int& column) {
    DOFBase* dofs[] = {&dof_x, &dof_y, &dof_z, &dof_slide};
    for (DOFBase* dof : dofs) {
        if (!dof->enabled) {
            continue;
        }
        if (column >= kJacobianColumns) {
            // Left out of the solve, as in add_jacobian_columns.
            check_precondition(false, "Matrix access index %d out of bounds!", column);
        } else {
            // Angle columns are per radian; the slide column per length unit.
            const float step = delT(column);
            dof->value += dof == &dof_slide ? step : degrees(step);
            dof->constrain();
        }
        ++column;
    }
}

}  // namespace Linkra
