#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frame_base.h"
#include "platform/message_parameters.h"
#include "platform/registry.h"
#include "tests/platform/event_log_frame.h"
#include "tests/platform/shown_frame_test.h"

#include "platform/win32/windows_api.h"

// Frames of the Win32 backend as real windows of the system (under wine: on an X server with a
// window manager), driven by input injected in-process.

using Strings = std::vector<std::string>;
using Zeph::Frame::SHOW_NORMAL;

namespace {

HWND hwnd_of(const Zeph::Frame::FrameBase& frame) {
    return reinterpret_cast<HWND>(frame.native_window().handle());
}

void send_key(WORD key, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
}

void send_mouse(DWORD flags, int data = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.mouseData = static_cast<DWORD>(data);
    SendInput(1, &input, sizeof input);
}

}  // namespace

class Win32FrameWmTest : public ShownFrameTest<EventLogFrame, 120, 90, 320, 240> {
  protected:
    Win32FrameWmTest() : hwnd(hwnd_of(*frame)) {
        EXPECT_TRUE(pump_until([&] {
            return IsWindowVisible(hwnd) && frame->x() == X && frame->y() == Y &&
                   frame->width() == WIDTH && frame->height() == HEIGHT;
        }));
        frame->log.clear();
    }

    // Brings the frame to the front so that injected keys and wheel turns reach it.
    void focus() {
        SetForegroundWindow(hwnd);
        EXPECT_TRUE(pump_until([&] { return GetForegroundWindow() == hwnd; }));
    }

    // Puts the cursor on a client-area point and waits until the frame has seen it there.
    void point_at(int x, int y) {
        POINT point{x, y};
        ClientToScreen(hwnd, &point);
        SetCursorPos(point.x, point.y);
        EXPECT_TRUE(pump_until([&] {
            return frame->input_state().x == x && frame->input_state().y == y;
        })) << x
            << " " << y;
    }

    HWND hwnd;
};

TEST_F(Win32FrameWmTest, WindowHasTheClassTitleClientSizeAndPositionAskedFor) {
    wchar_t text[64] = {};
    GetClassNameW(hwnd, text, 64);
    EXPECT_EQ(std::wstring(text), L"window0");
    GetWindowTextW(hwnd, text, 64);
    EXPECT_EQ(std::wstring(text), L"Zeph test frame");

    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right - client.left, WIDTH);
    EXPECT_EQ(client.bottom - client.top, HEIGHT);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    EXPECT_EQ(origin.x, X);
    EXPECT_EQ(origin.y, Y);

    // The frame's style: sizing frame, caption, border, both boxes and the system menu.
    const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    const DWORD asked = WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_THICKFRAME | WS_CAPTION |
                        WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU;
    EXPECT_EQ(style & asked, asked) << std::hex << style;
    EXPECT_EQ(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
}

// Win32 sends WM_SIZE and WM_MOVE from inside MoveWindow: the frame hears of its new geometry
// before set_size and set_position return, without a message being drained.
TEST_F(Win32FrameWmTest, ResizingAndMovingReportTheClientGeometryAtOnce) {
    frame->set_size(400, 300);
    EXPECT_TRUE(frame->logged("resize 400 300"));
    frame->set_position(200, 150);
    EXPECT_TRUE(frame->logged("frame_move 200 150"));
    EXPECT_EQ(frame->x(), 200);
    EXPECT_EQ(frame->width(), 400);
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 300);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    EXPECT_EQ(origin.x, 200);
    EXPECT_EQ(origin.y, 150);
}

TEST_F(Win32FrameWmTest, KeysArriveWithTheirVirtualKeyCodes) {
    focus();
    struct Case {
        WORD key;
        const char* name;
    };
    const Case cases[] = {{'S', "83"}, {VK_ESCAPE, "27"}, {VK_SHIFT, "16"}};
    for (const Case& c : cases) {
        frame->log.clear();
        send_key(c.key, true);
        EXPECT_TRUE(pump_until([&] { return frame->logged(std::string("key_down ") + c.name); }))
            << c.name;
        EXPECT_TRUE(frame->input_state().is_key_down(c.key)) << c.name;
        send_key(c.key, false);
        EXPECT_TRUE(pump_until([&] { return frame->logged(std::string("key_up ") + c.name); }))
            << c.name;
        EXPECT_FALSE(frame->input_state().is_key_down(c.key)) << c.name;
        EXPECT_EQ(frame->lines("key_"),
                  (Strings{std::string("key_down ") + c.name, std::string("key_up ") + c.name}));
    }
}

