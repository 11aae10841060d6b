/*
 * Builds the demo's three-body, two-hinge arm on the heap and publishes it and its tip effector
 * through two globals that the solving and drawing code read.
 */
#include "app/demo_arm.h"

#include "math/transforms.h"

Linkra::Skeleton* demo_skeleton = nullptr;
Linkra::Effector* demo_effector = nullptr;

void build_demo_arm() {
    demo_skeleton = new Linkra::Skeleton();
    Linkra::RigidBody* root = demo_skeleton->add_body(identity(), translation(0, 1, 0));
    Linkra::RigidBody* middle =
        demo_skeleton->add_body(translation(0, -0.2f, 0), translation(0, 0.5f, 0));
    Linkra::RigidBody* tip =
        demo_skeleton->add_body(translation(0, -0.5f, 0), translation(0, 1, 0));
    // The effector belongs to the tip body, so it lives exactly as long as demo_skeleton.
    demo_effector = tip->add_effector(Vec3(0, 1, 0));
    // Set before anything can solve, so the solver never sees an unset goal.
    demo_effector->goal = Vec3(0, 0, 1);
    demo_skeleton->add_hinge(root, middle, 10);
    demo_skeleton->add_hinge(middle, tip, 30);
}
