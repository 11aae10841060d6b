#pragma once

// The visuals of a URDF model's links, placed on the bodies of a robot built from it.

#include <string>
#include <vector>

#include <urdf_model/model.h>

#include "urdf_robot.h"

namespace Linkra {

// Every visual of the model's links, on the bodies of robot.link_bodies; mesh files are looked
// for as find_mesh_file does, from urdf_folder and package_paths.
std::vector<UrdfVisual> read_urdf_visuals(const urdf::ModelInterface& model, const UrdfRobot& robot,
                                          const std::string& urdf_folder,
                                          const std::vector<std::string>& package_paths);

}  // namespace Linkra
