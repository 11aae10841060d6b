#pragma once

// The panel's section for goals: per effector, a switch to position only and the pose goal's
// roll, pitch and yaw in degrees, in URDF's fixed-axis convention R = Rz(yaw) Ry(pitch) Rx(roll),
// the one ik_solve reads. A robot's tips are named by their links, and their goals shown and
// edited in the file's frame and unit, positions too, with the line ik_solve would read.

#include <vector>

#include "app/scene/loaded_arm.h"
#include "kinematics/skeleton.h"
#include "math/matrix.h"

class GoalOrientationSection {
  public:
    // Lays the section out inside the panel's window. It shows for a robot arm read from a file
    // (always_shown), and for the demo arm once any effector has an orientation goal and from
    // then on for the panel's life, so that a goal switched to position only can be switched
    // back; a demo arm whose goal never turned shows none of it. With arm, the robot that
    // skeleton is, the numbers are in its file's frame. The angles typed are kept in typed, one
    // per effector (a robot's in the order of its tips), or in the section's own. Returns
    // whether the section's contents were laid out (it shows, opened).
    bool draw(Linkra::Skeleton& skeleton, bool always_shown, LoadedArm* arm = nullptr,
              std::vector<TypedAngles>* typed = nullptr);

  private:
    bool shown_ = false;
    std::vector<TypedAngles> own_typed_;
};

// The orientation goal's roll, pitch and yaw in degrees.
IkMath::Vec3 goal_rpy_degrees(const Linkra::Effector& effector);
void set_goal_rpy_degrees(Linkra::Effector& effector, const IkMath::Vec3& rpy_degrees);
// Position only drops the orientation goal; switched back on, the goal starts at the effector's
// current rotation, so the tool does not move until the user turns the goal.
void set_position_only(Linkra::Effector& effector, bool position_only);
