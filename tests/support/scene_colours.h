#pragma once

// The colours the demo draws its scene in, as the window's picture shows them.

#include "tests/support/demo_session.h"

inline constexpr DemoSession::Rgb BLACK{0, 0, 0};
inline constexpr DemoSession::Rgb WHITE{255, 255, 255};
// Joints.
inline constexpr DemoSession::Rgb RED{255, 0, 0};
// Goals and their markers.
inline constexpr DemoSession::Rgb ORANGE{255, 128, 0};
// Effectors.
inline constexpr DemoSession::Rgb YELLOW{255, 255, 0};
// The arm's bones.
inline constexpr DemoSession::Rgb CYAN{0, 255, 255};
inline constexpr DemoSession::Rgb GRID_GREY{51, 51, 51};
// The effector-to-goal line the panel adds.
inline constexpr DemoSession::Rgb REACH_LINE_MAGENTA{255, 51, 255};
