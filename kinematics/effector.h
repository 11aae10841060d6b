#pragma once

// A point fixed in a body, with the world position the solver moves it toward.

#include "../math/matrix.h"

namespace Linkra {

class RigidBody;

class Effector {
  public:
    // The goal starts unset: +infinity in its first component marks it.
    Effector(RigidBody* body, const Vec3& offset);

    bool goal_is_set() const;

    // Frame transform of the body times the offset, without division by w.
    Vec3 world_position() const;
    Vec3 world_position_displayed() const;
    // Where the point is when its body's frame in the world is `frame`.
    Vec3 position_in(const Mat4& frame) const;

    RigidBody* body;
    Vec3 offset;
    Vec3 goal;
};

}  // namespace Linkra
