#pragma once

// A robot's goals in its file's frame, the one ik_solve reads them in: positions in the file's
// unit, orientations as URDF's roll, pitch and yaw (radians, R = Rz(yaw) Ry(pitch) Rx(roll)).
// The arm's world is that frame turned to stand up with the base at the origin
// (LoadedArm::placement).

#include <string>
#include <vector>

#include "app/scene/loaded_arm.h"
#include "math/matrix.h"

IkMath::Vec3 file_point(const LoadedArm& arm, const IkMath::Vec3& world_point);
IkMath::Vec3 world_point(const LoadedArm& arm, const IkMath::Vec3& file_point);
IkMath::Mat3 file_rotation(const LoadedArm& arm, const IkMath::Mat3& world_rotation);
IkMath::Mat3 world_rotation(const LoadedArm& arm, const IkMath::Mat3& file_rotation);

// The roll, pitch and yaw (radians) of an orientation: the typed ones when it is the orientation
// they gave, otherwise derived from it.
IkMath::Vec3 orientation_rpy(const IkMath::Mat3& orientation, const TypedAngles& typed);

// The line of ik_solve's input for the arm's goals as they are: per tip, the first first,
// `x y z`, followed by `roll pitch yaw` when the tip's goal has an orientation (typed's, one per
// tip, while the orientation is as they set it).
std::string goal_line(const LoadedArm& arm, const std::vector<TypedAngles>& typed = {});
// The same for the shown arm with the angles typed for it: a robot's goals in its file's frame,
// the demo arm's in its own.
std::string shown_goal_line();
