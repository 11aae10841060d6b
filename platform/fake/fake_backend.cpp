#include "platform/fake/fake_backend.h"

#include <cstdio>

namespace Zeph::Native {

namespace {

std::string narrow(const std::u16string& text) {
    // Each UTF-16 unit becomes one char, which matches the text only for units below 0x80.
    return std::string(text.begin(), text.end());
}

std::string hex(std::uint32_t value) {
    char buffer[16];
    // Prints in lowercase without padding, so 255 becomes 0xff; the largest 32-bit value needs 11
    // bytes with the terminator.
    std::snprintf(buffer, sizeof buffer, "0x%x", value);
    return buffer;
}

}  // namespace

// One satisfactory format means every window reports a count of 1 and describes index 1.
FakeBackend::FakeBackend() : pixel_formats{satisfactory_format()} {
    set_backend(this);
}

FakeBackend::~FakeBackend() {
    set_backend(nullptr);
}

PixelFormatDescription FakeBackend::satisfactory_format() {
    PixelFormatDescription format;
    format.flags = PFD_DOUBLEBUFFER | PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW;
    format.pixel_type = PFD_TYPE_RGBA;
    format.red_bits = format.green_bits = format.blue_bits = format.alpha_bits = 8;
    format.depth_bits = 24;
    format.stencil_bits = 8;
    return format;
}

std::vector<std::string> FakeBackend::calls_starting_with(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : calls) {
        // A call shorter than prefix compares unequal, and an empty prefix matches every call.
        if (call.compare(0, prefix.size(), prefix) == 0) {
            found.push_back(call);
        }
    }
    return found;
}

std::int64_t FakeBackend::send_message(const Message& message) {
    // Runs the window procedure at once, without recording a line or touching the messages queue.
    return send_to_window_procedure(message);
}

int FakeBackend::pixel_format_count(WindowHandle drawable) {
    record("pixel_format_count " + std::to_string(drawable));
    return static_cast<int>(pixel_formats.size());
}

bool FakeBackend::describe_pixel_format(WindowHandle drawable, int index,
                                        PixelFormatDescription& description) {
    record("describe_pixel_format " + std::to_string(drawable) + " " + std::to_string(index));
    // Indices are 1-based. With formats {f, empty}, index 1 copies f, index 2 fails on the empty
    // entry, and 0 or 3 fail the range test. The line is recorded even on failure.
    if (index < 1 || index > static_cast<int>(pixel_formats.size()) || !pixel_formats[index - 1]) {
        return false;
    }
    description = *pixel_formats[index - 1];
    return true;
}

WindowHandle FakeBackend::create_window(std::uint32_t ex_style, const std::u16string& class_name,
                                        const std::u16string& title, std::uint32_t style, int x,
                                        int y, int width, int height, WindowHandle parent,
                                        const PixelFormatRule& choose_pixel_format) {
    // The handle is taken before the rule runs so that choose_pixel_format can describe formats
    // for the new window. The create_window line comes before any lines the rule records.
    const WindowHandle handle = next_window_++;
    record("create_window " + std::to_string(handle) + " " + narrow(class_name) + " " + hex(style) +
           " " + hex(ex_style));
    const int pixel_format = choose_pixel_format(handle);
    // The window is stored only after the rule returns, so window_style does not find it while the
    // rule runs.
    windows.push_back(CreatedWindow{handle, ex_style, class_name, title, style, x, y, width, height,
                                    parent, pixel_format});
    return handle;
}

void FakeBackend::destroy_window(WindowHandle window) {
    // The window stays in windows, so window_style still answers for it.
    destroyed_windows.push_back(window);
    record("destroy_window " + std::to_string(window));
}

std::uint32_t FakeBackend::window_style(WindowHandle window) {
    for (const CreatedWindow& created : windows) {
        if (created.handle == window) {
            return created.style;
        }
    }
    return 0;
}

