#pragma once

#include "platform/frame_base.h"
#include "render/context.h"

#include <memory>

// A real OpenGL 4.0 core context for GL tests, set up as the program does it: the platform
// layer, the rendering context, the rendering library, and a shown frame of the given size
// that the context is current on while the object lives. Without a display or a 4.0 core
// context the test process ends with a line saying what is missing; it never skips.
class GlTestContext {
  public:
    // With debug, every OpenGL error ends the test process with the debug-message line.
    explicit GlTestContext(int width = 256, int height = 256, bool debug = false);
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    void swap_buffers();

    Zeph::Context& context() { return *context_; }
    Zeph::Frame::FrameBase& frame() { return *frame_; }

  private:
    int width_;
    int height_;
    std::unique_ptr<Zeph::Context> context_;
    std::unique_ptr<Zeph::Frame::FrameBase> frame_;
};
