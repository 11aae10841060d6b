#pragma once

// A robot arm read from a URDF file and shown instead of the demo arm: placed upright on the
// demo's ground, its position goals on its effectors, and the sizes at which the scene shows it.

#include <memory>
#include <string>
#include <vector>

#include "kinematics/urdf/urdf_robot.h"
#include "math/matrix.h"

struct LoadedArm {
    std::unique_ptr<Linkra::UrdfRobot> robot;
    // The file as it was named, the tips asked for (none: the file's default tip) and the
    // folders its mesh files were looked for in besides its own.
    std::string path;
    std::vector<std::string> tips;
    std::vector<std::string> package_paths;
    // The file's text, from which copies of the arm are made.
    std::string text;
    // The length of the longest chain from the ground's origin to a tip, in the file's unit.
    float reach = 0;
    // Scene units per file unit: the scene shows the arm as large as the demo arm.
    float scene_scale = 1;
    // The ground grid's cell, in the file's unit.
    float grid_cell = 1;
};

// How the shown arm is drawn: scene units per world unit and the grid's cell in world units.
struct ArmScene {
    float scale = 1;
    float grid_cell = 1;

    // The view of the world for the camera's view of the scene.
    IkMath::Mat4 world_view(const IkMath::Mat4& camera_view) const;
    // The model matrix of the grid's cells, whose unit is one cell, in the world.
    IkMath::Mat4 cell_model() const;
};

// The arm in the URDF file at path with effectors at tips, at its start, its mesh files looked
// for in package_paths too; null with error naming the file and the reason when it cannot be
// read.
std::unique_ptr<LoadedArm> load_arm(const std::string& path, const std::vector<std::string>& tips,
                                    std::string& error,
                                    const std::vector<std::string>& package_paths = {});
// Another arm like arm, at its start.
std::unique_ptr<LoadedArm> copy_arm(const LoadedArm& arm);
// Every joint at zero brought into its limits, every goal on its effector, without an
// orientation goal.
void put_arm_at_start(LoadedArm& arm);

// The grid's cell for an arm of that reach: the least of 1, 2 and 5 times a power of ten that
// is at least a fifth of the reach, so that the grid's ten cells span once to two and a half
// times the reach on either side of the arm.
float grid_cell_for_reach(float reach);
