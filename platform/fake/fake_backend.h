#pragma once

// A platform backend for tests: installs itself for its lifetime, records every call as one
// line of text ("show_window 101 5"), answers from scripted pixel formats and replays
// scripted messages.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/native.h"

namespace Zeph::Native {

class FakeBackend final : public Backend {
  public:
    struct CreatedWindow {
        WindowHandle handle;
        std::uint32_t ex_style;
        std::u16string class_name;
        std::u16string title;
        std::uint32_t style;
        int x, y, width, height;
        WindowHandle parent;
        int pixel_format;
    };

    // The first window gets handle 101, the next 102, and so on.
    static constexpr WindowHandle FIRST_WINDOW = 101;
    // The first context gets handle 1, the next 2, and so on.
    static constexpr ContextHandle FIRST_CONTEXT = 1;
    // adjust_window_rect widens a client rectangle by these margins when the style has a
    // caption (title bar on top) or a sizing frame (all sides).
    static constexpr int CAPTION_HEIGHT = 20;
    static constexpr int FRAME_WIDTH = 4;

    FakeBackend();
    ~FakeBackend() override;
    FakeBackend(const FakeBackend&) = delete;
    FakeBackend& operator=(const FakeBackend&) = delete;

    // Scripted: pixel formats of every window (index i + 1 is formats[i]; empty means
    // describing fails),
    // messages for peek_message, what default processing returns, whether attribute-based
    // contexts can be made.
    std::vector<std::optional<PixelFormatDescription>> pixel_formats;
    std::deque<Message> messages;
    std::int64_t default_result = 0;
    bool context_attribs_supported = true;

    // Recorded.
    std::vector<std::string> calls;
    std::vector<CreatedWindow> windows;
    std::vector<WindowHandle> destroyed_windows;
    std::vector<Message> default_processed;

    // A pixel format that meets every requirement of a frame.
    static PixelFormatDescription satisfactory_format();
    // The calls recorded whose line starts with prefix.
    std::vector<std::string> calls_starting_with(const std::string& prefix) const;

    // Delivers a message straight to the window procedure, as Win32 does from inside window
    // calls, and returns its result.
    std::int64_t send_message(const Message& message);

    int pixel_format_count(WindowHandle drawable) override;
    bool describe_pixel_format(WindowHandle drawable, int index,
                               PixelFormatDescription& description) override;
    // Lists the formats per window, as Win32 does: the choice is asked for with the new handle.
    WindowHandle create_window(std::uint32_t ex_style, const std::u16string& class_name,
                               const std::u16string& title, std::uint32_t style, int x, int y,
                               int width, int height, WindowHandle parent,
                               const PixelFormatRule& choose_pixel_format) override;
    void destroy_window(WindowHandle window) override;
    std::uint32_t window_style(WindowHandle window) override;
    Rect adjust_window_rect(const Rect& client, std::uint32_t style, std::uint32_t ex_style,
                            bool has_menu) override;
    void move_window(WindowHandle window, int x, int y, int width, int height,
                     bool repaint) override;
    void set_window_text(WindowHandle window, const std::u16string& text) override;
    void show_window(WindowHandle window, std::int32_t command) override;
    void animate_window(WindowHandle window, std::int32_t time_ms, std::uint32_t flags) override;
    bool peek_message(Message& message) override;
    std::int64_t default_window_procedure(const Message& message) override;
    void finish() override;
    void swap_buffers(WindowHandle window) override;
    ContextHandle create_context(WindowHandle window) override;
    bool supports_context_attribs() override;
    ContextHandle create_context_attribs(WindowHandle window, ContextHandle share,
                                         const int* attributes) override;
    bool make_current(WindowHandle window, ContextHandle context) override;
    void delete_context(ContextHandle context) override;
    void set_swap_interval(int interval) override;

  private:
    void record(const std::string& line) { calls.push_back(line); }

    WindowHandle next_window_ = FIRST_WINDOW;
    ContextHandle next_context_ = FIRST_CONTEXT;
};

}  // namespace Zeph::Native
