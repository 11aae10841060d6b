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

// The scene is Y-up; URDF files are Z-up, and their Z turns onto the scene's Y (x stays,
// y' = z, z' = -y). Some files are written for a Y-up world, as dart-doc's KR5 is (its base
// hangs on a quarter turn about x): the robot's first joint, its base's turn, then turns about
// the file's Y, and that Y is kept as up. The base link (the first movable joint's parent) is
// then moved to the scene's origin, so that the robot stands on the ground at its centre.
Mat4 placement(const Linkra::UrdfRobot& robot) {
    Mat4 up(INIT_IDENTITY);
    const Linkra::JointBase* base_joint = nullptr;
    for (const auto& joint : robot.skeleton.joints) {
        if (joint->dof_x.enabled || joint->dof_slide.enabled) {
            base_joint = joint.get();
            break;
        }
    }
    const Vec3 axis =
        base_joint->dof_x.enabled ? base_joint->world_axis(0) : base_joint->world_axis(1);
    if (std::fabs(axis(1)) <= std::fabs(axis(2))) {
        up(1, 1) = 0;
        up(1, 2) = 1;
        up(2, 1) = -1;
        up(2, 2) = 0;
    }
    const Vec3 base = origin_of(up * base_joint->parent->frame_transform());
    return translation(-1.0f * base) * up;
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

// The arm that the text read from path describes, or null with error.
std::unique_ptr<LoadedArm> arm_from_text(const std::string& text, const std::string& path,
                                         const std::vector<std::string>& tips,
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
    // The root body hangs on nothing: its child attachment carries the whole arm.
    Linkra::RigidBody& root = *robot->skeleton.bodies.front();
    root.child_attachment = placement(*robot) * root.child_attachment;
    arm->robot = std::move(robot);
    put_arm_at_start(*arm);
    for (const Linkra::UrdfTip& tip : arm->robot->tips) {
        arm->reach = std::max(arm->reach, chain_length(*tip.effector));
    }
    // An arm of no length (every joint at one point) is shown at the file's own size.
    if (arm->reach > 0) {
        arm->scene_scale = SCENE_REACH / arm->reach;
        arm->grid_cell = grid_cell_for_reach(arm->reach);
    }
    return arm;
}

}  // namespace

std::unique_ptr<LoadedArm> load_arm(const std::string& path, const std::vector<std::string>& tips,
                                    std::string& error,
                                    const std::vector<std::string>& package_paths) {
    std::string text;
    if (!Linkra::read_urdf_file(path, text, error)) {
        return nullptr;
    }
    return arm_from_text(text, path, tips, package_paths, error);
}

std::unique_ptr<LoadedArm> copy_arm(const LoadedArm& arm) {
    // The same text has been read once already: it is read the same way again.
    std::string error;
    return arm_from_text(arm.text, arm.path, arm.tips, arm.package_paths, error);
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
