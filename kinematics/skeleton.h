#pragma once

// An articulated figure: rigid bodies joined by joints, solved toward its effectors' goals.

#include <memory>
#include <vector>

#include "kinematics/joint_base.h"
#include "kinematics/joint_hinge.h"
#include "kinematics/rigid_body.h"
#include "math/matrix.h"

namespace Linkra {

class Skeleton {
  public:
    Skeleton() = default;
    ~Skeleton();
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    RigidBody* add_body(const Mat4& parent_attachment, const Mat4& child_attachment);
    // A hinge from parent to child starting at the angle in degrees.
    JointHinge* add_hinge(RigidBody* parent, RigidBody* child, float angle);

    // That many iterations of the pseudoinverse method on the solver values (none for 0 or
    // less). Effectors past the second and enabled degrees of freedom past the eighth are
    // reported and left out of the solve.
    void solve(int iterations);

    // In creation order; the joints' order is the Jacobian's column order.
    std::vector<std::unique_ptr<RigidBody>> bodies;
    std::vector<std::unique_ptr<JointBase>> joints;

  private:
    void iterate();
};

}  // namespace Linkra
