#pragma once

// The demo's arm, built in the tests of the kinematics library alone: hinges about x at
// (0, 1, 0) and 0.7 further along the first link, the effector 1.5 beyond the second hinge.

#include "kinematics/skeleton.h"
#include "math/transforms.h"

struct TwoHingeArm {
    TwoHingeArm(float first, float second, const IkMath::Vec3& goal) {
        Linkra::RigidBody* root =
            skeleton.add_body(IkMath::identity(), IkMath::translation(0, 1, 0));
        Linkra::RigidBody* middle =
            skeleton.add_body(IkMath::translation(0, -0.2f, 0), IkMath::translation(0, 0.5f, 0));
        Linkra::RigidBody* tip =
            skeleton.add_body(IkMath::translation(0, -0.5f, 0), IkMath::translation(0, 1, 0));
        effector = tip->add_effector(IkMath::Vec3(0, 1, 0));
        effector->goal = goal;
        skeleton.add_hinge(root, middle, first);
        skeleton.add_hinge(middle, tip, second);
    }

    float angle(int joint) const { return skeleton.joints[joint]->dof_x.value; }

    Linkra::Skeleton skeleton;
    Linkra::Effector* effector;
};
