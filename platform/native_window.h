#pragma once

// One native window that OpenGL can draw into, owned by a frame or by the rendering context:
// its class name, its window and the pixel format chosen for it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flags.h"
#include "native.h"

namespace Zeph::Frame {

class FrameBase;

// The window style bits for a frame's styles and buttons.
std::uint32_t window_style(const Flags::Style& style, const Flags::Button& buttons);
// The extended style bits for a frame's styles.
std::uint32_t extended_window_style(const Flags::Style& style);

// Whether a pixel format gives a double-buffered, accelerated RGBA8 window framebuffer with a
// 24- or 32-bit depth buffer and at least 8 stencil bits.
bool is_satisfactory(const Native::PixelFormatDescription& format);

// The index (from 1) of the first satisfactory format; formats[i] describes index i + 1 and
// is empty where describing failed. With none satisfactory, reports it and picks the last.
int choose_pixel_format(const std::vector<std::optional<Native::PixelFormatDescription>>& formats);

// The number the next window's class name will carry.
std::int32_t window_counter();

class NativeWindow {
  public:
    // Creates the hidden window with the outer rectangle given, titled "[default title]".
    NativeWindow(const Flags::Style& style, const Flags::Button& buttons, FrameBase* parent, int x,
                 int y, int width, int height);
    // Leaves the frame registry, then destroys the window.
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    Native::WindowHandle handle() const { return handle_; }
    const std::u16string& class_name() const { return class_name_; }
    int pixel_format() const { return pixel_format_; }
    // The extended style bits the window was created with.
    std::uint32_t extended_style() const { return extended_style_; }

  private:
    Native::WindowHandle handle_ = 0;
    std::u16string class_name_;
    int pixel_format_ = 0;
    std::uint32_t extended_style_ = 0;
};

}  // namespace Zeph::Frame
