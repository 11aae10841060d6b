#include "app/scene/file_frame.h"

#include <cstdio>

#include "kinematics/roll_pitch_yaw.h"

using IkMath::Mat3;
using IkMath::Vec3;

namespace {

Vec3 offset_of(const LoadedArm& arm) {
    return Vec3(arm.placement(0, 3), arm.placement(1, 3), arm.placement(2, 3));
}

// Enough digits to read a goal back within a micrometre of a metre-sized robot.
void append_numbers(std::string& line, const Vec3& numbers) {
    for (int i = 0; i < 3; ++i) {
        char number[32];
        std::snprintf(number, sizeof number, "%.6g", static_cast<double>(numbers(i)));
        if (!line.empty()) {
            line += ' ';
        }
        line += number;
    }
}

}  // namespace

Vec3 file_point(const LoadedArm& arm, const Vec3& world_point) {
    return transpose(Mat3(arm.placement)) * (world_point - offset_of(arm));
}

Vec3 world_point(const LoadedArm& arm, const Vec3& file_point) {
    Vec3 point = Mat3(arm.placement) * file_point;
    for (int i = 0; i < 3; ++i) {
        point(i) += arm.placement(i, 3);
    }
    return point;
}

Mat3 file_rotation(const LoadedArm& arm, const Mat3& world_rotation) {
    return transpose(Mat3(arm.placement)) * world_rotation;
}

Mat3 world_rotation(const LoadedArm& arm, const Mat3& file_rotation) {
    return Mat3(arm.placement) * file_rotation;
}

std::string goal_line(const LoadedArm& arm) {
    std::string line;
    for (const Linkra::UrdfTip& tip : arm.robot->tips) {
        const Linkra::Effector& effector = *tip.effector;
        append_numbers(line, file_point(arm, effector.goal));
        if (effector.has_orientation_goal()) {
            append_numbers(
                line, Linkra::rpy_from_rotation(file_rotation(arm, effector.orientation_goal())));
        }
    }
    return line;
}
