/*
 * Builds the native window that OpenGL draws into. It turns a frame's style and button flags into
 * window style bits and names each window from a file-wide counter. While the backend creates the
 * window, it lists the drawable's pixel formats and picks the first one that is_satisfactory
 * accepts. The chosen index is stored on the window, and the destructor leaves the frame registry
 * before destroying the window.
 */
#include "platform/native_window.h"

#include "math/precondition.h"
#include "platform/frame_base.h"
#include "platform/registry.h"
#include "platform/window_procedure.h"

using IkMath::check_precondition;

namespace Zeph::Frame {

namespace {

// Incremented once per constructed window and never lowered here, so class names stay distinct
// within a run: window0, window1, and so on.
std::int32_t next_window_number = 0;

// Copies each char into one UTF-16 unit, which is exact for the ASCII class names built here.
std::u16string widen(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// Slot i holds format index i + 1. A format the backend cannot describe keeps its slot as nullopt,
// so positions stay aligned with the indices.
std::vector<std::optional<Native::PixelFormatDescription>> describe_pixel_formats(
    Native::WindowHandle drawable) {
    Native::Backend& backend = Native::backend();
    std::vector<std::optional<Native::PixelFormatDescription>> formats;
    const int count = backend.pixel_format_count(drawable);
    for (int index = 1; index <= count; ++index) {
        Native::PixelFormatDescription description;
        if (backend.describe_pixel_format(drawable, index, description)) {
            formats.emplace_back(description);
        } else {
            formats.emplace_back(std::nullopt);
        }
    }
    return formats;
}

}  // namespace

// Child and sibling clipping is always set. Example: TITLEBAR and BORDER with only BUTTON_MINIMIZE
// give CLIPCHILDREN | CLIPSIBLINGS | CAPTION | BORDER | MINIMIZEBOX; dropping BORDER swaps
// WS_BORDER for WS_POPUP.
std::uint32_t window_style(const Flags::Style& style, const Flags::Button& buttons) {
    std::uint32_t bits = Native::WS_CLIPCHILDREN | Native::WS_CLIPSIBLINGS;
    if (style & Flags::STYLE_RESIZABLE) {
        bits |= Native::WS_THICKFRAME;
    }
    if (style & Flags::STYLE_TITLEBAR) {
        bits |= Native::WS_CAPTION;
    }
    if (style & Flags::STYLE_BORDER) {
        bits |= Native::WS_BORDER;
    }
    if (buttons & Flags::BUTTON_MINIMIZE) {
        bits |= Native::WS_MINIMIZEBOX;
    }
    if (buttons & Flags::BUTTON_MAXIMIZE) {
        bits |= Native::WS_MAXIMIZEBOX;
    }
    if (buttons & Flags::BUTTON_CLOSE) {
        bits |= Native::WS_POPUPWINDOW;
    }
    if (!(style & Flags::STYLE_BORDER)) {
        bits |= Native::WS_POPUP;
    }
    return bits;
}

std::uint32_t extended_window_style(const Flags::Style& style) {
    return (style & Flags::STYLE_TOOL) ? Native::WS_EX_TOOLWINDOW : 0;
}

bool is_satisfactory(const Native::PixelFormatDescription& format) {
    constexpr std::uint32_t required =
        Native::PFD_DOUBLEBUFFER | Native::PFD_SUPPORT_OPENGL | Native::PFD_DRAW_TO_WINDOW;
    // A generic format counts only if the driver accelerates it; a generic format without
    // PFD_GENERIC_ACCELERATED is rejected.
    const bool accelerated = (format.flags & Native::PFD_GENERIC_ACCELERATED) != 0 ||
                             (format.flags & Native::PFD_GENERIC_FORMAT) == 0;
    return (format.flags & required) == required && accelerated && format.stencil_bits >= 8 &&
           (format.depth_bits == 24 || format.depth_bits == 32) && format.red_bits >= 8 &&
           format.green_bits >= 8 && format.blue_bits >= 8 && format.alpha_bits >= 8 &&
           format.pixel_type == Native::PFD_TYPE_RGBA;
}

int choose_pixel_format(const std::vector<std::optional<Native::PixelFormatDescription>>& formats) {
    for (std::size_t i = 0; i < formats.size(); ++i) {
        if (formats[i] && is_satisfactory(*formats[i])) {
            // Converts the slot back to the backend's index; the web backend's single format
            // passes every test, so it yields 1.
            return static_cast<int>(i) + 1;
        }
    }
    check_precondition(false,
                       "No satisfactory pixel format could be found!  Choosing some random one.");
    // Reached only if check_precondition returns.
    return static_cast<int>(formats.size());
}

std::int32_t window_counter() {
    return next_window_number;
}

NativeWindow::NativeWindow(const Flags::Style& style, const Flags::Button& buttons,
                           FrameBase* parent, int x, int y, int width, int height) {
    check_precondition(width > 0 && height > 0, "Implementation error!");
    class_name_ = widen("window" + std::to_string(next_window_number++));
    extended_style_ = extended_window_style(style);
    Native::set_window_procedure(Input::window_procedure);
    const Native::WindowHandle parent_handle =
        parent != nullptr ? parent->native_window().handle() : 0;
    // The backend asks for the choice when the formats can be listed: on Win32 from the new
    // window's device context, on X11 from the display before the window exists.
    handle_ = Native::backend().create_window(
        extended_style_, class_name_, u"[default title]", window_style(style, buttons), x, y, width,
        height, parent_handle, [this](Native::WindowHandle drawable) {
            // Runs inside create_window, before handle_ is assigned; the index is both kept on the
            // window and returned for the backend to apply.
            pixel_format_ = choose_pixel_format(describe_pixel_formats(drawable));
            return pixel_format_;
        });
}

NativeWindow::~NativeWindow() {
    // The registry is null outside initialize and deinitialize. Erasing first means lookups by
    // this handle stop finding the frame before the window goes.
    if (FrameRegistry* frames = frame_registry()) {
        frames->erase(handle_);
    }
    Native::backend().destroy_window(handle_);
}

}  // namespace Zeph::Frame
