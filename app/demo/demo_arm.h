#pragma once

// The demo's kinematic scene: three bodies joined by two hinges, moving in the plane x = 0,
// with one effector at the tip. A robot arm loaded from a file (loaded_arm.h) can take its
// place.

#include <vector>

#include "kinematics/effector.h"
#include "kinematics/skeleton.h"

// The shown arm's skeleton. The demo arm's is owned by the program: created by build_demo_arm,
// deleted last at shutdown; a loaded arm's belongs to demo_loaded_arm.
extern Linkra::Skeleton* demo_skeleton;
// Owned by its body; its goal is what the user drags. The first of demo_effectors.
extern Linkra::Effector* demo_effector;
// The shown arm's effectors: the demo arm's one, or a loaded arm's one or two tips.
extern std::vector<Linkra::Effector*> demo_effectors;

// Creates a new arm with its goal at (0, 0, 1) and sets demo_skeleton and demo_effector.
void build_demo_arm();
// Deletes the shown arm, the demo arm or a loaded one, leaving no arm shown.
void delete_demo_arm();
// The same arm, owned by the caller, with its effector.
Linkra::Skeleton* build_arm(Linkra::Effector*& effector);
