// The skeletons read from dart-doc's robot arms against forward kinematics written here from
// the files' own numbers: frame = parent · translation(xyz) · Rz(yaw) Ry(pitch) Rx(roll) ·
// rotation(axis, q), in double precision.

#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <string>
#include <vector>

#include "kinematics/rigid_body.h"
#include "kinematics/urdf/urdf_loader.h"

using IkMath::Mat4;
using IkMath::Vec3;

namespace {

// One joint of the file as written there.
struct FileJoint {
    double xyz[3];
    double rpy[3];
    double axis[3];  // zero for a fixed joint
    double lower;
    double upper;
};

struct Arm {
    const char* file;
    const char* tip;
    std::vector<FileJoint> joints;  // from the root to the tip
};

const Arm kArms[] = {
    {"KR5/KR5 sixx R650.urdf",
     "palm",
     {
         {{0, -0.5, 0}, {-1.57, 0, 0}, {0, 0, 0}, 0, 0},
         {{0, 0, 0.203}, {0, 0, 0}, {0, 0, 1}, -2.9671, 2.9671},
         {{0.075, 0.0735, 0.13}, {0, 0, 0}, {0, 1, 0}, -1.745329252, 2.35619449},
         {{0, -0.00549999999999999, 0.27}, {0, 0, 0}, {0, 1, 0}, -3.647738137, 0.959931089},
         {{0.10599996023205, -0.0680006418263501, 0.0900000000000001},
          {0, 0, 0},
          {1, 0, 0},
          -3.3161,
          3.3161},
         {{0.187000000000001, -0.0289999999999998, 0},
          {0, 0, 0},
          {0, 1, 0},
          -2.094395102,
          2.094395102},
         {{0.0519999999999999, 0.0289999999999996, 0},
          {0, 0, 0},
          {1, 0, 0},
          -6.24827872,
          6.24827872},
     }},
    {"wam/wam.urdf",
     "/wam7",
     {
         {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0},
         {{0.22, 0.14, 0.346}, {-1.1127E-16, 0, 0}, {0, 0, 1}, -2.6, 2.6},
         {{0, 0, 0}, {-1.5708, -4.0281E-16, -3.9443E-31}, {0, 0, 1}, -2.0, 2.0},
         {{0, 0, 0}, {1.5708, -3.9443E-31, 4.0281E-16}, {0, 0, 1}, -2.8, 2.8},
         {{0.045, 0, 0.55}, {-1.5708, 0, 0}, {0, 0, 1}, -0.9, 3.1},
         {{-0.045, 0, 0}, {1.5708, 0, 0}, {0, 0, 1}, -4.76, 1.24},
         {{0, 0, 0.3}, {-1.5708, 0, 0}, {0, 0, 1}, -1.6, 1.6},
         {{0, 0, 0}, {1.5708, 0, 0}, {0, 0, 1}, -3.0, 3.0},
     }},
};

bool fixed(const FileJoint& joint) {
    return joint.axis[0] == 0 && joint.axis[1] == 0 && joint.axis[2] == 0;
}

// The tip's frame for the movable joints' values q.
Eigen::Matrix4d reference_tip(const Arm& arm, const std::vector<double>& q) {
    Eigen::Affine3d frame = Eigen::Affine3d::Identity();
    std::size_t next = 0;
    for (const FileJoint& joint : arm.joints) {
        frame.translate(Eigen::Vector3d(joint.xyz[0], joint.xyz[1], joint.xyz[2]));
        frame.rotate(Eigen::AngleAxisd(joint.rpy[2], Eigen::Vector3d::UnitZ()));
        frame.rotate(Eigen::AngleAxisd(joint.rpy[1], Eigen::Vector3d::UnitY()));
        frame.rotate(Eigen::AngleAxisd(joint.rpy[0], Eigen::Vector3d::UnitX()));
        if (!fixed(joint)) {
            const Eigen::Vector3d axis(joint.axis[0], joint.axis[1], joint.axis[2]);
            frame.rotate(Eigen::AngleAxisd(q[next++], axis.normalized()));
        }
    }
    return frame.matrix();
}

// The zero pose, every lower limit, every upper limit, and a mixed pose within the limits.
std::vector<std::vector<double>> joint_vectors(const Arm& arm) {
    std::vector<std::vector<double>> vectors(4);
    int i = 0;
    for (const FileJoint& joint : arm.joints) {
        if (fixed(joint)) {
            continue;
        }
        vectors[0].push_back(0);
        vectors[1].push_back(joint.lower);
        vectors[2].push_back(joint.upper);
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
            Linkra::load_urdf_file(std::string(IK_DART_URDF_DIR) + "/" + arm.file, {}, error);
        ASSERT_TRUE(robot) << error;
        ASSERT_EQ(robot->tips.size(), 1u);
        EXPECT_EQ(robot->tips[0].link, arm.tip);
        for (const std::vector<double>& q : joint_vectors(arm)) {
            ASSERT_EQ(robot->joints.size(), q.size());
            for (std::size_t j = 0; j < q.size(); ++j) {
                robot->set_joint_value(static_cast<int>(j), q[j]);
                EXPECT_NEAR(robot->joint_value(static_cast<int>(j)), q[j], 1e-5);
            }
            const Eigen::Matrix4d expected = reference_tip(arm, q);
            const Mat4 frame = robot->tips[0].effector->body->frame_transform();
            const Vec3 tip = robot->tips[0].effector->world_position();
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
