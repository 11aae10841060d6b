#pragma once

// The seam between the platform layer's logic and the window system: the few services the
// frames, the window procedure and the rendering context ask for, in Win32/WGL terms. The
// build picks the backend that provides them: over Win32 and WGL on Windows (platform/win32/),
// over Xlib and GLX elsewhere (platform/x11/); tests install a fake that records the calls and
// replays scripted messages.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace Zeph::Native {

// A top-level window (HWND); 0 is no window.
using WindowHandle = std::uintptr_t;
// An OpenGL rendering context (HGLRC); 0 is no context.
using ContextHandle = std::uintptr_t;

// Window style bits (GWL_STYLE) and extended style bits.
constexpr std::uint32_t WS_POPUP = 0x80000000u;
constexpr std::uint32_t WS_CLIPSIBLINGS = 0x04000000u;
constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000u;
constexpr std::uint32_t WS_CAPTION = 0x00C00000u;
constexpr std::uint32_t WS_BORDER = 0x00800000u;
constexpr std::uint32_t WS_SYSMENU = 0x00080000u;
constexpr std::uint32_t WS_THICKFRAME = 0x00040000u;
constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000u;
constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000u;
constexpr std::uint32_t WS_POPUPWINDOW = 0x80880000u;
constexpr std::uint32_t WS_EX_TOOLWINDOW = 0x80u;

// Show commands for show_window, and the flags of animate_window.
constexpr std::int32_t SW_HIDE = 0;
constexpr std::int32_t SW_MAXIMIZE = 3;
constexpr std::int32_t SW_SHOW = 5;
constexpr std::int32_t SW_MINIMIZE = 6;
constexpr std::int32_t SW_SHOWMINNOACTIVE = 7;
constexpr std::int32_t SW_RESTORE = 9;
constexpr std::uint32_t AW_HIDE = 0x00010000u;
constexpr std::uint32_t AW_BLEND = 0x00080000u;

// Window message numbers the window procedure handles, and the system-key messages.
constexpr std::uint32_t WM_MOVE = 3;
constexpr std::uint32_t WM_SIZE = 5;
constexpr std::uint32_t WM_KILLFOCUS = 8;
constexpr std::uint32_t WM_CLOSE = 16;
constexpr std::uint32_t WM_GETMINMAXINFO = 36;
constexpr std::uint32_t WM_KEYDOWN = 256;
constexpr std::uint32_t WM_KEYUP = 257;
// A typed character as one UTF-16 unit in the first parameter, after the key-down that typed it.
constexpr std::uint32_t WM_CHAR = 258;
// Keys with Alt held, and F10: left to default processing.
constexpr std::uint32_t WM_SYSKEYDOWN = 260;
constexpr std::uint32_t WM_SYSKEYUP = 261;
constexpr std::uint32_t WM_COMMAND = 273;
constexpr std::uint32_t WM_MOUSEMOVE = 512;
constexpr std::uint32_t WM_LBUTTONDOWN = 513;
constexpr std::uint32_t WM_LBUTTONUP = 514;
constexpr std::uint32_t WM_RBUTTONDOWN = 516;
constexpr std::uint32_t WM_RBUTTONUP = 517;
constexpr std::uint32_t WM_MBUTTONDOWN = 519;
constexpr std::uint32_t WM_MBUTTONUP = 520;
constexpr std::uint32_t WM_MOUSEWHEEL = 522;
constexpr std::uint32_t WM_MOUSEHWHEEL = 526;

// First parameter of WM_SIZE.
constexpr std::uint64_t SIZE_RESTORED = 0;
constexpr std::uint64_t SIZE_MINIMIZED = 1;
constexpr std::uint64_t SIZE_MAXIMIZED = 2;

// One notch of a mouse wheel, in the wheel messages' units.
constexpr std::int32_t WHEEL_DELTA = 120;

