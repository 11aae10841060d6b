#include "app/scene/loaded_arm.h"

#include <algorithm>
#include <cmath>

#include "kinematics/urdf/urdf_loader.h"
#include "math/transforms.h"

using IkMath::INIT_IDENTITY;
using IkMath::length;
using IkMath::Mat4;
using IkMath::translation;
using IkMath::Vec3;

namespace {

// A loaded arm's reach is shown as this many scene units, about the demo arm's own height, so
// that the demo's camera, clip planes and point sizes suit it as they suit the demo arm.
constexpr float SCENE_REACH = 1.5f;

Mat4 uniform_scaling(float factor) {
    Mat4 result(INIT_IDENTITY);
    result(0, 0) = factor;
    result(1, 1) = factor;
    result(2, 2) = factor;
    return result;
}

Vec3 origin_of(const Mat4& transform) {
    return Vec3(transform(0, 3), transform(1, 3), transform(2, 3));
}

// A loaded arm's markers keep the demo arm's size while its joints lie at least this many scene
// units apart; closer joints get markers as much smaller, down to kLeastMarkerScale, below which
// the bones drawn over them would hide them. The demo arm's markers are about 0.11 units across,
// so that a marker takes at most about half the room between two joints.
constexpr float kMarkerSpacing = 0.2f;
constexpr float kLeastMarkerScale = 0.45f;

// The first joint that moves anything: the base's turn or slide.
const Linkra::JointBase* base_joint(const Linkra::UrdfRobot& robot) {
    for (const auto& joint : robot.skeleton.joints) {
        if (joint->dof_x.enabled || joint->dof_slide.enabled) {
            return joint.get();
        }
    }
    return nullptr;
}

// The turn that brings the file's up axis onto the scene's y, the scene being Y-up.
Mat4 up_turn(UpAxis up) {
    Mat4 turn(INIT_IDENTITY);
    if (up == UpAxis::z) {
        // x stays, y' = z, z' = -y.
        turn(1, 1) = 0;
        turn(1, 2) = 1;
        turn(2, 1) = -1;
        turn(2, 2) = 0;
    } else if (up == UpAxis::x) {
        // A quarter turn about z: y' = x, x' = -y.
        turn(0, 0) = 0;
        turn(0, 1) = -1;
        turn(1, 0) = 1;
        turn(1, 1) = 0;
    }
    return turn;
}

// The file's frame in the arm's world: turned to stand up, with the base link (the first movable
// joint's parent; the loader refuses a tip with no movable joint above it) at the origin.
Mat4 placement(const Linkra::UrdfRobot& robot, UpAxis up) {
    const Mat4 turn = up_turn(up);
    const Vec3 base = origin_of(turn * base_joint(robot)->parent->frame_transform());
    return translation(-1.0f * base) * turn;
}

// The polyline from the scene's origin through the pivots above the effector to the effector:
// its segments are rigid, so its length does not depend on the pose.
float chain_length(const Linkra::Effector& effector) {
    std::vector<Vec3> points{effector.world_position()};
    for (const Linkra::RigidBody* body = effector.body; body->parent_joint != nullptr;
         body = body->parent_joint->parent) {
        points.push_back(body->parent_joint->world_pivot());
    }
    points.emplace_back(0, 0, 0);
    float length_sum = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length_sum += length(points[i] - points[i - 1]);
    }
    return length_sum;
}

// The shortest distance in the arm's world between neighbours of its drawn points along a chain
// that is more than a hundredth of its reach (joints at one point always share a marker).
float shortest_spacing(const LoadedArm& arm) {
    float shortest = arm.reach;
    for (const Linkra::UrdfTip& tip : arm.robot->tips) {
        Vec3 last = tip.effector->world_position();
        for (const Linkra::RigidBody* body = tip.effector->body; body->parent_joint != nullptr;
             body = body->parent_joint->parent) {
            const Vec3 pivot = body->parent_joint->world_pivot();
            if (const float spacing = length(pivot - last); spacing > arm.reach / 100) {
                shortest = std::min(shortest, spacing);
            }
            last = pivot;
        }
    }
    return shortest;
}

// The base, every joint's pivot and the tips, in the arm's world.
std::vector<Vec3> arm_points(const LoadedArm& arm) {
    std::vector<Vec3> points{Vec3(0, 0, 0)};
    for (const auto& joint : arm.robot->skeleton.joints) {
        points.push_back(joint->world_pivot());
    }
    for (const Linkra::UrdfTip& tip : arm.robot->tips) {
        points.push_back(tip.effector->world_position());
    }
    return points;
}

