#pragma once

#include <memory>
#include <string>

#include "app/cli/controls.h"
#include "app/scene/goal_picking.h"
#include "app/solving/solver_watch.h"
#include "math/matrix.h"
#include "platform/frame_base.h"
#include "platform/frame_rate_limiter.h"

class DemoPanel;
struct DemoSolving;
class RobotVisuals;
struct ArmScene;

namespace Linkra {
class ReachableWorkspace;
}
namespace Vantor::FBO {
class FBO2D;
}
namespace Vantor::Objects {
class ObjectRaw;
}
namespace Vantor::Shading {
class ShaderProgram;
}

// The demo window: it shows the arm, the ground grid and the goal marker, antialiased through
// an off-screen multisampled framebuffer; the right button and the wheel move the camera, the
// left button drags the goal, Escape and the close box end the loop and S solves once more.
// Space pauses solving, R and C put the arm and the camera back to their start, H and F1 show
// the panel, M changes how a robot arm is drawn, P prints the goals as ik_solve reads them and
// F12 saves the window's picture.
class MyFrame : public Zeph::Frame::FrameBase {
  public:
    // Creates the drawing resources, then titles, sizes, places and shows the window. The keys
    // and the panel pause, step and reset solving, and the race's arms are drawn as ghosts.
    explicit MyFrame(DemoSolving& solving);
    ~MyFrame() override;

    void on_frame_resize(const Zeph::Input::Events::EventFrameResize& event) override;
    void on_frame_close(const Zeph::Input::Events::EventFrameClose& event) override;
    void on_key_down(const Zeph::Input::Events::EventKeyDown& event) override;
    // Typed text goes to the panel.
    void on_character(const Zeph::Input::Events::EventCharacter& event) override;
    // Starts a drag: its first drawn frame chooses the goal it holds.
    void on_mouse_left_down(const Zeph::Input::Events::EventMouseButtonLeftDown& event) override;
    // Camera orbit and zoom, for every event.
    void on_event(const Zeph::Input::Events::EventBase& event) override;
    void draw() override;

    // Replaces the off-screen framebuffer by one of demo_width x demo_height.
    void rebuild_framebuffer();

    // Draws the drag surface into the window's depth buffer, reads the depth under the cursor
    // and moves the held goal there, or with Ctrl held turns it by the cursor's travel. The
    // goal held is the one of demo_skeleton's effectors nearest the cursor on screen when the
    // drag began. Runs at the start of draw while the left button is held, with that drawing's
    // projection in use.
    void pick_goal(const IkMath::Mat4& P, const IkMath::Mat4& V, const IkMath::Vec3& eye);

    // The panel is created the first time it is shown.
    void show_panel(bool shown);
    bool panel_shown() const { return panel_shown_; }
    // Shows the panel, whose Robot section then loads the file at path and says how it went.
    void open_arm_file(const std::string& path);
    // The limiter whose history the panel shows as frame times.
    void set_frame_times(const Zeph::FrameRateLimiter* limiter) { limiter_ = limiter; }
    // The next draw saves the window's picture at path as a PNG, once everything is drawn, and
    // says where on standard output, or why not on standard error.
    void request_picture(const std::string& path) { picture_path_ = path; }
    // Whether the last requested picture was saved.
    bool picture_saved() const { return picture_saved_; }
    // Empty when the demo's shader programs built; otherwise one line saying which did not and
    // why, with which the program ends its start-up.
    const std::string& drawing_failure() const { return drawing_failure_; }

  private:
    // The camera at its start: the demo arm's, or a robot's start view for the window's size.
    void frame_view();
    // The framebuffer, the three shader programs (checked once, into drawing_failure_) and the
    // grid, in that order.
    void create_drawing_resources();
    // The grid and, with the panel shown, the cloud of what the arm reaches.
    void draw_ground(const IkMath::Mat4& P, const IkMath::Mat4& V, const ArmScene& scene);
    // The shown robot's visuals when they are to be drawn: null for the demo arm, a robot
    // without visuals and the skeleton-only look.
    const RobotVisuals* shown_visuals();
    // The time the limiter measured for the last frame; 1/60 s before the first.
    double last_frame_seconds() const;
    // Before the scene reads the mouse: the panel takes this frame's pointer and buttons.
    void begin_panel_frame();
    // Whether the controls table gives the gesture, with the modifiers now held, the action.
    bool gesture_does(Gesture gesture, ControlAction action) const;
    // True while the panel holds the mouse: the scene then ignores it.
    bool panel_has_mouse() const;
    // After the scene is in the window: the solver watch takes the frame, then the panel and
    // a requested picture.
    void finish_frame();
    // Saves the window's picture at path and says so; false when it could not.
    bool save_picture(const std::string& path);

    DemoSolving& solving_;
    std::unique_ptr<Vantor::FBO::FBO2D> fbo;
    // The programs demo_color_program and demo_point_program point to while the frame lives.
    std::unique_ptr<Vantor::Shading::ShaderProgram> color_program_;
    std::unique_ptr<Vantor::Shading::ShaderProgram> point_program_;
    std::unique_ptr<Vantor::Objects::ObjectRaw> grid;
    // Lights the robot's links.
    std::unique_ptr<Vantor::Shading::ShaderProgram> shaded_program_;
    // The shown robot's visuals, made the first time they are shown, and which load of a
    // robot they were made for.
    std::unique_ptr<RobotVisuals> robot_visuals_;
    int robot_visuals_load_ = 0;
    // What the arm reaches, built the first time the panel shows.
    std::unique_ptr<Vantor::Objects::ObjectRaw> workspace_cloud_;
    // The workspace the cloud shows: the one sampled for the judged tip.
    const Linkra::ReachableWorkspace* workspace_cloud_of_ = nullptr;

    std::unique_ptr<DemoPanel> panel_;
    bool panel_shown_ = false;
    SolverWatch watch_;
    // The status word last printed, empty before the first.
    std::string printed_status_;
    const Zeph::FrameRateLimiter* limiter_ = nullptr;
    std::string drawing_failure_;
    std::string picture_path_;
    bool picture_saved_ = false;
    // F12 presses since the last draw: each saves a picture under a name of its own.
    int pictures_pressed_ = 0;
    GoalDrag goal_drag_;
};
