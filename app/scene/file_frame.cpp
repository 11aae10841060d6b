/*
 * Converts points and rotations between world coordinates and a loaded arm's file frame, given by
 * the arm's placement: a rotation in its upper 3 x 3 and an offset in its fourth column. goal_line
 * writes every effector's goal on one line: three position numbers, then three roll-pitch-yaw
 * angles when the effector has an orientation goal. Stored typed angles are written as they are
 * whenever the orientation equals the one stored with them.
 */
#include "app/scene/file_frame.h"

#include <cmath>
#include <cstdio>

#include "app/scene/shown_arm.h"
#include "kinematics/roll_pitch_yaw.h"

using IkMath::Mat3;
using IkMath::Vec3;

namespace {

Vec3 offset_of(const LoadedArm& arm) {
    // The placement's fourth column is the file frame's origin in world coordinates.
    return Vec3(arm.placement(0, 3), arm.placement(1, 3), arm.placement(2, 3));
}

// Six significant digits: within ten micrometres of a metre-sized robot's goal.
void append_numbers(std::string& line, const Vec3& numbers) {
    for (int i = 0; i < 3; ++i) {
        char number[32];
        // Rounding leftovers (a pitch of 6e-18) read as the zero they are.
        const float value = std::fabs(numbers(i)) < 5e-7f ? 0.0f : numbers(i);
        std::snprintf(number, sizeof number, "%.6g", static_cast<double>(value));
        // Numbers are separated by single spaces, including between effectors, with no leading
        // space.
        if (!line.empty()) {
            line += ' ';
        }
        line += number;
    }
}

bool same(const Mat3& a, const Mat3& b) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // An exact comparison: any rounding difference recomputes the angles from the matrix.
            if (a(r, c) != b(r, c)) {
                return false;
            }
        }
    }
    return true;
}

// The effector's goal, its position given in the line's frame, and its orientation, if it has
// one, turned into that frame by to_frame.
void append_goal(std::string& line, const Vec3& position, const Linkra::Effector& effector,
                 const Mat3& to_frame, const TypedAngles& typed) {
    append_numbers(line, position);
    if (effector.has_orientation_goal()) {
        append_numbers(line, orientation_rpy(to_frame * effector.orientation_goal(), typed));
    }
}

}  // namespace

Vec3 file_point(const LoadedArm& arm, const Vec3& world_point) {
    // The transpose undoes the placement's rotation, taking it to be orthonormal. With identity
    // rotation and offset (1, 0, 0), world (1, 2, 3) becomes file (0, 2, 3).
    return transpose(Mat3(arm.placement)) * (world_point - offset_of(arm));
}

Vec3 world_point(const LoadedArm& arm, const Vec3& file_point) {
    // The inverse of file_point: rotate first, then add the offset.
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

Vec3 orientation_rpy(const Mat3& orientation, const TypedAngles& typed) {
    return same(orientation, typed.orientation) ? typed.rpy
                                                : Linkra::rpy_from_rotation(orientation);
}

std::string goal_line(const LoadedArm& arm, const std::vector<TypedAngles>& typed) {
    std::string line;
    for (std::size_t i = 0; i < arm.robot->tips.size(); ++i) {
        const Linkra::Effector& effector = *arm.robot->tips[i].effector;
        // Orientations are turned into the file frame by the same transposed rotation as
        // positions, so the whole line shares one frame. An effector without typed angles gets a
        // default-constructed entry.
        append_goal(line, file_point(arm, effector.goal), effector, transpose(Mat3(arm.placement)),
                    i < typed.size() ? typed[i] : TypedAngles());
    }
    return line;
}

std::string shown_goal_line() {
    // A loaded arm's effectors are its tips, in their order.
    const std::vector<TypedAngles>& typed = demo_shown_arm.typed_angles();
    // A loaded arm writes its goals in its file frame.
    if (const LoadedArm* arm = demo_shown_arm.loaded(); arm != nullptr) {
        return goal_line(*arm, typed);
    }
    std::string line;
    const std::vector<Linkra::Effector*>& effectors = demo_shown_arm.effectors();
    for (std::size_t i = 0; i < effectors.size(); ++i) {
        // The demo arm's goals are written in world coordinates; the identity leaves orientations
        // unchanged.
        append_goal(line, effectors[i]->goal, *effectors[i], Mat3(IkMath::INIT_IDENTITY), typed[i]);
    }
    return line;
}
