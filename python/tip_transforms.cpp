/*
 * Writes the joint values into the robot, then reads each tip effector's world position and
 * rotation from a SolverPose over the skeleton. Each tip becomes one row-major 4 x 4 transform, 16
 * doubles per tip, in robot.tips order.
 */
#include "python/tip_transforms.h"

#include "kinematics/solver_pose.h"

void tip_transforms(Linkra::UrdfRobot& robot, const double* joints, double* transforms) {
    for (std::size_t i = 0; i < robot.joints.size(); ++i) {
        robot.set_joint_value(static_cast<int>(i), joints[i]);
    }
    Linkra::SolverPose pose(robot.skeleton.joints);
    for (const Linkra::UrdfTip& tip : robot.tips) {
        const IkMath::Vec3 position = pose.world_position(*tip.effector);
        const IkMath::Mat3 rotation = pose.world_rotation(*tip.effector);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                transforms[row * 4 + column] = rotation(row, column);
            }
            transforms[row * 4 + 3] = position(row);
        }
        // The bottom row is fixed at 0 0 0 1.
        transforms[12] = transforms[13] = transforms[14] = 0;
        transforms[15] = 1;
        transforms += 16;
    }
}
