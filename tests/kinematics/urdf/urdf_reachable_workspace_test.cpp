// What a real robot arm reaches, read from dart-doc's files: six limited hinges about axes of
// every direction, sampled and searched as the demo arm's two are.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "kinematics/reachable_workspace.h"
#include "kinematics/urdf/urdf_loader.h"
#include "tests/support/dart_arm_files.h"

namespace {

using IkMath::length;
using IkMath::Vec3;
TEST(UrdfReachableWorkspaceTest, EveryPoseWithinTheLimitsIsReachedAndAFarPointIsNot) {
    std::string error;
    const std::unique_ptr<Linkra::UrdfRobot> robot =
        Linkra::load_urdf_file(dart_arm_path(KR5_FILE), {}, error);
    ASSERT_TRUE(robot) << error;
    ASSERT_EQ(robot->joints.size(), 6u);
    Linkra::Effector& tip = *robot->tips[0].effector;
    const Linkra::ReachableWorkspace workspace(robot->skeleton, tip, 20000);
    EXPECT_EQ(workspace.points().size(), 15625u) << "five values for each of six hinges";

    // Poses between the grid's values, each a different fraction of every joint's range.
    for (const double fraction : {0.13, 0.41, 0.77}) {
        for (std::size_t j = 0; j < robot->joints.size(); ++j) {
            const Linkra::UrdfJoint& joint = robot->joints[j];
            const double f = j % 2 == 0 ? fraction : 1 - fraction;
            robot->set_joint_value(static_cast<int>(j),
                                   joint.lower + f * (joint.upper - joint.lower));
        }
        const Vec3 reached = tip.world_position();
        EXPECT_LT(workspace.distance_outside(robot->skeleton, tip, reached), 1e-3f) << fraction;
        EXPECT_EQ(length(tip.world_position() - reached), 0) << "the arm is put back";
    }
    // Far above, the search gets nearer than the highest sample, and the arm, whose samples stay
    // within 0.8 of the file's origin, reaches no higher than 0.9.
    float highest = 0;
    for (const Vec3& point : workspace.points()) {
        highest = std::max(highest, point(2));
    }
    const float above = workspace.distance_outside(robot->skeleton, tip, Vec3(0, 0, 5));
    EXPECT_LT(above, 5 - highest);
    EXPECT_GT(above, 5 - 0.9f);
}

}  // namespace
