/*
 * Emits immediate-mode vertices for the overlay's shapes, each inside its own begin/end batch.
 * circle_vertex places a point on a circle across the chosen axis, and angle_line, arc and cone
 * build their spokes, arcs and fans from it.
 */
#include "drawing/skeleton_drawing_shapes.h"

#include <cmath>

#include "math/precondition.h"
#include "math/scalar.h"
#include "render/immediate.h"

using IkMath::check_precondition;
using IkMath::radians;
using IkMath::TWO_PI;
using IkMath::Vec3;

namespace Linkra::Drawing {

void circle_vertex(int axis, float theta, float r, float h) {
    const float cs = r * std::cos(theta);
    const float sn = r * std::sin(theta);
    // About y the sine lands on z, so such a spoke turns opposite to a rotation about y; the
    // spokes about x and z follow their rotations.
    switch (axis) {
        // About x, theta 90 degrees with r 0.1 gives (h, 0, 0.1).
        case 0:
            Vantor::vertex(h, cs, sn, 1);
            break;
        case 1:
            Vantor::vertex(cs, h, sn, 1);
            break;
        case 2:
            Vantor::vertex(cs, sn, h, 1);
            break;
        default:
            check_precondition(false, "Implementation error!");
            break;
    }
}

void point_marker(const Vec3& rgb) {
    Vantor::begin(1, false);
    Vantor::color(rgb);
    Vantor::vertex(0, 0, 0, 1);
    Vantor::end();
}

void angle_line(int axis, const Vec3& rgb, float theta) {
    Vantor::begin(2, false);
    Vantor::color(rgb);
    Vantor::vertex(0, 0, 0, 1);
    circle_vertex(axis, theta, 0.1f, 0);
    Vantor::end();
}

void arc(int axis, const Vec3& rgb, float a0, float a1) {
    Vantor::begin(2, true);
    Vantor::color(rgb);
    // The 31 vertices include both ends, so 0 to 360 closes the circle, and a1 below a0 runs
    // backwards.
    for (int i = 0; i <= 30; ++i) {
        const float fraction = static_cast<float>(i) / 30.0f;
        circle_vertex(axis, radians(a0 + fraction * (a1 - a0)), 0.1f, 0);
    }
    Vantor::end();
}

void cone(float r, float apex_height, float base_height) {
    const float two_pi = static_cast<float>(TWO_PI);
    Vantor::begin(3, false);
    // Every triangle shares the apex; with equal apex and base heights the fan is a flat disc.
    for (int i = 0; i < 30; ++i) {
        Vantor::vertex(0, apex_height, 0, 1);
        circle_vertex(1, static_cast<float>(i) / 30.0f * two_pi, r, base_height);
        circle_vertex(1, static_cast<float>(i + 1) / 30.0f * two_pi, r, base_height);
    }
    Vantor::end();
}

}  // namespace Linkra::Drawing
