#pragma once

// A link's visual geometry as its URDF file describes it, fixed to the body of the skeleton
// that the link moves with. No drawing here: a renderer makes the shape and draws it.

#include <string>

#include "../../math/matrix.h"

namespace Linkra {

class RigidBody;

struct UrdfVisual {
    enum class Shape { BOX, CYLINDER, SPHERE, MESH };

    // The link it belongs to.
    std::string link;
    Shape shape;
    // The unit shape is stretched by this along its x, y and z: a box of side 1, a cylinder of
    // radius 1 and length 1 along z, and a sphere of radius 1, all centred on the origin, or the
    // mesh as its file has it. So a box's scale is its sides, a cylinder's (radius, radius,
    // length), a sphere's (radius, radius, radius) and a mesh's the file's scale.
    IkMath::Vec3 scale;
    // The file's material colour (red, green, blue, alpha); a mesh without one keeps its own.
    bool coloured = false;
    IkMath::Vec4 colour;
    // A mesh: its file name as the URDF writes it, and the file found for it, or "" when none
    // was found.
    std::string mesh;
    std::string mesh_path;
    // The body the link moves with, and the visual's pose relative to that body's child
    // attachment: a link hanging on joints off the solved chains rides on its nearest solved
    // ancestor, those joints at zero.
    const RigidBody* body = nullptr;
    IkMath::Mat4 pose;
};

// The visual's unit shape in the world, in its displayed pose, scale included.
IkMath::Mat4 visual_transform_displayed(const UrdfVisual& visual);

}  // namespace Linkra
