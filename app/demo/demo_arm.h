#pragma once

// The demo's kinematic scene: three bodies joined by two hinges, moving in the plane x = 0,
// with one effector at the tip.

#include "kinematics/effector.h"
#include "kinematics/skeleton.h"

// Owned by the program: created by build_demo_arm, deleted last at shutdown.
extern Linkra::Skeleton* demo_skeleton;
// Owned by its body; its goal is what the user drags.
extern Linkra::Effector* demo_effector;

// Creates a new arm with its goal at (0, 0, 1) and sets demo_skeleton and demo_effector.
void build_demo_arm();
// The same arm, owned by the caller, with its effector.
Linkra::Skeleton* build_arm(Linkra::Effector*& effector);
