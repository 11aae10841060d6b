#pragma once

// What a skeleton can solve, as URDF reading states it: the solver's Jacobian is 6 x 8, three
// rows per effector and one column per degree of freedom.

#include <cstddef>

namespace Linkra {

constexpr std::size_t kUrdfMaxTips = 2;
constexpr int kUrdfMaxMovableJoints = 8;
constexpr const char* kUrdfCapacity =
    "the solver's 6 x 8 Jacobian allows at most 2 tips and 8 movable joints on their chains";

}  // namespace Linkra
