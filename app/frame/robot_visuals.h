#pragma once

// A robot arm's link visuals as the demo draws them: every visual's triangles uploaded once into
// GL buffers when the robot is shown, then drawn each frame in its link's displayed pose with
// one shaded program. The race's arms are drawn as bones only and need none of their own.

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kinematics/urdf/urdf_robot.h"

namespace Vantor::Objects {
class ObjectRaw;
}
namespace Vantor::Shading {
class ShaderProgram;
}

class RobotVisuals {
  public:
    // Reads each mesh file once and makes each unit shape once per colour. A mesh that cannot
    // be found or read is named once on err, and its link is drawn as its bone.
    RobotVisuals(const Linkra::UrdfRobot& robot, std::FILE* err);
    ~RobotVisuals();
    RobotVisuals(const RobotVisuals&) = delete;
    RobotVisuals& operator=(const RobotVisuals&) = delete;

    // Whether the robot has a visual to draw.
    bool empty() const { return parts_.empty(); }
    // Every visual, with the shaded program in use and its view and projection passed.
    void draw(Vantor::Shading::ShaderProgram& program) const;
    // The bones of the links whose meshes are missing, with the colour program in use, its
    // model the identity and the colour set: when the skeleton is hidden they still show.
    void draw_missing_bones() const;

  private:
    struct Part {
        const Linkra::UrdfVisual* visual;
        Vantor::Objects::ObjectRaw* object;
    };

    // The GL object of the visual's triangles, made on first use; null when its mesh file
    // cannot be read.
    Vantor::Objects::ObjectRaw* object_for(const Linkra::UrdfVisual& visual, std::FILE* err);

    // By mesh file or shape, and colour; null for a mesh file that could not be read.
    std::map<std::string, std::unique_ptr<Vantor::Objects::ObjectRaw>> objects_;
    std::vector<Part> parts_;
    std::vector<const Linkra::RigidBody*> missing_bodies_;
    // The mesh file names already reported.
    std::set<std::string> reported_;
    bool unreadable_reported_ = false;
};
