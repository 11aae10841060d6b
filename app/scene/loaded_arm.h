#pragma once

// A robot arm read from a URDF file and shown instead of the demo arm: placed upright on the
// demo's ground, its position goals on its effectors, and the sizes at which the scene shows it.

#include <memory>
#include <string>
#include <vector>

#include "app/scene/up_axis.h"
#include "kinematics/urdf/urdf_robot.h"
#include "math/matrix.h"

// Roll, pitch and yaw (radians) as they were typed for a goal's orientation, with the
// orientation (in the file's frame) they gave it: while the goal keeps that orientation they are
// its angles, shown as typed where several triples give one orientation (at a pitch of a
// quarter turn, where a triple derived from the orientation would jump).
struct TypedAngles {
    IkMath::Mat3 orientation{IkMath::INIT_ZEROS};
    IkMath::Vec3 rpy{0, 0, 0};
};

struct LoadedArm {
    std::unique_ptr<Linkra::UrdfRobot> robot;
    // The file as it was named, the tips asked for (none: the file's default tip) and the
    // folders its mesh files were looked for in besides its own.
    std::string path;
    std::vector<std::string> tips;
    std::vector<std::string> package_paths;
    // The file's text, from which copies of the arm are made.
    std::string text;
    // The up axis asked for, and the file's axis shown as up (never automatic).
    UpAxis up_asked = UpAxis::automatic;
    UpAxis up = UpAxis::z;
    // The file's frame, the one ik_solve reads goals in, in the arm's world: the file's up turned
    // onto the scene's y, the base link moved to the origin.
    IkMath::Mat4 placement{IkMath::INIT_IDENTITY};
    // The length of the longest chain from the ground's origin to a tip, in the file's unit.
    float reach = 0;
    // Scene units per file unit: the scene shows the arm as large as the demo arm.
    float scene_scale = 1;
    // The base, every joint's pivot and the tips at the start, in the arm's world.
    std::vector<IkMath::Vec3> start_points;
    // The ground grid's cell, in the file's unit.
    float grid_cell = 1;
    // The demo arm's joint markers and gizmos times this: less for an arm whose joints lie
    // closer together on screen than the demo arm's, so that their markers stay apart.
    float marker_scale = 1;
};

// How the shown arm is drawn: scene units per world unit and the grid's cell in world units.
struct ArmScene {
    float scale = 1;
    float grid_cell = 1;
    float marker_scale = 1;

    // The view of the world for the camera's view of the scene.
    IkMath::Mat4 world_view(const IkMath::Mat4& camera_view) const;
    // The model matrix of the grid's cells, whose unit is one cell, in the world.
    IkMath::Mat4 cell_model() const;
};

// The arm in the URDF file at path with effectors at tips and that axis up, at its start, its
// mesh files looked for in package_paths too; null with error naming the file and the reason
// when it cannot be read.
std::unique_ptr<LoadedArm> load_arm(const std::string& path, const std::vector<std::string>& tips,
                                    std::string& error, UpAxis up = UpAxis::automatic,
                                    const std::vector<std::string>& package_paths = {});
// Another arm like arm, at its start.
std::unique_ptr<LoadedArm> copy_arm(const LoadedArm& arm);
// Every joint at zero brought into its limits, every goal on its effector, without an
// orientation goal.
void put_arm_at_start(LoadedArm& arm);

// URDF's rule: Z is up, unless the file turns its first movable joint's frame so that its Z
// lies along the file's Y, as a file written for a Y-up world stands its robot (dart-doc's
// KR5 hangs its base on a quarter turn about x): then Y is up. A joint that merely turns about
// Y in an unturned frame is a Z-up arm's.
UpAxis file_up_axis(const Linkra::UrdfRobot& robot);

// The grid's cell for an arm of that reach: the least of 1, 2 and 5 times a power of ten that
// is at least a fifth of the reach, so that the grid's ten cells span once to two and a half
// times the reach on either side of the arm.
float grid_cell_for_reach(float reach);
