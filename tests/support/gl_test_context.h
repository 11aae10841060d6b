#pragma once

// A real OpenGL 4.0 core context for GL tests, current on a window of the X server named by
// DISPLAY while the object lives, with GLEW's entry points loaded. Without a display or a
// 4.0 core context the test fails; it never skips.
class GlTestContext {
  public:
    explicit GlTestContext(int width = 256, int height = 256);
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    void swap_buffers();

  private:
    int width_;
    int height_;
    struct Native;
    Native* native_;
};
