/*
 * Gathers the visuals of every link of a URDF model onto the robot's bodies. For each link it
 * walks up parent joints, taken at zero, to the nearest link that has a body. It then reads each
 * visual's shape, scale, colour and mesh file. It stores the visual's pose relative to that body's
 * child attachment, so that visual_transform_displayed follows the body as it moves.
 */
#include "kinematics/urdf/urdf_visuals.h"

#include "kinematics/rigid_body.h"
#include "kinematics/urdf/mesh_paths.h"
#include "kinematics/urdf/urdf_pose.h"
#include "math/transforms.h"

using IkMath::inverse;
using IkMath::Vec3;
using IkMath::Vec4;

namespace Linkra {

namespace {

// The shape, its scale and, for a mesh, its file. False for a visual with no geometry.
bool read_geometry(const urdf::Geometry* geometry, UrdfVisual& visual) {
    if (geometry == nullptr) {
        return false;
    }
    switch (geometry->type) {
        case urdf::Geometry::BOX: {
            // The geometry's type field names its subclass, and each static_cast follows it.
            const urdf::Vector3& sides = static_cast<const urdf::Box*>(geometry)->dim;
            visual.shape = UrdfVisual::Shape::BOX;
            visual.scale = Vec3(sides.x, sides.y, sides.z);
            return true;
        }
        case urdf::Geometry::CYLINDER: {
            const auto* cylinder = static_cast<const urdf::Cylinder*>(geometry);
            visual.shape = UrdfVisual::Shape::CYLINDER;
            // Radius 0.05 and length 0.3 give (0.05, 0.05, 0.3).
            visual.scale = Vec3(cylinder->radius, cylinder->radius, cylinder->length);
            return true;
        }
        case urdf::Geometry::SPHERE: {
            const double radius = static_cast<const urdf::Sphere*>(geometry)->radius;
            visual.shape = UrdfVisual::Shape::SPHERE;
            visual.scale = Vec3(radius, radius, radius);
            return true;
        }
        case urdf::Geometry::MESH: {
            const auto* mesh = static_cast<const urdf::Mesh*>(geometry);
            visual.shape = UrdfVisual::Shape::MESH;
            visual.scale = Vec3(mesh->scale.x, mesh->scale.y, mesh->scale.z);
            visual.mesh = mesh->filename;
            return true;
        }
    }
    // A type outside the four cases leaves the visual unread.
    return false;
}

// A material given only by its texture keeps the parser's black: it has no colour of its own.
void read_colour(const urdf::Material* material, UrdfVisual& visual) {
    if (material == nullptr) {
        return;
    }
    const urdf::Color& c = material->color;
    // A textured material whose colour really is opaque black looks the same, so it also stays
    // uncoloured.
    const bool parser_default = c.r == 0 && c.g == 0 && c.b == 0 && c.a == 1;
    if (!material->texture_filename.empty() && parser_default) {
        return;
    }
    // A material with no texture is always coloured, even with the default black.
    visual.coloured = true;
    visual.colour = Vec4(c.r, c.g, c.b, c.a);
}

}  // namespace

std::vector<UrdfVisual> read_urdf_visuals(const urdf::ModelInterface& model, const UrdfRobot& robot,
                                          const std::string& urdf_folder,
                                          const std::vector<std::string>& package_paths) {
    std::vector<UrdfVisual> visuals;
    for (const auto& [name, link] : model.links_) {
        // The link's frame in that of its nearest ancestor with a body: the joints between at
        // zero, each frame the parent's times the joint's origin.
        Eigen::Isometry3d in_body = Eigen::Isometry3d::Identity();
        urdf::LinkConstSharedPtr carrier = link;
        // A link with a body stops at once with the identity. A root without one ends the walk,
        // and its link is then dropped below.
        while (robot.link_bodies.count(carrier->name) == 0 && carrier->parent_joint) {
            // Premultiplying keeps the root-to-leaf order. For A (with body) -J1-> B -J2-> C, C
            // gets origin(J1) · origin(J2).
            in_body =
                isometry_of(carrier->parent_joint->parent_to_joint_origin_transform) * in_body;
            carrier = carrier->getParent();
        }
        const auto body = robot.link_bodies.find(carrier->name);
        if (body == robot.link_bodies.end()) {
            continue;
        }
        for (const urdf::VisualSharedPtr& file_visual : link->visual_array) {
            UrdfVisual visual;
            if (!read_geometry(file_visual->geometry.get(), visual)) {
                continue;
            }
            visual.link = name;
            read_colour(file_visual->material.get(), visual);
            if (visual.shape == UrdfVisual::Shape::MESH) {
                visual.mesh_path = find_mesh_file(visual.mesh, urdf_folder, package_paths);
            }
            visual.body = body->second;
            // The body's frame is its link's, but visual_transform_displayed starts from the child
            // attachment, so the attachment's inverse comes first to cancel it.
            visual.pose = inverse(body->second->child_attachment) *
                          to_mat4(in_body * isometry_of(file_visual->origin));
            visuals.push_back(visual);
        }
    }
    return visuals;
}

}  // namespace Linkra