// Windows sends a held key's auto-repeat as another key-down with the previous key state in
// bit 30; the backend passes it on, and the event says it is a repeat. Posted as Windows
// queues them: wine's injected input (SendInput) leaves the bit clear.
TEST_F(Win32FrameWmTest, KeyDownWithThePreviousKeyStateIsARepeat) {
    constexpr UINT scan_code = 0x1F;
    const auto parameter = [](bool was_down) {
        return static_cast<LPARAM>(Zeph::Native::key_parameter(scan_code, was_down));
    };
    PostMessageW(hwnd, WM_KEYDOWN, 'S', parameter(false));
    PostMessageW(hwnd, WM_KEYDOWN, 'S', parameter(true));
    PostMessageW(hwnd, WM_KEYUP, 'S', parameter(true));
    PostMessageW(hwnd, WM_KEYDOWN, 'S', parameter(false));
    EXPECT_TRUE(pump_until([&] { return frame->lines("key_").size() == 4; }));
    EXPECT_EQ(frame->lines("key_"),
              (Strings{"key_down 83", "key_down 83 repeat", "key_up 83", "key_down 83"}));
}

TEST_F(Win32FrameWmTest, PointerAndButtonsArriveInClientCoordinates) {
    focus();
    point_at(30, 40);
    point_at(35, 38);
    EXPECT_TRUE(frame->logged("move 35 38 5 -2"));
    struct Case {
        DWORD down, up;
        const char* name;
    };
    const Case cases[] = {{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, "left"},
                          {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, "middle"},
                          {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, "right"}};
    for (const Case& c : cases) {
        frame->log.clear();
        send_mouse(c.down);
        EXPECT_TRUE(pump_until([&] { return frame->logged(std::string(c.name) + "_down"); }));
        send_mouse(c.up);
        EXPECT_TRUE(pump_until([&] { return frame->logged(std::string(c.name) + "_up"); }));
    }
    EXPECT_FALSE(frame->input_state().left_down);
    EXPECT_FALSE(frame->input_state().right_down);
    EXPECT_EQ(frame->input_state().x, 35);
}

// One notch is 120 units; the window procedure multiplies it by 120 once more.
TEST_F(Win32FrameWmTest, WheelNotchesGiveScaledAmountsBothWays) {
    focus();
    point_at(50, 50);
    struct Case {
        DWORD flags;
        int data;
        const char* expected;
    };
    const Case cases[] = {{MOUSEEVENTF_WHEEL, 120, "scroll 0 14400"},
                          {MOUSEEVENTF_WHEEL, -120, "scroll 0 -14400"},
                          {MOUSEEVENTF_HWHEEL, 120, "scroll 14400 0"},
                          {MOUSEEVENTF_HWHEEL, -120, "scroll -14400 0"}};
    for (const Case& c : cases) {
        frame->log.clear();
        send_mouse(c.flags, c.data);
        EXPECT_TRUE(pump_until([&] { return frame->logged(c.expected); })) << c.expected;
        EXPECT_EQ(frame->input_state().scroll_y, 0);
    }
}

// The system menu's Close (what the close box and the window manager's close ask for) makes
// default processing send WM_CLOSE straight to the window procedure; the window stays.
TEST_F(Win32FrameWmTest, CloseRequestArrivesAsCloseAndLeavesTheWindowShown) {
    PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(pump_until([&] { return frame->logged("close"); }));
    Zeph::Input::process_messages();
    EXPECT_EQ(frame->lines("close"), Strings{"close"});
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_TRUE(IsWindowVisible(hwnd));
}

// A tool window's title bar is lower than a normal one's: the outer rectangle must be
// computed with the window's extended style for the client area to land as asked.
TEST(Win32ToolFrameWmTest, ClientAreaOfAToolWindowLandsWhereAsked) {
    Zeph::initialize();
    {
        Zeph::Frame::FrameBase frame(
            nullptr,
            Zeph::Flags::STYLE_TOOL | Zeph::Flags::STYLE_TITLEBAR | Zeph::Flags::STYLE_BORDER,
            Zeph::Flags::BUTTON_CLOSE);
        frame.set_size(200, 100);
        frame.set_position(100, 100);
        frame.set_show_state(SHOW_NORMAL, 0);
        const HWND window = hwnd_of(frame);
        EXPECT_NE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
        EXPECT_TRUE(pump_until([&] { return IsWindowVisible(window) != FALSE; }));
        RECT client{};
        GetClientRect(window, &client);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        EXPECT_EQ(client.right, 200);
        EXPECT_EQ(client.bottom, 100);
        EXPECT_EQ(origin.x, 100);
        EXPECT_EQ(origin.y, 100);
        EXPECT_EQ(frame.height(), 100);
    }
    Zeph::deinitialize();
}