// Pixel-format flags and pixel types of PixelFormatDescription.
constexpr std::uint32_t PFD_DOUBLEBUFFER = 0x00000001u;
constexpr std::uint32_t PFD_DRAW_TO_WINDOW = 0x00000004u;
constexpr std::uint32_t PFD_SUPPORT_OPENGL = 0x00000020u;
constexpr std::uint32_t PFD_GENERIC_FORMAT = 0x00000040u;
constexpr std::uint32_t PFD_GENERIC_ACCELERATED = 0x00001000u;
constexpr std::uint8_t PFD_TYPE_RGBA = 0;
constexpr std::uint8_t PFD_TYPE_COLORINDEX = 1;

// Attribute keys and values of create_context_attribs.
constexpr int CONTEXT_MAJOR_VERSION = 0x2091;
constexpr int CONTEXT_MINOR_VERSION = 0x2092;
constexpr int CONTEXT_LAYER_PLANE = 0x2093;
constexpr int CONTEXT_FLAGS = 0x2094;
constexpr int CONTEXT_PROFILE_MASK = 0x9126;
constexpr int CONTEXT_DEBUG_BIT = 0x0001;
constexpr int CONTEXT_CORE_PROFILE_BIT = 0x0001;

// The 0-terminated attribute list of a core-profile context of the given version, with the
// debug flag when asked for.
constexpr std::array<int, 11> core_context_attributes(int major, int minor, bool debug) {
    return {CONTEXT_MAJOR_VERSION,
            major,
            CONTEXT_MINOR_VERSION,
            minor,
            CONTEXT_LAYER_PLANE,
            0,
            CONTEXT_FLAGS,
            debug ? CONTEXT_DEBUG_BIT : 0,
            CONTEXT_PROFILE_MASK,
            CONTEXT_CORE_PROFILE_BIT,
            0};
}

// The fields of a pixel format (frame-buffer configuration) that the selection rule reads.
struct PixelFormatDescription {
    std::uint32_t flags = 0;  // PFD_* flags
    std::uint8_t pixel_type = PFD_TYPE_RGBA;
    std::uint8_t red_bits = 0;
    std::uint8_t green_bits = 0;
    std::uint8_t blue_bits = 0;
    std::uint8_t alpha_bits = 0;
    std::uint8_t depth_bits = 0;
    std::uint8_t stencil_bits = 0;
};

struct Point {
    std::int32_t x;
    std::int32_t y;
};

struct Rect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

// What WM_GETMINMAXINFO's second parameter points to: the sizes the platform proposes.
struct MinMaxInfo {
    Point reserved;
    Point max_size;
    Point max_position;
    Point min_track_size;
    Point max_track_size;
};

// One window message as the window procedure receives it.
struct Message {
    WindowHandle window = 0;
    std::uint32_t message = 0;
    std::uint64_t wparam = 0;
    std::int64_t lparam = 0;
};

// The logic's window procedure. The backend hands it the messages that process_messages
// drains and also those the platform sends straight to a window from inside other calls (Win32
// sends WM_SIZE, WM_MOVE, WM_GETMINMAXINFO and WM_CLOSE that way instead of queuing them).
using WindowProcedure = std::int64_t (*)(WindowHandle window, std::uint32_t message,
                                         std::uint64_t wparam, std::int64_t lparam);

// Installed by the logic before it creates a window; replaces the one installed before.
void set_window_procedure(WindowProcedure procedure);
// Hands a message to the installed window procedure; with none installed, to the backend's
// default processing.
std::int64_t send_to_window_procedure(const Message& message);

// The logic's choice of a pixel format for a new window: lists the formats of the drawable
// (through pixel_format_count and describe_pixel_format) and returns the index chosen.
using PixelFormatRule = std::function<int(WindowHandle drawable)>;

// The platform services. All calls happen on the main thread.
class Backend {
  public:
    virtual ~Backend() = default;

