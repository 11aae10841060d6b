#pragma once

// The demo's kinematic scene: three bodies joined by two hinges, moving in the plane x = 0,
// with one effector at the tip. A robot arm loaded from a file can take its place (shown_arm.h).

#include "kinematics/effector.h"
#include "kinematics/skeleton.h"

// The shown arm's skeleton. The demo arm's is owned by the program: created by build_demo_arm,
// deleted last at shutdown; a loaded arm's belongs to demo_shown_arm.
extern Linkra::Skeleton* demo_skeleton;
// Owned by its body; its goal is what the user drags. The first of the shown arm's effectors.
extern Linkra::Effector* demo_effector;

// Creates a new arm with its goal at (0, 0, 1), sets demo_skeleton and demo_effector and shows
// it.
void build_demo_arm();
// The same arm, owned by the caller, with its effector.
Linkra::Skeleton* build_arm(Linkra::Effector*& effector);
