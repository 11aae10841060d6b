#pragma once

// A point fixed in a body, with the world position the solver moves it toward and, if asked, the
// orientation in the world that the solver turns the body toward.

#include "../math/matrix.h"

namespace Linkra {

class RigidBody;

class Effector {
  public:
    // The goal starts unset: +infinity in its first component marks it.
    Effector(RigidBody* body, const IkMath::Vec3& offset);

    bool goal_is_set() const;

    // The orientation goal: the rotation that the body's frame should have in the world (a
    // rotation matrix; the body's frame has no scale). Without one, which is how an effector
    // starts, only the position is solved for. With one the effector takes six rows of the
    // Jacobian instead of three.
    void set_orientation_goal(const IkMath::Mat3& rotation);
    void clear_orientation_goal();
    bool has_orientation_goal() const;
    const IkMath::Mat3& orientation_goal() const;
    // The rotation of the body's frame in the world (solver form).
    IkMath::Mat3 world_rotation() const;
    // The angle in degrees of the turn from world_rotation to the orientation goal, in
    // [0, 180]; 0 without an orientation goal.
    float angle_to_orientation_goal() const;

    // Frame transform of the body times the offset, without division by w.
    IkMath::Vec3 world_position() const;
    IkMath::Vec3 world_position_displayed() const;
    // Where the point is when its body's frame in the world is `frame`.
    IkMath::Vec3 position_in(const IkMath::Mat4& frame) const;

    RigidBody* body;
    IkMath::Vec3 offset;
    IkMath::Vec3 goal;

  private:
    bool has_orientation_goal_ = false;
    IkMath::Mat3 orientation_goal_{IkMath::INIT_IDENTITY};
};

}  // namespace Linkra
