#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/registry.h"

// Without an X server or without GLX the program cannot run at all: it says so in one line
// and ends with status 1 instead of crashing.

namespace {

void start_with_display(const char* display) {
    if (display == nullptr) {
        unsetenv("DISPLAY");
    } else {
        setenv("DISPLAY", display, 1);
    }
    Zeph::initialize();
    Zeph::deinitialize();
    std::exit(0);
}

}  // namespace

TEST(StartupTest, WithoutDisplaySettingExplainsHowToGetOne) {
    EXPECT_EXIT(start_with_display(nullptr), ::testing::ExitedWithCode(1),
                "^Zeph: no X display: DISPLAY is not set; .*Xvfb.*\n$");
}

TEST(StartupTest, UnreachableDisplayIsNamed) {
    EXPECT_EXIT(start_with_display(":4711"), ::testing::ExitedWithCode(1),
                "^Zeph: cannot open X display \":4711\"; .*\n$");
}

// Run on a server started without GLX.
TEST(StartupTest, ServerWithoutGlxExplainsWhatToInstall) {
    EXPECT_EXIT(start_with_display(std::getenv("DISPLAY")), ::testing::ExitedWithCode(1),
                "^Zeph: X display \".*\" offers no GLX 1.3; install .*libglx-mesa0.*\n$");
}
