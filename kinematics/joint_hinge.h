#pragma once

// A joint whose only enabled degree of freedom is the turn about its local x axis.

#include "joint_base.h"

namespace Linkra {

class JointHinge : public JointBase {
  public:
    // Starts at the given angle in degrees, displayed and solver value alike.
    JointHinge(RigidBody* parent, RigidBody* child, float angle);
    ~JointHinge() override = default;
};

}  // namespace Linkra
