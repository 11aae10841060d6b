// A robot's goals in its file's frame: the numbers ik_solve reads for the pose the demo shows.

#include "app/scene/file_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "kinematics/roll_pitch_yaw.h"
#include "kinematics/urdf/urdf_loader.h"

using IkMath::Mat3;
using IkMath::Vec3;

namespace {

const std::string ROBOTS[] = {
    std::string(IK_DART_URDF_DIR) + "/KR5/KR5 sixx R650.urdf",
    std::string(IK_DART_URDF_DIR) + "/wam/wam.urdf",
    std::string(IK_TEST_ROBOTS_DIR) + "/ur5.urdf",
    std::string(IK_TEST_ROBOTS_DIR) + "/iiwa14.urdf",
};

std::unique_ptr<LoadedArm> load(const std::string& path, UpAxis up = UpAxis::automatic) {
    std::string error;
    std::unique_ptr<LoadedArm> arm = load_arm(path, {}, error, up);
    EXPECT_NE(arm, nullptr) << error;
    return arm;
}

std::vector<double> numbers_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> numbers;
    for (double number = 0; in >> number;) {
        numbers.push_back(number);
    }
    return numbers;
}

void expect_near(const Mat3& a, const Mat3& b, float tolerance) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(a(r, c), b(r, c), tolerance) << r << ", " << c;
        }
    }
}

// The demo stands each robot up and moves its base to the origin; in the file's frame its tool
// is where the file alone puts it, as ik_solve reads the file, whichever axis is up.
TEST(FileFrameTest, ToolInTheFilesFrameIsWhereTheFileAlonePutsIt) {
    for (const std::string& path : ROBOTS) {
        for (const UpAxis up : {UpAxis::automatic, UpAxis::x, UpAxis::y, UpAxis::z}) {
            SCOPED_TRACE(path + " up " + std::to_string(static_cast<int>(up)));
            std::unique_ptr<LoadedArm> arm = load(path, up);
            ASSERT_NE(arm, nullptr);
            std::string error;
            const std::unique_ptr<Linkra::UrdfRobot> file = Linkra::load_urdf_file(path, {}, error);
            ASSERT_NE(file, nullptr) << error;
            const Linkra::Effector& shown = *arm->robot->tips[0].effector;
            const Linkra::Effector& read = *file->tips[0].effector;
            const Vec3 position = file_point(*arm, shown.world_position());
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(position(i), read.world_position()(i), 1e-5f) << i;
            }
            expect_near(file_rotation(*arm, shown.world_rotation()), read.world_rotation(), 1e-5f);
            const Vec3 back = world_point(*arm, position);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(back(i), shown.world_position()(i), 1e-5f) << i;
            }
            expect_near(world_rotation(*arm, file_rotation(*arm, shown.world_rotation())),
                        shown.world_rotation(), 1e-5f);
        }
    }
}

// At its zero pose the six-joint arm's tool frame stands at (0.817, 0.191, -0.005) m, turned
// half a turn about x and a quarter about z: the line ik_solve would read.
TEST(FileFrameTest, GoalLineIsWhatIkSolveReadsForTheGoal) {
    std::unique_ptr<LoadedArm> arm = load(ROBOTS[2]);
    ASSERT_NE(arm, nullptr);
    Linkra::Effector& tool = *arm->robot->tips[0].effector;
    const double expected_position[] = {0.81725, 0.19145, -0.005491};

    std::vector<double> numbers = numbers_of(goal_line(*arm));
    ASSERT_EQ(numbers.size(), 3u) << "a position goal: x y z";
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(numbers[i], expected_position[i], 1e-5) << i;
    }

    tool.set_orientation_goal(tool.world_rotation());
    numbers = numbers_of(goal_line(*arm));
    ASSERT_EQ(numbers.size(), 6u) << "a pose goal: x y z roll pitch yaw";
    EXPECT_NEAR(std::fabs(numbers[3]), M_PI, 1e-4);
    EXPECT_NEAR(numbers[4], 0, 1e-4);
    EXPECT_NEAR(numbers[5], M_PI / 2, 1e-4);
    expect_near(Linkra::rotation_from_rpy(numbers[3], numbers[4], numbers[5]),
                file_rotation(*arm, tool.orientation_goal()), 1e-5f);
}

}  // namespace
