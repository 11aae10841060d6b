#pragma once

// Builds the skeleton of a URDF model's solved chains.

#include <memory>

#include <urdf_model/model.h>

#include "urdf_chains.h"
#include "urdf_robot.h"

namespace Linkra {

// Every link of `chains` becomes a body whose frame is the link's, every joint between two of
// them a Linkra joint, and each tip an effector at its link's origin.
std::unique_ptr<UrdfRobot> build_urdf_robot(const urdf::ModelInterface& model,
                                            const UrdfChains& chains);

}  // namespace Linkra
