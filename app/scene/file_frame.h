#pragma once

// A robot's goals in its file's frame, the one ik_solve reads them in: positions in the file's
// unit, orientations as URDF's roll, pitch and yaw (radians, R = Rz(yaw) Ry(pitch) Rx(roll)).
// The arm's world is that frame turned to stand up with the base at the origin
// (LoadedArm::placement).

#include <string>

#include "app/scene/loaded_arm.h"
#include "math/matrix.h"

IkMath::Vec3 file_point(const LoadedArm& arm, const IkMath::Vec3& world_point);
IkMath::Vec3 world_point(const LoadedArm& arm, const IkMath::Vec3& file_point);
IkMath::Mat3 file_rotation(const LoadedArm& arm, const IkMath::Mat3& world_rotation);
IkMath::Mat3 world_rotation(const LoadedArm& arm, const IkMath::Mat3& file_rotation);

// The line of ik_solve's input for the arm's goals as they are: per tip, the first first,
// `x y z`, followed by `roll pitch yaw` when the tip's goal has an orientation.
std::string goal_line(const LoadedArm& arm);
// The same for the shown arm: a robot's goals in its file's frame, the demo arm's in its own.
std::string shown_goal_line();
