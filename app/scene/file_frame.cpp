#include "app/scene/file_frame.h"

#include <cstdio>

#include "app/scene/shown_arm.h"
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

// The effector's goal, its position given in the line's frame, and its orientation, if it has
// one, turned into that frame by to_frame.
void append_goal(std::string& line, const Vec3& position, const Linkra::Effector& effector,
                 const Mat3& to_frame) {
    append_numbers(line, position);
    if (effector.has_orientation_goal()) {
        append_numbers(line, Linkra::rpy_from_rotation(to_frame * effector.orientation_goal()));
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
        append_goal(line, file_point(arm, tip.effector->goal), *tip.effector,
                    transpose(Mat3(arm.placement)));
    }
    return line;
}

std::string shown_goal_line() {
    if (const LoadedArm* arm = demo_shown_arm.loaded(); arm != nullptr) {
        return goal_line(*arm);
    }
    std::string line;
    for (const Linkra::Effector* effector : demo_shown_arm.effectors()) {
        append_goal(line, effector->goal, *effector, Mat3(IkMath::INIT_IDENTITY));
    }
    return line;
}
