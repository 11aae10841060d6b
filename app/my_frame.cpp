#include "app/my_frame.h"

#include "app/camera.h"
#include "app/demo_state.h"
#include "app/solve_step.h"

namespace {

// Virtual-key codes the demo reacts to.
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_S = 83;

}  // namespace

MyFrame::MyFrame()
    : FrameBase(
          nullptr,
          Zeph::Flags::STYLE_BORDER | Zeph::Flags::STYLE_TITLEBAR | Zeph::Flags::STYLE_RESIZABLE,
          Zeph::Flags::BUTTON_MINIMIZE | Zeph::Flags::BUTTON_MAXIMIZE | Zeph::Flags::BUTTON_CLOSE) {
    create_drawing_resources();
    set_title("Inverse Kinematics - Corvandi - 2014");
    set_size(demo_width, demo_height);
    set_position(200, 100);
    set_show_state(Zeph::Frame::SHOW_NORMAL, 0);
}

// The window stays open until the loop ends and the frame is deleted.
void MyFrame::on_frame_close(const Zeph::Input::Events::EventFrameClose&) {
    demo_running = false;
}

void MyFrame::on_key_down(const Zeph::Input::Events::EventKeyDown& event) {
    if (event.key == KEY_ESCAPE) {
        demo_running = false;
    } else if (event.key == KEY_S) {
        // Once per key-down, so a held key solves again with every auto-repeat.
        solve_step();
    }
}

void MyFrame::on_event(const Zeph::Input::Events::EventBase&) {
    const Zeph::Input::InputState& input = input_state();
    orbit_and_zoom(input.right_down, input.dx, input.dy, input.scroll_y);
}
