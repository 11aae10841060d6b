#pragma once

// Forward kinematics of a URDF robot in the file's units: where its tips are for given joint
// values.

#include "kinematics/urdf/urdf_robot.h"

// Puts `joints` (one value per movable joint, in the file's units; a value beyond its joint's
// limits is taken at the limit, as the joint holds it) into the robot and writes each tip's
// frame in the base frame as a row-major 4 x 4 homogeneous transform, tip after tip, into
// `transforms`.
void tip_transforms(Linkra::UrdfRobot& robot, const double* joints, double* transforms);
