// The X error trap on the real server: requests that fail are caught, and the first failure is
// kept in Xlib's own words with the request that failed.

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/x11/x_error_trap.h"
#include "tests/support/precondition_recorder.h"

using Zeph::Native::X11::XErrorTrap;

class XErrorTrapTest : public ::testing::Test {
  protected:
    XErrorTrapTest() : display(XOpenDisplay(nullptr)) {
        if (display == nullptr) {
            ADD_FAILURE() << "the tests need an X display (DISPLAY)";
            std::abort();
        }
        // A window that is gone: Xlib hands out no id twice.
        bad_window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XDestroyWindow(display, bad_window);
        XSync(display, False);
    }
    ~XErrorTrapTest() override { XCloseDisplay(display); }

    Display* display;
    Window bad_window = 0;
};

TEST_F(XErrorTrapTest, FirstFailedRequestIsKeptWithXlibsText) {
    XErrorTrap trap(display);
    EXPECT_EQ(trap.error_code(), 0);
    EXPECT_EQ(trap.message(), "");
    XMapWindow(display, bad_window);
    XUnmapWindow(display, bad_window);
    EXPECT_EQ(trap.error_code(), BadWindow);
    EXPECT_EQ(trap.message(), "X_MapWindow: BadWindow (invalid Window parameter)");
}

TEST_F(XErrorTrapTest, FailureIsReportedAsTheFailureOfWhatWasAsked) {
    PreconditionRecorder recorder;
    XErrorTrap trap(display);
    EXPECT_FALSE(trap.failed("nothing yet"));
    EXPECT_TRUE(recorder.messages().empty());
    XRaiseWindow(display, bad_window);
    EXPECT_TRUE(trap.failed("raising the window"));
    EXPECT_EQ(recorder.messages(),
              std::vector<std::string>{
                  "raising the window failed: X_ConfigureWindow: BadWindow (invalid Window "
                  "parameter)"});
}

// A trap catches only what happens in its lifetime: the next one starts clean.
TEST_F(XErrorTrapTest, EachTrapStartsWithoutAnError) {
    {
        XErrorTrap trap(display);
        XMapWindow(display, bad_window);
        EXPECT_NE(trap.error_code(), 0);
    }
    XErrorTrap trap(display);
    EXPECT_EQ(trap.error_code(), 0);
}
