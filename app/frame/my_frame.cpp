/*
 * Handles the demo window's events. Keys go through the controls table to actions on solving, the
 * camera, the panel and pictures, and mouse input orbits and zooms the camera. A shown panel sees
 * keys, typed text and input first; it swallows keys while typing and holds the mouse away from
 * the camera.
 */
#include "app/frame/my_frame.h"

#include <cstdio>
#include <iterator>

#include "app/cli/controls.h"
#include "app/frame/robot_visuals.h"
#include "app/panel/panel.h"
#include "app/panel/panel_width.h"
#include "app/pictures/window_picture.h"
#include "app/scene/camera.h"
#include "app/scene/demo_arm.h"
#include "app/scene/demo_state.h"
#include "app/scene/file_frame.h"
#include "app/scene/robot_look.h"
#include "app/scene/shown_arm.h"
#include "app/scene/view_framing.h"
#include "app/solving/solving.h"
#include "platform/key_codes.h"
#include "render/fbo.h"
#include "render/objects.h"
#include "render/shading/shader_program.h"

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
    // With a loaded arm, the camera start is fitted to the arm for the window's size, less the
    // panel and both its margins. The demo arm keeps the start that was set before.
    if (const LoadedArm* arm = demo_shown_arm.loaded(); arm != nullptr) {
        const FramedView view =
            arm_start_view(*arm, demo_width, demo_height, kPanelWidth + 2 * kPanelMargin);
        set_camera_start(CameraStart{view.target, view.radius});
    }
    // Runs in both cases, so C returns the camera to its start whether or not an arm is loaded.
    reset_camera();
}

// The window stays open until the loop ends and the frame is deleted.
void MyFrame::on_frame_close(const Zeph::Input::Events::EventFrameClose&) {
    demo_running = false;
}

void MyFrame::on_key_down(const Zeph::Input::Events::EventKeyDown& event) {
    // The panel sees every key first, but shortcuts still run unless it is typing.
    if (panel_shown_) {
        panel_->key_pressed(static_cast<std::uint32_t>(event.key));
        // The keys then edit the panel's text field.
        if (panel_->typing()) {
            return;
        }
    }
    // control_of_key fills place with the key's position among its control's keys; ChooseMethod
    // uses it, e.g. the third key picks kSolverMethods[2].
    int place = 0;
    const Control* control = control_of_key(static_cast<std::uint32_t>(event.key), place);
    if (control == nullptr) {
        return;
    }
    switch (control->action) {
        case ControlAction::Quit:
            demo_running = false;
            break;
        case ControlAction::SolveOnce:
            // Once per key-down, so a held key solves again with every auto-repeat.
            solving_.control.solve_once();
            break;
        case ControlAction::TogglePause:
            // Toggles and one-shot actions ignore auto-repeat, so a held key acts once.
            if (!event.repeat) {
                solving_.control.toggle_pause();
            }
            break;
        case ControlAction::ResetArm:
            solving_.reset_arm();
            watch_.restart();
            break;
        case ControlAction::ResetCamera:
            frame_view();
            break;
        case ControlAction::PrintGoalLine:
            if (!event.repeat) {
                std::printf("%s\n", shown_goal_line().c_str());
                std::fflush(stdout);
            }
            break;
        case ControlAction::CycleRobotLook:
            // Looks apply only to a loaded arm; with the demo arm the key does nothing.
            if (!event.repeat && demo_shown_arm.loaded() != nullptr) {
                demo_robot_look = next_robot_look(demo_robot_look);
            }
            break;
        case ControlAction::TogglePanel:
            if (!event.repeat) {
                show_panel(!panel_shown_);
            }
            break;
        case ControlAction::SavePicture:
            if (!event.repeat) {
                // Counted rather than saved at once, so several presses between draws each still
                // count.
                ++pictures_pressed_;
            }
            break;
        case ControlAction::ChooseMethod:
            // The keys of the run choose the methods in the order of kSolverMethods.
            demo_skeleton->solver_settings.method = Linkra::kSolverMethods[place];
            break;
        default:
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
    // While the panel holds the mouse, camera gestures are dropped, so a drag over the panel
    // cannot orbit the view.
    if (!panel_has_mouse()) {
        const bool orbiting =
            input.right_down && gesture_does(Gesture::RightDrag, ControlAction::OrbitCamera);
        // Scroll reaches the camera only when the wheel maps to Zoom under the held modifiers.
        // Otherwise 0 is passed, and orbit_and_zoom still runs for orbiting.
        const bool zooming = gesture_does(Gesture::Wheel, ControlAction::Zoom);
        orbit_and_zoom(orbiting, input.dx, input.dy, zooming ? input.scroll_y : 0);
    }
}

void MyFrame::show_panel(bool shown) {
    // Hiding never frees the panel, so its state survives until it is shown again.
    if (shown && panel_ == nullptr) {
        panel_ = std::make_unique<DemoPanel>();
    }
    panel_shown_ = shown;
}

void MyFrame::open_arm_file(const std::string& path) {
    // Called first because panel_ stays null until the panel is first shown.
    show_panel(true);
    panel_->request_load(path);
}

bool MyFrame::gesture_does(Gesture gesture, ControlAction action) const {
    const Zeph::Input::InputState& input = input_state();
    // Ctrl and Shift are read at each call, so the same gesture can map to different actions
    // depending on the modifiers held.
    const Control* control =
        control_of_gesture(gesture, input.is_key_down(Zeph::Input::KEY_CONTROL),
                           input.is_key_down(Zeph::Input::KEY_SHIFT));
    return control != nullptr && control->action == action;
}

bool MyFrame::panel_has_mouse() const {
    // The shown check comes first because panel_ is null before the panel is first shown.
    return panel_shown_ && panel_->wants_mouse();
}
