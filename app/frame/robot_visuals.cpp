/*
 * Builds GL objects for a robot's link visuals and draws them. The constructor asks object_for for
 * each visual's object, which is shared through objects_ under object_key: the shape or mesh file,
 * plus any explicit colour. A visual with an object becomes a Part. A visual without one adds its
 * body, once, to missing_bodies_. draw places each part at its link's displayed transform, and
 * draw_missing_bones draws a line for each missing body.
 */
#include "app/frame/robot_visuals.h"

#include "render/gl_api.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

#include "app/meshes/mesh_file.h"
#include "app/meshes/unit_shapes.h"
#include "kinematics/rigid_body.h"
#include "render/immediate.h"
#include "render/objects.h"
#include "render/shading/shader_program.h"
#include "render/vertex.h"

using IkMath::Mat4;
using IkMath::Vec3;
using IkMath::Vec4;
using Linkra::UrdfVisual;
using Vantor::Objects::ObjectRaw;

namespace {

std::unique_ptr<ObjectRaw> upload(const TriangleMesh& mesh, const UrdfVisual& visual) {
    // The triangle count is the index count divided by three, as each triangle takes three
    // indices.
    auto object = std::make_unique<ObjectRaw>(static_cast<int>(mesh.corners.size()),
                                              static_cast<int>(mesh.indices.size() / 3), 3, false);
    Vantor::Vertex vertex;
    for (const MeshCorner& corner : mesh.corners) {
        // An explicit visual colour replaces every corner's own colour, which is why object_key
        // includes it.
        const Vec4& colour = visual.coloured ? visual.colour : corner.colour;
        vertex.set_position(corner.position(0), corner.position(1), corner.position(2), 1);
        vertex.set_normal(corner.normal(0), corner.normal(1), corner.normal(2));
        vertex.set_color(colour(0), colour(1), colour(2), colour(3));
        object->add_vertex(vertex);
    }
    for (const std::uint32_t index : mesh.indices) {
        object->add_index(index);
    }
    object->update_vertex_buffer();
    object->update_index_buffers();
    return object;
}

std::string object_key(const UrdfVisual& visual) {
    std::ostringstream key;
    switch (visual.shape) {
        case UrdfVisual::Shape::BOX:
            key << "box";
            break;
        case UrdfVisual::Shape::CYLINDER:
            key << "cylinder";
            break;
        case UrdfVisual::Shape::SPHERE:
            key << "sphere";
            break;
        case UrdfVisual::Shape::MESH:
            // Meshes not found are told apart by their names.
            key << "mesh "
                << (visual.mesh_path.empty() ? "not found " + visual.mesh : visual.mesh_path);
            break;
    }
    // Uncoloured visuals of one shape or file share a single object carrying the mesh's corner
    // colours.
    if (visual.coloured) {
        key << " in " << visual.colour(0) << ' ' << visual.colour(1) << ' ' << visual.colour(2)
            << ' ' << visual.colour(3);
    }
    return key.str();
}

// The visual's triangles, or false with error.
bool read_triangles(const UrdfVisual& visual, TriangleMesh& mesh, std::string& error) {
    switch (visual.shape) {
        case UrdfVisual::Shape::BOX:
            mesh = unit_box();
            return true;
        case UrdfVisual::Shape::CYLINDER:
            mesh = unit_cylinder();
            return true;
        case UrdfVisual::Shape::SPHERE:
            mesh = unit_sphere();
            return true;
        case UrdfVisual::Shape::MESH:
            break;
    }
    // An empty path means the mesh was not found.
    if (visual.mesh_path.empty()) {
        error = "no such file";
        return false;
    }
    return read_mesh_file(visual.mesh_path, mesh, error);
}

Vec3 origin_of(const Mat4& transform) {
    return Vec3(transform(0, 3), transform(1, 3), transform(2, 3));
}

}  // namespace

RobotVisuals::RobotVisuals(const Linkra::UrdfRobot& robot, std::FILE* err) {
    for (const UrdfVisual& visual : robot.visuals) {
        // Null comes both from a build that reads no mesh files and from a failed read.
        if (ObjectRaw* object = object_for(visual, err)) {
            parts_.push_back({&visual, object});
        } else if (std::find(missing_bodies_.begin(), missing_bodies_.end(), visual.body) ==
                   missing_bodies_.end()) {
            missing_bodies_.push_back(visual.body);
        }
    }
}

RobotVisuals::~RobotVisuals() = default;

ObjectRaw* RobotVisuals::object_for(const UrdfVisual& visual, std::FILE* err) {
    const std::string key = object_key(visual);
    // A hit may hold null from an earlier failed read: the file is neither read nor reported
    // again.
    if (const auto made = objects_.find(key); made != objects_.end()) {
        return made->second.get();
    }
    // Returns before any objects_ entry is made; the message is printed once however many mesh
    // visuals ask.
    if (visual.shape == UrdfVisual::Shape::MESH && !mesh_files_readable()) {
        if (!unreadable_reported_) {
            std::fprintf(err,
                         "ik_demo: this build reads no mesh files; links with meshes are drawn "
                         "as their skeleton\n");
            unreadable_reported_ = true;
        }
        return nullptr;
    }
    // The entry is inserted before reading, so on failure it stays null for the lookup above to
    // find.
    std::unique_ptr<ObjectRaw>& object = objects_[key];
    TriangleMesh mesh;
    std::string error;
    if (read_triangles(visual, mesh, error)) {
        object = upload(mesh, visual);
    } else if (reported_.insert(visual.mesh).second) {
        // A file named by several links, or in several colours, is named once.
        std::fprintf(err, "ik_demo: link '%s': mesh %s: %s; the link is drawn as its bone\n",
                     visual.link.c_str(), visual.mesh.c_str(), error.c_str());
    }
    return object.get();
}

void RobotVisuals::draw(Vantor::Shading::ShaderProgram& program) const {
    // The back faces of closed meshes are hidden anyway; not drawing them halves what the
    // renderer fills. A mirroring scale turns the front faces clockwise.
    glEnable(GL_CULL_FACE);
    for (const Part& part : parts_) {
        const Vec3& scale = part.visual->scale;
        // A negative product means an odd number of mirrored axes, which reverses winding: scale
        // (-1, 1, 1) gives -1 and GL_CW, scale (-1, -1, 1) gives 1 and GL_CCW.
        glFrontFace(scale(0) * scale(1) * scale(2) < 0 ? GL_CW : GL_CCW);
        program.pass_model(visual_transform_displayed(*part.visual));
        part.object->draw(1, false);
    }
    // Restores the default winding and culling for everything drawn after.
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}

void RobotVisuals::draw_missing_bones() const {
    for (const Linkra::RigidBody* body : missing_bodies_) {
        const Mat4 frame = body->frame_transform_displayed();
        Vantor::begin(2, false);
        // The bone runs from the parent attachment's origin to the child attachment's origin, both
        // in the body's displayed frame.
        Vantor::vertex(origin_of(frame * body->parent_attachment));
        Vantor::vertex(origin_of(frame * body->child_attachment));
        Vantor::end();
    }
}
