// The skeletons read from dart-doc's robot arms against forward kinematics written here from
// the files' own numbers: frame = parent · translation(xyz) · Rz(yaw) Ry(pitch) Rx(roll) ·
// rotation(axis, q), in double precision.

#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <string>
#include <vector>

#include "kinematics/rigid_body.h"
#include "kinematics/urdf/urdf_loader.h"
#include "tests/support/dart_arm_files.h"

using IkMath::Mat4;
using IkMath::Vec3;

namespace {

// The tip's frame for the movable joints' values q.
Eigen::Matrix4d reference_tip(const Arm& arm, const std::vector<double>& q) {
    // Eigen's translate and rotate multiply on the right, so each step acts in the frame built so
    // far. Applying yaw, then pitch, then roll gives parent · translation · Rz · Ry · Rx, and the
    // joint's own turn comes last.
    Eigen::Affine3d frame = Eigen::Affine3d::Identity();
    // Only movable joints take a value from q, so q must hold exactly one entry per movable joint,
    // in file order.
    std::size_t next = 0;
    for (const FileJoint& joint : arm.joints) {
        frame.translate(Eigen::Vector3d(joint.xyz[0], joint.xyz[1], joint.xyz[2]));
        frame.rotate(Eigen::AngleAxisd(joint.rpy[2], Eigen::Vector3d::UnitZ()));
        frame.rotate(Eigen::AngleAxisd(joint.rpy[1], Eigen::Vector3d::UnitY()));
        frame.rotate(Eigen::AngleAxisd(joint.rpy[0], Eigen::Vector3d::UnitX()));
        if (!fixed(joint)) {
            const Eigen::Vector3d axis(joint.axis[0], joint.axis[1], joint.axis[2]);
            // The axis is normalized because Eigen's AngleAxis expects a unit axis. The file's
            // axis may have any length.
            frame.rotate(Eigen::AngleAxisd(q[next++], axis.normalized()));
        }
    }
    return frame.matrix();
}

// The zero pose, every lower limit, every upper limit, and a mixed pose within the limits.
std::vector<std::vector<double>> joint_vectors(const Arm& arm) {
    // Index 0 holds the zero pose, 1 the lower limits, 2 the upper limits and 3 the mixed pose.
    std::vector<std::vector<double>> vectors(4);
    int i = 0;
    for (const FileJoint& joint : arm.joints) {
        if (fixed(joint)) {
            continue;
        }
        vectors[0].push_back(0);
        vectors[1].push_back(joint.lower);
        vectors[2].push_back(joint.upper);
        // The fraction cycles through 1/4, 1/2 and 3/4 over the movable joints. With limits -1 to
        // 1 on every joint, the mixed pose is -0.5, 0, 0.5, -0.5 and so on.
        const double fraction = (i++ % 3 + 1) / 4.0;
        vectors[3].push_back(joint.lower + fraction * (joint.upper - joint.lower));
    }
    return vectors;
}

TEST(UrdfForwardKinematicsTest, TipFramesMatchTheFilesNumbers) {
    for (const Arm& arm : kArms) {
        SCOPED_TRACE(arm.file);
        std::string error;
        const std::unique_ptr<Linkra::UrdfRobot> robot =
            Linkra::load_urdf_file(dart_arm_path(arm.file), {}, error);
        ASSERT_TRUE(robot) << error;
        ASSERT_EQ(robot->tips.size(), 1u);
        EXPECT_EQ(robot->tips[0].link, arm.tip);
        for (const std::vector<double>& q : joint_vectors(arm)) {
            ASSERT_EQ(robot->joints.size(), q.size());
            for (std::size_t j = 0; j < q.size(); ++j) {
                robot->set_joint_value(static_cast<int>(j), q[j]);
                // Each value must read back as set, including the exact limits, so setting a value
                // inside its range must not change it.
                EXPECT_NEAR(robot->joint_value(static_cast<int>(j)), q[j], 1e-5);
            }
            const Eigen::Matrix4d expected = reference_tip(arm, q);
            const Mat4 frame = robot->tips[0].effector->body->frame_transform();
            const Vec3 tip = robot->tips[0].effector->world_position();
            // Only the top three rows are compared. Column 3 is the translation, which the
            // effector's world position must also match.
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 4; ++c) {
                    EXPECT_NEAR(frame(r, c), expected(r, c), 2e-5) << "element " << r << ", " << c;
                }
                EXPECT_NEAR(tip(r), expected(r, 3), 2e-5);
            }
        }
    }
}

}  // namespace
