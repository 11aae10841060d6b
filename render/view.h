#pragma once

// The library-wide current view rectangle and the depth read-back and unprojection that
// picking builds on.

#include "../math/matrix.h"

namespace Vantor {

// (left, bottom, width, height) of the most recent projection put to use; (0, 0, -1, -1)
// before the first.
const IkMath::Vec4i& current_view_rect();
void set_current_view_rect(const IkMath::Vec4i& rect);

// The depth (0 at the near plane, 1 at the far plane) of one window pixel, bottom-left origin,
// read from the framebuffer bound for reading.
float read_depth(int x, int y);

// The world point under a window point (x, y, depth), through the inverse of the world-to-clip
// matrix (projection * view) and the current view rectangle.
IkMath::Vec3 unproject(const IkMath::Vec3& point, const IkMath::Mat4& matrix);

}  // namespace Vantor