    // Pixel formats belong to a drawable and are numbered from 1 to pixel_format_count(). On
    // Win32 they are those of a window's device context; on X11 those of the display, asked
    // for with drawable 0 because an X window takes its format's visual at creation.
    virtual int pixel_format_count(WindowHandle drawable) = 0;
    // Fills description for format index; false when the format cannot be described.
    virtual bool describe_pixel_format(WindowHandle drawable, int index,
                                       PixelFormatDescription& description) = 0;

    // Creates a hidden top-level window whose drawable uses the pixel format that
    // choose_pixel_format picks, asked with the new window (or with 0 where the formats belong
    // to the display). The position and size are those of the outer window rectangle.
    virtual WindowHandle create_window(std::uint32_t ex_style, const std::u16string& class_name,
                                       const std::u16string& title, std::uint32_t style, int x,
                                       int y, int width, int height, WindowHandle parent,
                                       const PixelFormatRule& choose_pixel_format) = 0;
    virtual void destroy_window(WindowHandle window) = 0;
    // The style bits the window was created with (GWL_STYLE).
    virtual std::uint32_t window_style(WindowHandle window) = 0;
    // Turns a client rectangle into the outer window rectangle for the given style and
    // extended style (a tool window's title bar is lower).
    virtual Rect adjust_window_rect(const Rect& client, std::uint32_t style, std::uint32_t ex_style,
                                    bool has_menu) = 0;
    virtual void move_window(WindowHandle window, int x, int y, int width, int height,
                             bool repaint) = 0;
    virtual void set_window_text(WindowHandle window, const std::u16string& text) = 0;
    // command is one of the SW_* values.
    virtual void show_window(WindowHandle window, std::int32_t command) = 0;
    // flags: AW_BLEND or-ed with a show command, or AW_HIDE; fades over time_ms.
    virtual void animate_window(WindowHandle window, std::int32_t time_ms, std::uint32_t flags) = 0;

    // Removes the next pending message without blocking; false when none is waiting.
    virtual bool peek_message(Message& message) = 0;
    // Default processing of a message that the window procedure does not handle.
    virtual std::int64_t default_window_procedure(const Message& message) = 0;

    // Waits for the OpenGL commands sent so far to complete (glFinish), then shows the back
    // buffer of window.
    virtual void finish() = 0;
    virtual void swap_buffers(WindowHandle window) = 0;

    // A context of whatever version the driver gives, on window's pixel format.
    virtual ContextHandle create_context(WindowHandle window) = 0;
    // Whether create_context_attribs is available.
    virtual bool supports_context_attribs() = 0;
    // A context from a 0-terminated list of key/value pairs (CONTEXT_* keys); 0 on failure.
    virtual ContextHandle create_context_attribs(WindowHandle window, ContextHandle share,
                                                 const int* attributes) = 0;
    // Binds context to window; window and context 0 release the current context.
    virtual bool make_current(WindowHandle window, ContextHandle context) = 0;
    virtual void delete_context(ContextHandle context) = 0;
    // Swap interval of the drawable that is current.
    virtual void set_swap_interval(int interval) = 0;
};

// The backend in use. Unless one was installed, the first call opens the platform's backend;
// the X11 one ends the process with a one-line explanation when there is no X display or no
// GLX.
Backend& backend();

// Installs backend (not owned) in place of the current one; nullptr goes back to the default.
// Tests install a fake before creating any window.
void set_backend(Backend* backend);

// Closes the default backend if it was opened. Every window and context must be gone.
void release_default_backend();

// The steps of making the OpenGL context that can fail at start-up.
enum class ContextFailure {
    NO_CONTEXT,          // no OpenGL context at all on the private window
    NO_CONTEXT_ATTRIBS,  // no attribute-based context creation, so no core profile
    NO_CORE_VERSION,     // no core-profile context of the version asked for
};

// One line saying why the failure happened on the platform built for and what to do about it;
// major and minor are the version asked for, given_version what the driver gives without
// asking (read for NO_CORE_VERSION only).
std::string context_failure_text(ContextFailure failure, int major, int minor,
                                 const char* given_version);

}  // namespace Zeph::Native
