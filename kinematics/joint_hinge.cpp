/*
 * Makes a hinge by enabling only the turn about local x, with its displayed and solver values both
 * set to the starting angle.
 */
#include "kinematics/joint_hinge.h"

namespace Linkra {

JointHinge::JointHinge(RigidBody* parent, RigidBody* child, float angle)
    : JointBase(parent, child) {
    dof_x.enabled = true;
    dof_x.displayed = angle;
    dof_x.value = angle;
}

}  // namespace Linkra
