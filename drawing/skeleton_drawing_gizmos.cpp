#include "render/gl_api.h"

#include "drawing/skeleton_drawing_shapes.h"
#include "kinematics/joint_base.h"
#include "math/scalar.h"
#include "render/immediate.h"

using IkMath::radians;
using IkMath::Vec3;

namespace Linkra {

namespace {

const Vec3 GREEN(0, 1, 0);
const Vec3 RED(1, 0, 0);
const Vec3 GREY(0.4f, 0.4f, 0.4f);
const Vec3 DARK_GREY(0.2f, 0.2f, 0.2f);

}  // namespace

void JointBase::DOFAngleBase::draw_gizmo() const {
    if (!enabled) {
        return;
    }
    if (limited) {
        // The allowed range in green, the rest of the turn in red, spokes at both limits.
        Drawing::arc(axis, GREEN, lower, upper);
        Drawing::arc(axis, RED, upper, lower + 360);
        Drawing::angle_line(axis, DARK_GREY, radians(lower));
        Drawing::angle_line(axis, GREY, radians(displayed));
        Drawing::angle_line(axis, DARK_GREY, radians(upper));
    } else {
        Drawing::arc(axis, GREEN, 0, 360);
        Drawing::angle_line(axis, GREY, radians(displayed));
    }
}

void JointBase::DOFSlide::draw_gizmo() const {
    if (!enabled) {
        return;
    }
    // A flat disc across the y axis at the slide value.
    Vantor::color(0, 1, 0, 1);
    Drawing::cone(0.1f, displayed, displayed);
    if (limited) {
        // Translucent and without depth writes, so the range hides nothing behind it.
        glDepthMask(GL_FALSE);
        Vantor::color(1, 0, 0, 0.5f);
        Drawing::cone(0.09f, 0, lower);
        Drawing::cone(0.09f, 0, upper);
        glDepthMask(GL_TRUE);
    }
}

}  // namespace Linkra
