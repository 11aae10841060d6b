// The X server going away under the running demo: run on a server of the test's own, which
// the test ends.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/app/demo_session.h"

TEST(DemoServerLossXTest, ServerGoingAwayEndsTheDemoWithOneLineAndStatusOne) {
    const char* server = std::getenv("IK_XVFB_PID");
    ASSERT_NE(server, nullptr) << "run on a server of the test's own (run_on_own_server.sh)";
    const std::string output =
        testing::TempDir() + "demo_server_loss_output_" + std::to_string(getpid()) + ".txt";
    DemoSession demo(IK_DEMO, output);
    demo.close_connection();
    ASSERT_EQ(kill(std::atoi(server), SIGKILL), 0);
    EXPECT_EQ(demo.wait_for_exit(20), 1);

    // One line naming the display, and nothing from Xlib or the drivers.
    std::ifstream file(output);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_TRUE(std::regex_match(
        text.str(), std::regex("Zeph: lost the connection to X display \":[0-9]+\"; [^\n]*\n")))
        << text.str();
}
