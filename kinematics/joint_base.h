#pragma once

// A joint between a parent body and a child body, with its four degrees of freedom: turns about
// the local x, y and z axes and a slide along the local y axis, of which only the enabled act.

#include "../math/matrix.h"
#include "jacobian.h"

namespace Linkra {

class RigidBody;

class JointBase {
  public:
    // One degree of freedom: the value the solver works on and the displayed value that
    // follows it once per frame. Angles are in degrees, slides in world length units.
    class DOFBase {
      public:
        virtual ~DOFBase() = default;
        // Brings both values into the allowed range.
        virtual void constrain() = 0;

        // displayed moves the given fraction of the way toward value (enabled only).
        void update(float fraction);

        bool enabled = false;
        float displayed = 0.0f;
        float value = 0.0f;
        bool limited = false;
        float lower = 0.0f;
        float upper = 0.0f;
        // The last step of the solver would have taken the value past a limit and left it there.
        bool held_at_limit = false;

        // A degree of freedom that follows another, as a URDF mimic joint does: its value is
        // follow_factor * the leader's value + follow_offset, each in its own unit, and it takes
        // no Jacobian column of its own: its motion adds to the leader's column, times
        // follow_column_factor (the same ratio per radian or length unit).
        const DOFBase* leader = nullptr;
        float follow_factor = 1.0f;
        float follow_offset = 0.0f;
        float follow_column_factor = 1.0f;
    };

    // A turn about one local axis (0 = x, 1 = y, 2 = z).
    class DOFAngleBase : public DOFBase {
      public:
        explicit DOFAngleBase(int axis) : axis(axis) {}
        // Wraps both values into (-360, 360), then clamps them to the limits if limited.
        void constrain() override;
        // Draws, with immediate mode in the frame of the joint's pivot, a green circle (or the
        // green allowed and red forbidden arcs) with grey spokes; nothing when disabled.
        // Defined by the skeleton drawing library, and not virtual so that the kinematics core
        // links without it.
        void draw_gizmo() const;

        int axis;
    };

    class DOFAngleX : public DOFAngleBase {
      public:
        DOFAngleX() : DOFAngleBase(0) {}
    };

    class DOFAngleY : public DOFAngleBase {
      public:
        DOFAngleY() : DOFAngleBase(1) {}
    };

    class DOFAngleZ : public DOFAngleBase {
      public:
        DOFAngleZ() : DOFAngleBase(2) {}
    };

    // A translation along the joint's local y axis.
    class DOFSlide : public DOFBase {
      public:
        // Clamps both values to the limits if limited.
        void constrain() override;
        // Draws a green disc at the slide value, and translucent red cones over the range if
        // limited; nothing when disabled. Defined by the skeleton drawing library, like the
        // angle's.
        void draw_gizmo() const;
    };

    // Registers the joint as the child body's parent joint.
    JointBase(RigidBody* parent, RigidBody* child);
    virtual ~JointBase() = default;
    JointBase(const JointBase&) = delete;
    JointBase& operator=(const JointBase&) = delete;

    // update(fraction) on dof_x, dof_y, dof_z and dof_slide.
    void update(float fraction);

    // The turns about x, y, z and the slide along y of the enabled degrees of freedom.
    IkMath::Mat4 local_transform() const;
    IkMath::Mat4 local_transform_displayed() const;
    // The parent body's child attachment in the world, times the local transform.
    IkMath::Mat4 world_transform() const;
    IkMath::Mat4 world_transform_displayed() const;

    // Origin and axis directions of the solver-form world transform.
    IkMath::Vec3 world_pivot() const;
    IkMath::Vec3 world_axis(int i) const;

    // Whether the body hangs below this joint, so that the joint moves it.
    bool moves(const RigidBody& body) const;

    // The degree of freedom of that index in column order: x, y, z, slide.
    const DOFBase& dof(int index) const;
    // The Jacobian columns of this joint: one per enabled degree of freedom that follows none.
    int column_count() const;
    // What a follower degree of freedom (index as dof()) adds to its leader's column for the
    // effector at p: its motion per unit and its turn per unit (zero for a slide), times its
    // column factor.
    void follower_column(int index, const IkMath::Vec3& p, const IkMath::Mat4& world,
                         IkMath::Vec3& motion, IkMath::Vec3& turn) const;
    // Sets each enabled follower from its leader and constrains it.
    void follow_leaders();

    // Writes the columns of this joint's enabled degrees of freedom (but followers) for the
    // effector at p
    // into rows row..row+2 of J, advancing column past them. Rows and columns beyond J's do not
    // exist: they are reported and left out.
    void add_jacobian_columns(const JacobianView& J, int row, int& column,
                              const IkMath::Vec3& p) const;
    // The same with this joint's world transform already at hand.
    void add_jacobian_columns(const JacobianView& J, int row, int& column, const IkMath::Vec3& p,
                              const IkMath::Mat4& world) const;
    // Writes the orientation rows of the same columns into rows row..row+2 of J: a turn about
    // a unit axis turns the body at that axis per radian, and a slide turns it not at all.
    void add_orientation_columns(const JacobianView& J, int row, int& column,
                                 const IkMath::Mat4& world) const;
    // Advances column past this joint's enabled degrees of freedom, writing nothing: the columns
    // for an effector that the joint does not move stay zero. What lies beyond J's rows and
    // columns is reported as by add_jacobian_columns.
    void skip_jacobian_columns(const JacobianView& J, int row, int& column) const;
    // The same for the fixed shape.
    void skip_jacobian_columns(int row, int& column) const;
    // Adds the step entries of the enabled degrees of freedom that follow none (angles converted
    // from radians) and constrains each; degrees of freedom past entry count - 1 are reported and
    // left untouched.
    void apply_step(const float* delT, int count, int& column);
    // The same for a step of the fixed shape.
    void apply_step(const Step& delT, int& column);
    // Sets every entry of the columns of the degrees of freedom held at a limit to zero.
    void zero_held_columns(const JacobianView& J, int& column) const;

    RigidBody* parent;
    DOFAngleX dof_x;
    DOFAngleY dof_y;
    DOFAngleZ dof_z;
    DOFSlide dof_slide;
};

}  // namespace Linkra
