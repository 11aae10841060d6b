// The Windows build on a machine without OpenCL.dll, which comes with a graphics driver's
// OpenCL support and is missing where there is none: the demo uses no OpenCL, so it starts,
// draws and ends there as anywhere else. Wine is told not to load its OpenCL.dll.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/app/demo_command.h"
#include "tests/support/demo_session.h"

using IkMath::Vec3;

namespace {

TEST(DemoWithoutOpenClWineTest, StartsDrawsTheArmAndEndsWithStatusZero) {
    const char* overrides = std::getenv("WINEDLLOVERRIDES");
    std::string without_opencl = overrides != nullptr ? std::string(overrides) + ";" : "";
    without_opencl += "opencl=";
    std::vector<std::string> command = demo_command();
    command.insert(command.begin(), {"env", "WINEDLLOVERRIDES=" + without_opencl});

    DemoSession demo(command);
    const ScreenPoint effector = project_to_window(Vec3(0, 0, 1), CameraState(), 1024, 768);
    const DemoSession::Rgb yellow{255, 255, 0};
    const auto shows_effector = [&](const DemoSession::Image& image) {
        return image.count_near(effector.x, effector.y, 5, yellow, 60) >= 30;
    };
    EXPECT_TRUE(shows_effector(demo.screenshot_showing(shows_effector)))
        << "effector at its start goal";
    demo.request_close();
    EXPECT_EQ(demo.wait_for_exit(20), 0);
}

}  // namespace