// The arm that the text read from path describes, or null with error.
std::unique_ptr<LoadedArm> arm_from_text(const std::string& text, const std::string& path,
                                         const std::vector<std::string>& tips, UpAxis up,
                                         const std::vector<std::string>& package_paths,
                                         std::string& error) {
    std::unique_ptr<Linkra::UrdfRobot> robot =
        Linkra::load_urdf_text(text, path, tips, error, package_paths);
    if (robot == nullptr) {
        return nullptr;
    }
    auto arm = std::make_unique<LoadedArm>();
    arm->path = path;
    arm->tips = tips;
    arm->package_paths = package_paths;
    arm->text = text;
    arm->up_asked = up;
    arm->up = up == UpAxis::automatic ? file_up_axis(*robot) : up;
    arm->placement = placement(*robot, arm->up);
    // The root body hangs on nothing: its child attachment carries the whole arm.
    Linkra::RigidBody& root = *robot->skeleton.bodies.front();
    root.child_attachment = arm->placement * root.child_attachment;
    arm->robot = std::move(robot);
    put_arm_at_start(*arm);
    arm->start_points = arm_points(*arm);
    for (const Linkra::UrdfTip& tip : arm->robot->tips) {
        arm->reach = std::max(arm->reach, chain_length(*tip.effector));
    }
    // An arm of no length (every joint at one point) is shown at the file's own size.
    if (arm->reach > 0) {
        arm->scene_scale = SCENE_REACH / arm->reach;
        arm->grid_cell = grid_cell_for_reach(arm->reach);
        arm->marker_scale = std::clamp(shortest_spacing(*arm) * arm->scene_scale / kMarkerSpacing,
                                       kLeastMarkerScale, 1.0f);
    }
    return arm;
}

}  // namespace

std::unique_ptr<LoadedArm> load_arm(const std::string& path, const std::vector<std::string>& tips,
                                    std::string& error, UpAxis up,
                                    const std::vector<std::string>& package_paths) {
    std::string text;
    if (!Linkra::read_urdf_file(path, text, error)) {
        return nullptr;
    }
    return arm_from_text(text, path, tips, up, package_paths, error);
}

std::unique_ptr<LoadedArm> copy_arm(const LoadedArm& arm) {
    // The same text has been read once already: it is read the same way again.
    std::string error;
    return arm_from_text(arm.text, arm.path, arm.tips, arm.up_asked, arm.package_paths, error);
}

void put_arm_at_start(LoadedArm& arm) {
    Linkra::UrdfRobot& robot = *arm.robot;
    for (int i = 0; i < static_cast<int>(robot.joints.size()); ++i) {
        robot.set_joint_value(i, 0);
    }
    // Position goals: the tool follows the drag and turns as it must. Pose goals held at the
    // start rotation would match how a robot's tool is jogged, but measured here they stall:
    // the WAM stands at full stretch at its zero pose, and no method brings its tool a third of
    // a metre down at that orientation (README's benchmark shows pose goals as every method's
    // weak side). An orientation goal is set from the panel or by turning the goal.
    for (const Linkra::UrdfTip& tip : robot.tips) {
        tip.effector->goal = tip.effector->world_position();
        tip.effector->clear_orientation_goal();
    }
}

UpAxis file_up_axis(const Linkra::UrdfRobot& robot) {
    const Linkra::JointBase* joint = base_joint(robot);
    const Linkra::RigidBody* child = nullptr;
    for (const auto& body : robot.skeleton.bodies) {
        if (body->parent_joint == joint) {
            child = body.get();
        }
    }
    // The joint's frame as the file writes it (before its axis is turned onto the degree of
    // freedom's own): the child link's frame with the joint at zero.
    const Mat4 frame =
        joint->parent->child_attachment_transform() * child->parent_attachment_inverse;
    // Within about 25 degrees of the file's Y.
    return std::fabs(frame(1, 2)) > 0.9f ? UpAxis::y : UpAxis::z;
}

Mat4 ArmScene::world_view(const Mat4& camera_view) const {
    return camera_view * uniform_scaling(scale);
}

Mat4 ArmScene::cell_model() const {
    return uniform_scaling(grid_cell);
}

float grid_cell_for_reach(float reach) {
    const float fifth = reach / 5;
    const float power = std::pow(10.0f, std::floor(std::log10(fifth)));
    for (const float step : {1.0f, 2.0f, 5.0f}) {
        if (fifth <= step * power) {
            return step * power;
        }
    }
    return 10 * power;
}
