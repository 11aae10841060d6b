/*
 * Builds view volumes over a screen rectangle. The base constructor stores the rectangle and clip
 * distances, and Projection3D computes symmetric side bounds at the near plane from the field of
 * view. get_matrix turns the six bounds into a matrix, and use applies the rectangle to the
 * viewport and the scissor box.
 */
#include "render/projection.h"

#include "render/gl_api.h"

#include <cmath>

#include "math/precondition.h"
#include "math/scalar.h"
#include "math/transforms.h"
#include "render/view.h"

using IkMath::check_precondition;
using IkMath::Mat4;
using IkMath::projection;
using IkMath::radians;
using IkMath::Vec4i;

namespace Vantor::Matrices {

ProjectionBase::ProjectionBase(const Vec4i& rect, float near, float far, bool orthographic)
    : left(rect(0)),
      bottom(rect(1)),
      width(rect(2)),
      height(rect(3)),
      size(rect(2), rect(3)),
      rect(rect),
      near(near),
      far(far),
      aspect(static_cast<float>(rect(2)) / static_cast<float>(rect(3))),
      orthographic(orthographic) {
    check_precondition(left >= 0, "Screen rect left must be nonnegative (got %d)!", left);
    check_precondition(bottom >= 0, "Screen rect bottom must be nonnegative (got %d)!", bottom);
    check_precondition(width > 0, "Screen rect width must be positive (got %d)!", width);
    check_precondition(height > 0, "Screen rect height must be positive (got %d)!", height);
    check_precondition(near <= far,
                       "Near clip plane (got %f) must be no greater than the far clip plane "
                       "(got %f)!",
                       static_cast<double>(near), static_cast<double>(far));
}

Mat4 ProjectionBase::get_matrix() const {
    return projection(orthographic, bound_left, bound_right, bound_bottom, bound_top, near, far);
}

void ProjectionBase::use() const {
    glViewport(rect(0), rect(1), rect(2), rect(3));
    glScissor(rect(0), rect(1), rect(2), rect(3));
    // The stored view rectangle is the one that FBO::blit(mask, filter) uses for both of its
    // rectangles.
    set_current_view_rect(rect);
}

Projection3D::Projection3D(const Vec4i& rect, float fov, float near, float far)
    : ProjectionBase(rect, near, far, false), fov(fov) {
    // Half the near plane's height from the half angle, its half width from the aspect.
    const float t = std::tan(radians(fov * 0.5f)) * near;
    // For fov 90, near 1 and an 800 by 600 rectangle, t is tan(45°) = 1 and r is 1.333, so the
    // bounds are ±1.333 across and ±1 up and down.
    const float r = t * aspect;
    bound_left = -r;
    bound_right = r;
    bound_bottom = -t;
    bound_top = t;
}

}  // namespace Vantor::Matrices
