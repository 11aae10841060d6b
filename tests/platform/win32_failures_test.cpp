#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/frame_base.h"
#include "platform/native.h"
#include "platform/native_window.h"
#include "platform/registry.h"
#include "platform/win32/system_error.h"
#include "tests/support/precondition_recorder.h"

#include "platform/win32/windows_api.h"

// The Win32 calls that make a window, failing: each failure is reported in the system's own
// words, provoked as a program could provoke it.

namespace Native = Zeph::Native;

class Win32FailureTest : public ::testing::Test {
  protected:
    Win32FailureTest() { Zeph::initialize(); }
    ~Win32FailureTest() override { Zeph::deinitialize(); }

    // A pixel-format rule that notes that it was asked and picks the given index.
    Native::PixelFormatRule pick(int index) {
        return [this, index](Native::WindowHandle) {
            rule_asked = true;
            return index;
        };
    }

    PreconditionRecorder recorder;
    bool rule_asked = false;
};

TEST_F(Win32FailureTest, SystemMessagesAreTheSystemsTextOrTheCode) {
    struct Case {
        std::uint32_t code;
        const char* text;
    };
    const Case cases[] = {
        {ERROR_CLASS_ALREADY_EXISTS, "Class already exists."},
        {ERROR_SUCCESS, "the system gives no reason"},
        // The customer bit: no system text.
        {0x2000ABCDu, "error 0x2000ABCD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Native::Win32::system_message(c.code), c.text) << c.code;
    }
}

// Window classes are named after the window counter: a class of the next name, registered
// before by someone else, is reported and then used as it is.
TEST_F(Win32FailureTest, ClassRegisteredBeforeIsReportedAndUsed) {
    const std::wstring name = L"window" + std::to_wstring(Zeph::Frame::window_counter());
    WNDCLASSW existing{};
    existing.lpfnWndProc = DefWindowProcW;
    existing.lpszClassName = name.c_str();
    ASSERT_NE(RegisterClassW(&existing), 0);
    {
        Zeph::Frame::FrameBase frame(nullptr, Zeph::Flags::STYLE_BORDER, Zeph::Flags::BUTTON_CLOSE);
        EXPECT_NE(frame.native_window().handle(), 0u);
    }
    const std::string expected = "RegisterClassW failed for window class window" +
                                 std::to_string(Zeph::Frame::window_counter() - 1) +
                                 ": Class already exists.";
    EXPECT_EQ(recorder.messages(), std::vector<std::string>{expected});
}

TEST_F(Win32FailureTest, WindowThatCannotBeMadeIsReportedAndGivesNoHandle) {
    const auto no_window = static_cast<Native::WindowHandle>(0x7FFF0000u);
    const Native::WindowHandle handle = Native::backend().create_window(
        0, u"orphan", u"orphan", WS_POPUP, 0, 0, 10, 10, no_window, pick(1));
    EXPECT_EQ(handle, 0u);
    EXPECT_FALSE(rule_asked) << "no window, no pixel format";
    EXPECT_EQ(recorder.messages(),
              std::vector<std::string>{"CreateWindowExW failed for window "
                                       "class orphan: Invalid window handle."});
}

TEST_F(Win32FailureTest, PixelFormatThatCannotBeSetIsReported) {
    Native::Backend& backend = Native::backend();
    const Native::WindowHandle handle =
        backend.create_window(0, u"bad_format", u"bad_format", WS_POPUP, 0, 0, 10, 10, 0, pick(0));
    EXPECT_NE(handle, 0u);
    EXPECT_TRUE(rule_asked);
    // Windows says why; wine's SetPixelFormat fails without an error code.
    ASSERT_EQ(recorder.messages().size(), 1u);
    const std::string& message = recorder.messages()[0];
    EXPECT_TRUE(message ==
                    "SetPixelFormat failed for pixel format 0: The pixel format is invalid." ||
                message == "SetPixelFormat failed for pixel format 0: the system gives no reason")
        << message;
    backend.destroy_window(handle);
}
