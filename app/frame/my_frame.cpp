#include "app/frame/my_frame.h"

#include <cstdio>
#include <iterator>

#include "app/panel/panel.h"
#include "app/panel/panel_width.h"
#include "app/pictures/window_picture.h"
#include "app/scene/camera.h"
#include "app/scene/demo_arm.h"
#include "app/scene/demo_state.h"
#include "app/scene/file_frame.h"
#include "app/scene/shown_arm.h"
#include "app/scene/view_framing.h"
#include "app/solving/solving.h"
#include "platform/key_codes.h"
#include "render/fbo.h"
#include "render/objects.h"

using Zeph::Input::KEY_ESCAPE;
using Zeph::Input::KEY_F1;
using Zeph::Input::KEY_F12;
using Zeph::Input::KEY_SPACE;

namespace {

// The letter and digit keys the demo reacts to, whose codes are their ASCII codes.
constexpr std::uint32_t KEY_C = 'C';
constexpr std::uint32_t KEY_H = 'H';
constexpr std::uint32_t KEY_P = 'P';
constexpr std::uint32_t KEY_R = 'R';
constexpr std::uint32_t KEY_S = 'S';
constexpr std::uint32_t KEY_1 = '1';
constexpr std::uint32_t KEY_NUMPAD1 = Zeph::Input::KEY_NUMPAD0 + 1;

}  // namespace

MyFrame::MyFrame(DemoSolving& solving)
    : FrameBase(
          nullptr,
          Zeph::Flags::STYLE_BORDER | Zeph::Flags::STYLE_TITLEBAR | Zeph::Flags::STYLE_RESIZABLE,
          Zeph::Flags::BUTTON_MINIMIZE | Zeph::Flags::BUTTON_MAXIMIZE | Zeph::Flags::BUTTON_CLOSE),
      solving_(solving) {
    create_drawing_resources();
    set_title("Inverse Kinematics - Corvandi - 2014");
    set_size(demo_width, demo_height);
    set_position(200, 100);
    set_show_state(Zeph::Frame::SHOW_NORMAL, 0);
    frame_view();
}

void MyFrame::frame_view() {
    if (const LoadedArm* arm = demo_shown_arm.loaded(); arm != nullptr) {
        const FramedView view =
            arm_start_view(*arm, demo_width, demo_height, kPanelWidth + 2 * kPanelMargin);
        set_camera_start(CameraStart{view.target, view.radius});
    }
    reset_camera();
}

// The window stays open until the loop ends and the frame is deleted.
void MyFrame::on_frame_close(const Zeph::Input::Events::EventFrameClose&) {
    demo_running = false;
}

void MyFrame::on_key_down(const Zeph::Input::Events::EventKeyDown& event) {
    if (panel_shown_) {
        panel_->key_pressed(static_cast<std::uint32_t>(event.key));
        // The keys then edit the panel's text field.
        if (panel_->typing()) {
            return;
        }
    }
    switch (event.key) {
        case KEY_ESCAPE:
            demo_running = false;
            break;
        case KEY_S:
            // Once per key-down, so a held key solves again with every auto-repeat.
            solving_.control.solve_once();
            break;
        case KEY_SPACE:
            if (!event.repeat) {
                solving_.control.toggle_pause();
            }
            break;
        case KEY_R:
            solving_.reset_arm();
            watch_.restart();
            break;
        case KEY_C:
            frame_view();
            break;
        case KEY_P:
            if (!event.repeat) {
                std::printf("%s\n", shown_goal_line().c_str());
                std::fflush(stdout);
            }
            break;
        case KEY_H:
        case KEY_F1:
            if (!event.repeat) {
                show_panel(!panel_shown_);
            }
            break;
        case KEY_F12:
            if (!event.repeat) {
                ++pictures_pressed_;
            }
            break;
        default:
            // 1 to 5, on the top row or the keypad, choose the solver method in the order of
            // kSolverMethods.
            for (const int first : {static_cast<int>(KEY_1), static_cast<int>(KEY_NUMPAD1)}) {
                if (const int method = event.key - first;
                    method >= 0 && method < Linkra::kSolverMethodCount) {
                    demo_skeleton->solver_settings.method = Linkra::kSolverMethods[method];
                }
            }
            break;
    }
}

void MyFrame::on_character(const Zeph::Input::Events::EventCharacter& event) {
    if (panel_shown_) {
        panel_->typed(event.unit);
    }
}

void MyFrame::on_event(const Zeph::Input::Events::EventBase&) {
    const Zeph::Input::InputState& input = input_state();
    if (panel_shown_) {
        panel_->observe(input);
    }
    if (!panel_has_mouse()) {
        orbit_and_zoom(input.right_down, input.dx, input.dy, input.scroll_y);
    }
}

void MyFrame::show_panel(bool shown) {
    if (shown && panel_ == nullptr) {
        panel_ = std::make_unique<DemoPanel>();
    }
    panel_shown_ = shown;
}

bool MyFrame::panel_has_mouse() const {
    return panel_shown_ && panel_->wants_mouse();
}
