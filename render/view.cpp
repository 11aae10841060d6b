/*
 * Keeps the library-wide view rectangle and maps window points back to world points. unproject
 * reads the rectangle that set_current_view_rect last stored, so it gives a usable point only once
 * a rectangle with a positive width and height has been set.
 */
#include "render/view.h"

#include "render/gl_api.h"

#include "math/precondition.h"
#include "math/transforms.h"

using IkMath::check_precondition;
using IkMath::inverse;
using IkMath::Mat4;
using IkMath::Vec3;
using IkMath::Vec4;
using IkMath::Vec4i;

namespace Vantor {

namespace {

Vec4i view_rect(0, 0, -1, -1);

}  // namespace

const Vec4i& current_view_rect() {
    return view_rect;
}

void set_current_view_rect(const Vec4i& rect) {
    view_rect = rect;
}

float read_depth(int x, int y) {
    float depth = 0.0f;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

Vec3 unproject(const Vec3& point, const Mat4& matrix) {
    const float left = static_cast<float>(view_rect(0));
    const float bottom = static_cast<float>(view_rect(1));
    const float width = static_cast<float>(view_rect(2));
    const float height = static_cast<float>(view_rect(3));
    // Window coordinates back to normalised device coordinates in [-1, 1].
    const float ndc_z = 2.0f * point(2) - 1.0f;
    const float ndc_y = 2.0f * (point(1) - bottom) / height - 1.0f;
    const float ndc_x = 2.0f * (point(0) - left) / width - 1.0f;
    Vec4 v = inverse(matrix) * Vec4(ndc_x, ndc_y, ndc_z, 1.0f);
    check_precondition(v(3) != 0.0f, "Vertex w coordinate is zero!");
    // Dividing by w undoes the perspective division; a w of 0 is reported by the check above.
    v /= v(3);
    return Vec3(v(0), v(1), v(2));
}

}  // namespace Vantor
