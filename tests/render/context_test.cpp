/*
 * Checks which platform calls a Zeph::Context makes on the recording fake backend. It creates a
 * legacy context and then an attribute context on a 10 x 10 private window. It makes a window
 * current only when the window changes, sets the swap interval, and ends the process with one line
 * when attribute contexts are missing. Every test calls Zeph::initialize before building a context
 * and Zeph::deinitialize after. The backend exists before either call, so it records everything,
 * and the tests clear its call list between phases so that only the step under test is compared.
 */
#include "render/context.h"

#include "platform/fake/fake_backend.h"
#include "platform/flags.h"
#include "platform/frame_base.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// A context on the recording backend. Without a real GL context GLEW loads nothing and the
// version strings read "Zeph::Unknown"; only the platform calls are observed.
class ContextTest : public testing::Test {
  protected:
    // platform is a member, so it is constructed before this body runs initialize and destroyed
    // only after the destructor's deinitialize.
    ContextTest() { Zeph::initialize(); }
    ~ContextTest() override { Zeph::deinitialize(); }

    Zeph::Native::FakeBackend platform;
};

// Written without the fixture so that each debug value gets a fresh backend and platform layer;
// the loop runs the whole sequence twice.
TEST(ContextCreationTest, CreatesTheCoreContextOnTheHiddenPrivateWindow) {
    for (const bool debug : {false, true}) {
        Zeph::Native::FakeBackend platform;
        Zeph::initialize();
        // Kept outside the inner scope so that the handle can be compared with destroyed_windows
        // after the context is gone.
        Zeph::Native::WindowHandle window = 0;
        {
            Zeph::Context context(4, 0, debug);
            ASSERT_EQ(platform.windows.size(), 1u);
            window = platform.windows[0].handle;
            EXPECT_EQ(platform.windows[0].style, 0x06000000u | 0x00C00000u | 0x80880000u);
            EXPECT_EQ(platform.windows[0].width, 10);
            EXPECT_EQ(platform.windows[0].height, 10);
            const std::string handle = std::to_string(window);
            // Only the value after 0x2094 in the attribute list follows the debug flag, "1" or
            // "0"; the fake numbers the two contexts 1 and 2 in creation order, as the "-> 1" and
            // "-> 2" results show.
            const std::string flags = debug ? "1" : "0";
            EXPECT_EQ(platform.calls_starting_with("create_context"),
                      (Calls{"create_context " + handle + " -> 1",
                             "create_context_attribs " + handle +
                                 " 0 [0x2091=4 0x2092=0 0x2093=0 0x2094=" + flags +
                                 " 0x9126=1 0] -> 2"}));
            // The legacy context is current for loading, then deleted; the new one stays.
            EXPECT_EQ(platform.calls_starting_with("make_current"),
                      (Calls{"make_current " + handle + " 1", "make_current " + handle + " 2"}));
            EXPECT_EQ(platform.calls_starting_with("delete_context"), Calls{"delete_context 1"});
            // The private window is never shown or animated; it only carries the context.
            EXPECT_TRUE(platform.calls_starting_with("show_window").empty());
            EXPECT_TRUE(platform.calls_starting_with("animate_window").empty());
            EXPECT_EQ(context.current_frame(), nullptr);
            // No real GL behind the fake: the version strings read "Zeph::Unknown".
            EXPECT_EQ(context.gl_version.major, -1);
            EXPECT_EQ(context.glsl_version.major, -1);
            // Cleared so that the checks after the scope see only what the destructor does.
            platform.calls.clear();
        }
        // Leaving the scope deletes only the attribute context (2), and the private window is the
        // one window ever destroyed.
        EXPECT_EQ(platform.calls_starting_with("delete_context"), Calls{"delete_context 2"});
        EXPECT_EQ(platform.destroyed_windows, std::vector<Zeph::Native::WindowHandle>{window});
        Zeph::deinitialize();
    }
}

// Each step expects exactly the listed make_current calls; the context is always 2, and only the
// window changes.
TEST_F(ContextTest, MakesCurrentOnlyWhenTheWindowChanges) {
    Zeph::Context context(4, 0, false);
    const std::string own = std::to_string(platform.windows[0].handle);
    Zeph::Frame::FrameBase frame(nullptr, Zeph::Flags::STYLE_BORDER, Zeph::Flags::BUTTON_CLOSE);
    const std::string framed = std::to_string(frame.native_window().handle());

    // (step, make_current calls it makes)
    struct Step {
        const char* what;
        Zeph::Frame::FrameBase* frame;
        Calls calls;
    };
    const Step steps[] = {
        {"frame", &frame, {"make_current " + framed + " 2"}},
        {"same frame again", &frame, {}},
        {"none", nullptr, {"make_current " + own + " 2"}},
        {"none again", nullptr, {}},
        {"frame after none", &frame, {"make_current " + framed + " 2"}},
    };
    // The call list is cleared per step, so a repeated target must show an empty list, meaning no
    // redundant make_current.
    for (const Step& step : steps) {
        platform.calls.clear();
        context.set_current_frame(step.frame);
        EXPECT_EQ(platform.calls, step.calls) << step.what;
        EXPECT_EQ(context.current_frame(), step.frame) << step.what;
    }

    platform.calls.clear();
    // The last step left this frame current, so naming its native window directly finds no change
    // and makes no call.
    context.set_current_window(&frame.native_window());
    EXPECT_TRUE(platform.calls.empty());
    // Going back to the private window forgets the frame.
    context.set_current_window(nullptr);
    EXPECT_EQ(platform.calls, Calls{"make_current " + own + " 2"});
    EXPECT_EQ(context.current_frame(), nullptr);
}

TEST_F(ContextTest, VsyncSetsTheSwapInterval) {
    Zeph::Context context(4, 0, false);
    platform.calls.clear();
    // true gives interval 1 and false gives 0, one call each, in call order.
    context.set_vsync(true);
    context.set_vsync(false);
    EXPECT_EQ(platform.calls, (Calls{"set_swap_interval 1", "set_swap_interval 0"}));
}

// The line names the cause in the terms of the platform the program is built for.
TEST_F(ContextTest, MissingAttributeContextsEndTheProcessWithOneLine) {
    // This style re-runs the test in the child, so the child repeats the fixture and the flag
    // change below before it constructs.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Makes the fake refuse attribute contexts, so the constructor prints one line and exits with
    // code 1.
    platform.context_attribs_supported = false;
#ifdef _WIN32
    EXPECT_EXIT(Zeph::Context(4, 0, false), testing::ExitedWithCode(1),
                "^Zeph: the OpenGL driver lacks WGL_ARB_create_context, needed for a "
                "core-profile context \\(Windows' own OpenGL 1\\.1 has none\\); install the "
                "graphics card maker's driver with OpenGL 4\\.0 or later\n$");
#else
    // The package list in the message is matched loosely, as lowercase letters, digits, spaces and
    // hyphens.
    EXPECT_EXIT(Zeph::Context(4, 0, false), testing::ExitedWithCode(1),
                "^Zeph: the X display lacks GLX_ARB_create_context, needed for a core-profile "
                "context; use Mesa's GLX \\(apt-get install [a-z0-9 -]+\\)\n$");
#endif
}

}  // namespace
