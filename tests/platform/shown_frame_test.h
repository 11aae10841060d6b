#pragma once

// The fixture of the backend tests on the real window system (X11, or Win32 under wine): the
// platform layer and a frame of FrameType, titled, placed and shown. Each test program waits
// in its own fixture until the window is ready, as its window system tells.

#include <gtest/gtest.h>

#include "platform/frame_base.h"
#include "platform/native.h"
#include "platform/registry.h"
#include "tests/platform/message_pump.h"

// The frame's client area goes to (X, Y) on the screen with the size WIDTH x HEIGHT.
template <typename FrameType, int X_, int Y_, int WIDTH_, int HEIGHT_>
class ShownFrameTest : public ::testing::Test {
  protected:
    static constexpr int X = X_;
    static constexpr int Y = Y_;
    static constexpr int WIDTH = WIDTH_;
    static constexpr int HEIGHT = HEIGHT_;

    ShownFrameTest() {
        Zeph::initialize();
        frame = new FrameType();
        frame->set_title("Zeph test frame");
        frame->set_size(WIDTH, HEIGHT);
        frame->set_position(X, Y);
        frame->set_show_state(Zeph::Frame::SHOW_NORMAL, 0);
        window = frame->native_window().handle();
    }
    ~ShownFrameTest() override {
        delete frame;
        Zeph::deinitialize();
    }

    FrameType* frame = nullptr;
    Zeph::Native::WindowHandle window = 0;
};
