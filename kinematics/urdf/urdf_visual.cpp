/*
 * Places a visual's unit shape in the world, following its body's displayed pose.
 */
#include "kinematics/urdf/urdf_visual.h"

#include "kinematics/rigid_body.h"

using IkMath::INIT_IDENTITY;
using IkMath::Mat4;

namespace Linkra {

IkMath::Mat4 visual_transform_displayed(const UrdfVisual& visual) {
    Mat4 scaling(INIT_IDENTITY);
    for (int i = 0; i < 3; ++i) {
        scaling(i, i) = visual.scale(i);
    }
    // Scaling is rightmost, so it stretches the unit shape along its own axes.
    return visual.body->child_attachment_transform_displayed() * visual.pose * scaling;
}

}  // namespace Linkra
