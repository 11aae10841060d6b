/*
 * Builds the demo's two-hinge arm and makes it the shown arm. build_arm creates the skeleton with
 * its tip effector, and build_demo_arm stores both in the process-wide pointers before passing the
 * effector to demo_shown_arm.
 */
#include "app/scene/demo_arm.h"

#include "app/scene/shown_arm.h"
#include "math/transforms.h"

using IkMath::identity;
using IkMath::translation;
using IkMath::Vec3;

Linkra::Skeleton* demo_skeleton = nullptr;
Linkra::Effector* demo_effector = nullptr;

void build_demo_arm() {
    // build_arm sets demo_effector through its reference parameter before show_demo_arm reads it.
    demo_skeleton = build_arm(demo_effector);
    demo_shown_arm.show_demo_arm(demo_effector);
}

Linkra::Skeleton* build_arm(Linkra::Effector*& effector) {
    // Returned to the caller, who owns it; build_arm keeps no pointer to it.
    auto* skeleton = new Linkra::Skeleton();
    Linkra::RigidBody* root = skeleton->add_body(identity(), translation(0, 1, 0));
    Linkra::RigidBody* middle =
        skeleton->add_body(translation(0, -0.2f, 0), translation(0, 0.5f, 0));
    Linkra::RigidBody* tip = skeleton->add_body(translation(0, -0.5f, 0), translation(0, 1, 0));
    effector = tip->add_effector(Vec3(0, 1, 0));
    // Set before anything can solve, so the solver never sees an unset goal.
    effector->goal = Vec3(0, 0, 1);
    skeleton->add_hinge(root, middle, 10);
    skeleton->add_hinge(middle, tip, 30);
    return skeleton;
}