Rect FakeBackend::adjust_window_rect(const Rect& client, std::uint32_t style,
                                     std::uint32_t ex_style, bool has_menu) {
    record("adjust_window_rect " + hex(style) + " " + hex(ex_style) +
           (has_menu ? " menu" : " no-menu"));
    Rect outer = client;
    // Every bit of WS_CAPTION must be set, but any WS_THICKFRAME bit is enough. Client (0, 0, 640,
    // 480) with both becomes (-4, -24, 644, 484). ex_style and has_menu only appear in the
    // recorded line.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        outer.top -= CAPTION_HEIGHT;
    }
    if (style & WS_THICKFRAME) {
        outer.left -= FRAME_WIDTH;
        outer.top -= FRAME_WIDTH;
        outer.right += FRAME_WIDTH;
        outer.bottom += FRAME_WIDTH;
    }
    return outer;
}

void FakeBackend::move_window(WindowHandle window, int x, int y, int width, int height,
                              bool repaint) {
    record("move_window " + std::to_string(window) + " " + std::to_string(x) + " " +
           std::to_string(y) + " " + std::to_string(width) + " " + std::to_string(height) +
           (repaint ? " repaint" : " no-repaint"));
}

void FakeBackend::set_window_text(WindowHandle window, const std::u16string& text) {
    std::string line = "set_window_text " + std::to_string(window) + " ";
    for (char16_t c : text) {
        line += c < 0x80 ? std::string(1, static_cast<char>(c)) : "\\u" + hex(c);
    }
    record(line);
}

void FakeBackend::show_window(WindowHandle window, std::int32_t command) {
    record("show_window " + std::to_string(window) + " " + std::to_string(command));
}

void FakeBackend::animate_window(WindowHandle window, std::int32_t time_ms, std::uint32_t flags) {
    record("animate_window " + std::to_string(window) + " " + std::to_string(time_ms) + " " +
           hex(flags));
}

bool FakeBackend::peek_message(Message& message) {
    // Messages come out in queue order; when none are left, message is not touched.
    if (messages.empty()) {
        return false;
    }
    message = messages.front();
    messages.pop_front();
    return true;
}

std::int64_t FakeBackend::default_window_procedure(const Message& message) {
    // Every message gets the same default_result.
    default_processed.push_back(message);
    return default_result;
}

void FakeBackend::finish() {
    record("finish");
}

void FakeBackend::swap_buffers(WindowHandle window) {
    record("swap_buffers " + std::to_string(window));
}

ContextHandle FakeBackend::create_context(WindowHandle window) {
    // create_context and create_context_attribs draw from one counter, so handles keep rising
    // across both.
    const ContextHandle context = next_context_++;
    record("create_context " + std::to_string(window) + " -> " + std::to_string(context));
    return context;
}

bool FakeBackend::supports_context_attribs() {
    return context_attribs_supported;
}

ContextHandle FakeBackend::create_context_attribs(WindowHandle window, ContextHandle share,
                                                  const int* attributes) {
    std::string line =
        "create_context_attribs " + std::to_string(window) + " " + std::to_string(share) + " [";
    // Attributes are read as key-value pairs up to a zero key: {5, 3, 0} records [0x5=3 0], and a
    // null list records [0].
    for (const int* at = attributes; at != nullptr && *at != 0; at += 2) {
        line += hex(static_cast<std::uint32_t>(at[0])) + "=" + std::to_string(at[1]) + " ";
    }
    line += "0]";
    // When unsupported, the call is still recorded but no handle is used up.
    if (!context_attribs_supported) {
        record(line + " -> 0");
        return 0;
    }
    const ContextHandle context = next_context_++;
    record(line + " -> " + std::to_string(context));
    return context;
}

bool FakeBackend::make_current(WindowHandle window, ContextHandle context) {
    record("make_current " + std::to_string(window) + " " + std::to_string(context));
    return true;
}

void FakeBackend::delete_context(ContextHandle context) {
    record("delete_context " + std::to_string(context));
}

void FakeBackend::set_swap_interval(int interval) {
    record("set_swap_interval " + std::to_string(interval));
}

}  // namespace Zeph::Native
