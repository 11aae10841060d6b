#pragma once

#include "math/matrix.h"
#include "platform/frame_base.h"

namespace Vantor::FBO {
class FBO2D;
}
namespace Vantor::Objects {
class ObjectRaw;
}

// The demo window: it shows the arm, the ground grid and the goal marker, antialiased through
// an off-screen multisampled framebuffer; the right button and the wheel move the camera, the
// left button drags the goal, Escape and the close box end the loop and S solves once more.
class MyFrame : public Zeph::Frame::FrameBase {
  public:
    // Creates the drawing resources, then titles, sizes, places and shows the window.
    MyFrame();
    ~MyFrame() override;

    void on_frame_resize(const Zeph::Input::Events::EventFrameResize& event) override;
    void on_frame_close(const Zeph::Input::Events::EventFrameClose& event) override;
    void on_key_down(const Zeph::Input::Events::EventKeyDown& event) override;
    // Camera orbit and zoom, for every event.
    void on_event(const Zeph::Input::Events::EventBase& event) override;
    void draw() override;

    // Replaces the off-screen framebuffer by one of demo_width x demo_height.
    void rebuild_framebuffer();

    // Draws the drag surface into the window's depth buffer, reads the depth under the cursor
    // and moves the goal of demo_effector there. Runs at the start of draw while the left
    // button is held, with that drawing's projection in use.
    void pick_goal(const Mat4& P, const Mat4& V, const Vec3& eye);

  private:
    // The framebuffer, the two shader programs and the grid, in that order.
    void create_drawing_resources();

    Vantor::FBO::FBO2D* fbo = nullptr;
    Vantor::Objects::ObjectRaw* grid = nullptr;
};
