#include "platform/x11/x11_backend.h"

// GLX is called straight from libGL here, never through an extension loader's pointers: the
// frame-buffer configurations are needed before any context is current.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <thread>
#include <vector>

#include "platform/x11/virtual_keys.h"
#include "platform/x11/x_error_trap.h"

namespace Zeph::Native::X11 {

namespace {

// Tokens of GLX_ARB_create_context and its profile extension (same numbers as the WGL keys).
constexpr int GLX_CONTEXT_MAJOR_VERSION = 0x2091;
constexpr int GLX_CONTEXT_MINOR_VERSION = 0x2092;
constexpr int GLX_CONTEXT_FLAGS = 0x2094;
constexpr int GLX_CONTEXT_PROFILE_MASK = 0x9126;

using CreateContextAttribs = GLXContext (*)(Display*, GLXFBConfig, GLXContext, Bool, const int*);
using SwapIntervalExt = void (*)(Display*, GLXDrawable, int);
using SwapIntervalMesa = int (*)(unsigned int);

// Window-manager hints of the Motif protocol, the de-facto way to ask for decorations.
constexpr long MWM_HINTS_FUNCTIONS = 1;
constexpr long MWM_HINTS_DECORATIONS = 2;
constexpr long MWM_FUNC_RESIZE = 2;
constexpr long MWM_FUNC_MOVE = 4;
constexpr long MWM_FUNC_MINIMIZE = 8;
constexpr long MWM_FUNC_MAXIMIZE = 16;
constexpr long MWM_FUNC_CLOSE = 32;
constexpr long MWM_DECOR_BORDER = 2;
constexpr long MWM_DECOR_RESIZEH = 4;
constexpr long MWM_DECOR_TITLE = 8;
constexpr long MWM_DECOR_MENU = 16;
constexpr long MWM_DECOR_MINIMIZE = 32;
constexpr long MWM_DECOR_MAXIMIZE = 64;

// _NET_WM_STATE client-message actions.
constexpr long NET_WM_STATE_REMOVE = 0;
constexpr long NET_WM_STATE_ADD = 1;

// The fade of animate_window advances in steps of this length.
constexpr int FADE_STEP_MS = 10;

bool has_extension(const char* extensions, const char* name) {
    if (extensions == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at != nullptr;
         at = std::strstr(at + 1, name)) {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

std::string to_utf8(const std::u16string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// WM_NAME is Latin-1; characters beyond it become '?'.
std::string to_latin1(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        out += c < 0x100 ? static_cast<char>(c) : '?';
    }
    return out;
}

// Two signed 16-bit values packed as the low and high words of a message parameter.
std::int64_t pack_words(int low, int high) {
    return static_cast<std::int64_t>((static_cast<std::uint32_t>(low) & 0xFFFFu) |
                                     ((static_cast<std::uint32_t>(high) & 0xFFFFu) << 16));
}

struct WindowRecord {
    GLXFBConfig config = nullptr;
    Colormap colormap = 0;
    std::uint32_t style = 0;
    bool mapped = false;
    bool iconic = false;
    bool maximized = false;
    // The client area last reported through WM_MOVE and WM_SIZE.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class X11Backend final : public Backend {
  public:
    explicit X11Backend(Display* display);
    ~X11Backend() override;

    int pixel_format_count() override { return static_cast<int>(configs_.size()); }
    bool describe_pixel_format(int index, PixelFormatDescription& description) override;

    WindowHandle create_window(std::uint32_t ex_style, const std::u16string& class_name,
                               const std::u16string& title, std::uint32_t style, int x, int y,
                               int width, int height, WindowHandle parent,
                               int pixel_format) override;
    void destroy_window(WindowHandle window) override;
    std::uint32_t window_style(WindowHandle window) override;
    Rect adjust_window_rect(const Rect& client, std::uint32_t, bool) override { return client; }
    void move_window(WindowHandle window, int x, int y, int width, int height, bool) override;
    void set_window_text(WindowHandle window, const std::u16string& text) override;
    void show_window(WindowHandle window, std::int32_t command) override;
    void animate_window(WindowHandle window, std::int32_t time_ms, std::uint32_t flags) override;

    bool peek_message(Message& message) override;
    std::int64_t default_window_procedure(const Message&) override { return 0; }

    void finish() override { glFinish(); }
    void swap_buffers(WindowHandle window) override;

    ContextHandle create_context(WindowHandle window) override;
    bool supports_context_attribs() override;
    ContextHandle create_context_attribs(WindowHandle window, ContextHandle share,
                                         const int* attributes) override;
    bool make_current(WindowHandle window, ContextHandle context) override;
    void delete_context(ContextHandle context) override;
    void set_swap_interval(int interval) override;

  private:
    Atom atom(const char* name) { return XInternAtom(display_, name, False); }
    WindowRecord* find(WindowHandle window);
    GLXFBConfig config_of(WindowHandle window);
    bool wm_supports(Atom state);
    void set_size_hints(Window window, const WindowRecord& record, int x, int y, int width,
                        int height);
    void set_decorations(Window window, std::uint32_t style);
    void map(Window window, WindowRecord& record, long initial_state);
    void change_maximized(Window window, long action);
    void set_opacity(Window window, double opacity);
    void translate(const XEvent& event);
    void post(Window window, std::uint32_t number, std::uint64_t wparam, std::int64_t lparam);
    void check_geometry(Window window, WindowRecord& record);
    void check_wm_state(Window window, WindowRecord& record);
    void check_net_wm_state(Window window, WindowRecord& record);
    void post_size(Window window, WindowRecord& record);

    Display* display_;
    int screen_;
    Window root_;
    std::vector<GLXFBConfig> configs_;
    GLXFBConfig* config_list_ = nullptr;
    std::map<Window, WindowRecord> windows_;
    std::deque<Message> pending_;
    GLXDrawable current_drawable_ = 0;

    Atom wm_protocols_;
    Atom wm_delete_window_;
    Atom wm_state_;
    Atom net_wm_name_;
    Atom utf8_string_;
    Atom net_wm_state_;
    Atom net_wm_state_maximized_vert_;
    Atom net_wm_state_maximized_horz_;
    Atom net_supported_;
    Atom motif_wm_hints_;
    Atom net_wm_window_type_;
    Atom net_wm_window_type_utility_;
    Atom net_wm_window_opacity_;
};

X11Backend::X11Backend(Display* display)
    : display_(display), screen_(DefaultScreen(display)), root_(RootWindow(display, screen_)) {
    int count = 0;
    config_list_ = glXGetFBConfigs(display_, screen_, &count);
    if (config_list_ != nullptr) {
        configs_.assign(config_list_, config_list_ + count);
    }
    // A held key then repeats its presses without the releases in between.
    XkbSetDetectableAutoRepeat(display_, True, nullptr);

    wm_protocols_ = atom("WM_PROTOCOLS");
    wm_delete_window_ = atom("WM_DELETE_WINDOW");
    wm_state_ = atom("WM_STATE");
    net_wm_name_ = atom("_NET_WM_NAME");
    utf8_string_ = atom("UTF8_STRING");
    net_wm_state_ = atom("_NET_WM_STATE");
    net_wm_state_maximized_vert_ = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    net_wm_state_maximized_horz_ = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    net_supported_ = atom("_NET_SUPPORTED");
    motif_wm_hints_ = atom("_MOTIF_WM_HINTS");
    net_wm_window_type_ = atom("_NET_WM_WINDOW_TYPE");
    net_wm_window_type_utility_ = atom("_NET_WM_WINDOW_TYPE_UTILITY");
    net_wm_window_opacity_ = atom("_NET_WM_WINDOW_OPACITY");
}

X11Backend::~X11Backend() {
    for (auto& [window, record] : windows_) {
        XDestroyWindow(display_, window);
        XFreeColormap(display_, record.colormap);
    }
    if (config_list_ != nullptr) {
        XFree(config_list_);
    }
    XCloseDisplay(display_);
}

bool X11Backend::describe_pixel_format(int index, PixelFormatDescription& description) {
    if (index < 1 || index > pixel_format_count()) {
        return false;
    }
    GLXFBConfig config = configs_[index - 1];
    auto get = [&](int attribute) {
        int value = 0;
        glXGetFBConfigAttrib(display_, config, attribute, &value);
        return value;
    };
    description = PixelFormatDescription{};
    description.flags = PFD_SUPPORT_OPENGL;
    if (get(GLX_DOUBLEBUFFER)) {
        description.flags |= PFD_DOUBLEBUFFER;
    }
    // Drawable to a window only when there is an X visual to create the window with.
    if ((get(GLX_DRAWABLE_TYPE) & GLX_WINDOW_BIT) && get(GLX_VISUAL_ID) != 0) {
        description.flags |= PFD_DRAW_TO_WINDOW;
    }
    // A slow configuration is the counterpart of an unaccelerated generic format.
    if (get(GLX_CONFIG_CAVEAT) == GLX_SLOW_CONFIG) {
        description.flags |= PFD_GENERIC_FORMAT;
    }
    description.pixel_type =
        (get(GLX_RENDER_TYPE) & GLX_RGBA_BIT) ? PFD_TYPE_RGBA : PFD_TYPE_COLORINDEX;
    auto bits = [&](int attribute) {
        return static_cast<std::uint8_t>(std::clamp(get(attribute), 0, 255));
    };
    description.red_bits = bits(GLX_RED_SIZE);
    description.green_bits = bits(GLX_GREEN_SIZE);
    description.blue_bits = bits(GLX_BLUE_SIZE);
    description.alpha_bits = bits(GLX_ALPHA_SIZE);
    description.depth_bits = bits(GLX_DEPTH_SIZE);
    description.stencil_bits = bits(GLX_STENCIL_SIZE);
    return true;
}

WindowHandle X11Backend::create_window(std::uint32_t ex_style, const std::u16string& class_name,
                                       const std::u16string& title, std::uint32_t style, int x,
                                       int y, int width, int height, WindowHandle parent,
                                       int pixel_format) {
    WindowRecord record;
    Visual* visual = DefaultVisual(display_, screen_);
    int depth = DefaultDepth(display_, screen_);
    XVisualInfo* info = nullptr;
    if (pixel_format >= 1 && pixel_format <= pixel_format_count()) {
        record.config = configs_[pixel_format - 1];
        info = glXGetVisualFromFBConfig(display_, record.config);
    }
    if (info != nullptr) {
        visual = info->visual;
        depth = info->depth;
    }
    record.colormap = XCreateColormap(display_, root_, visual, AllocNone);
    record.style = style;
    // X cannot make an empty window; the size messages still report what the server has.
    width = std::max(width, 1);
    height = std::max(height, 1);

    XSetWindowAttributes attributes{};
    attributes.colormap = record.colormap;
    attributes.border_pixel = 0;
    attributes.background_pixel = BlackPixel(display_, screen_);
    attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | StructureNotifyMask | PropertyChangeMask;
    const Window window =
        XCreateWindow(display_, root_, x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, depth, InputOutput, visual,
                      CWColormap | CWBorderPixel | CWBackPixel | CWEventMask, &attributes);
    if (info != nullptr) {
        XFree(info);
    }

    std::string class_utf8 = to_utf8(class_name);
    XClassHint class_hint;
    class_hint.res_name = class_utf8.data();
    class_hint.res_class = class_utf8.data();
    XSetClassHint(display_, window, &class_hint);
    XSetWMProtocols(display_, window, &wm_delete_window_, 1);
    if (parent != 0) {
        XSetTransientForHint(display_, window, static_cast<Window>(parent));
    }
    if (ex_style & WS_EX_TOOLWINDOW) {
        XChangeProperty(display_, window, net_wm_window_type_, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&net_wm_window_type_utility_), 1);
    }
    set_decorations(window, style);
    set_size_hints(window, record, x, y, width, height);
    record.x = x;
    record.y = y;
    record.width = width;
    record.height = height;
    windows_[window] = record;
    set_window_text(window, title);
    XFlush(display_);
    return static_cast<WindowHandle>(window);
}

void X11Backend::destroy_window(WindowHandle handle) {
    auto found = windows_.find(static_cast<Window>(handle));
    if (found == windows_.end()) {
        return;
    }
    if (current_drawable_ == found->first) {
        current_drawable_ = 0;
    }
    XDestroyWindow(display_, found->first);
    XFreeColormap(display_, found->second.colormap);
    windows_.erase(found);
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [&](const Message& m) { return m.window == handle; }),
                   pending_.end());
    XFlush(display_);
}

WindowRecord* X11Backend::find(WindowHandle window) {
    auto found = windows_.find(static_cast<Window>(window));
    return found == windows_.end() ? nullptr : &found->second;
}

GLXFBConfig X11Backend::config_of(WindowHandle window) {
    WindowRecord* record = find(window);
    return record != nullptr ? record->config : nullptr;
}

std::uint32_t X11Backend::window_style(WindowHandle window) {
    WindowRecord* record = find(window);
    return record != nullptr ? record->style : 0;
}

void X11Backend::set_decorations(Window window, std::uint32_t style) {
    long functions = MWM_FUNC_MOVE;
    long decorations = 0;
    if ((style & WS_BORDER) == WS_BORDER) {
        decorations |= MWM_DECOR_BORDER;
    }
    if ((style & WS_CAPTION) == WS_CAPTION) {
        decorations |= MWM_DECOR_TITLE;
    }
    if (style & WS_THICKFRAME) {
        decorations |= MWM_DECOR_RESIZEH;
        functions |= MWM_FUNC_RESIZE;
    }
    if (style & WS_SYSMENU) {
        decorations |= MWM_DECOR_MENU;
        functions |= MWM_FUNC_CLOSE;
    }
    if (style & WS_MINIMIZEBOX) {
        decorations |= MWM_DECOR_MINIMIZE;
        functions |= MWM_FUNC_MINIMIZE;
    }
    if (style & WS_MAXIMIZEBOX) {
        decorations |= MWM_DECOR_MAXIMIZE;
        functions |= MWM_FUNC_MAXIMIZE;
    }
    long hints[5] = {MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS, functions, decorations, 0, 0};
    XChangeProperty(display_, window, motif_wm_hints_, motif_wm_hints_, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
}

void X11Backend::set_size_hints(Window window, const WindowRecord& record, int x, int y, int width,
                                int height) {
    XSizeHints* hints = XAllocSizeHints();
    // Static gravity: the given position is that of the client area, wherever the window
    // manager puts its decorations.
    hints->flags = USPosition | USSize | PWinGravity;
    hints->x = x;
    hints->y = y;
    hints->width = width;
    hints->height = height;
    hints->win_gravity = StaticGravity;
    if (!(record.style & WS_THICKFRAME)) {
        hints->flags |= PMinSize | PMaxSize;
        hints->min_width = hints->max_width = width;
        hints->min_height = hints->max_height = height;
    }
    XSetWMNormalHints(display_, window, hints);
    XFree(hints);
}

void X11Backend::move_window(WindowHandle handle, int x, int y, int width, int height, bool) {
    WindowRecord* record = find(handle);
    if (record == nullptr) {
        return;
    }
    const Window window = static_cast<Window>(handle);
    width = std::max(width, 1);
    height = std::max(height, 1);
    set_size_hints(window, *record, x, y, width, height);
    XMoveResizeWindow(display_, window, x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
    XFlush(display_);
}

void X11Backend::set_window_text(WindowHandle handle, const std::u16string& text) {
    const Window window = static_cast<Window>(handle);
    const std::string utf8 = to_utf8(text);
    const std::string latin1 = to_latin1(text);
    XChangeProperty(display_, window, net_wm_name_, utf8_string_, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));
    XChangeProperty(display_, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()),
                    static_cast<int>(latin1.size()));
    XFlush(display_);
}

bool X11Backend::wm_supports(Atom state) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool supported = false;
    if (XGetWindowProperty(display_, root_, net_supported_, 0, 4096, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        supported = std::find(atoms, atoms + count, state) != atoms + count;
    }
    if (data != nullptr) {
        XFree(data);
    }
    return supported;
}

void X11Backend::map(Window window, WindowRecord& record, long initial_state) {
    XWMHints* hints = XAllocWMHints();
    hints->flags = StateHint | InputHint;
    hints->initial_state = static_cast<int>(initial_state);
    hints->input = True;
    XSetWMHints(display_, window, hints);
    XFree(hints);
    XMapWindow(display_, window);
    record.mapped = true;
}

void X11Backend::change_maximized(Window window, long action) {
    if (!wm_supports(net_wm_state_maximized_vert_) || !wm_supports(net_wm_state_maximized_horz_)) {
        return;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = net_wm_state_;
    event.xclient.format = 32;
    event.xclient.data.l[0] = action;
    event.xclient.data.l[1] = static_cast<long>(net_wm_state_maximized_vert_);
    event.xclient.data.l[2] = static_cast<long>(net_wm_state_maximized_horz_);
    event.xclient.data.l[3] = 1;  // a normal application asks
    XSendEvent(display_, root_, False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
}

void X11Backend::show_window(WindowHandle handle, std::int32_t command) {
    WindowRecord* record = find(handle);
    if (record == nullptr) {
        return;
    }
    const Window window = static_cast<Window>(handle);
    switch (command) {
        case SW_HIDE:
            XWithdrawWindow(display_, window, screen_);
            record->mapped = false;
            break;
        case SW_SHOW:
            // Mapping a window also brings it back from its icon.
            map(window, *record, NormalState);
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            if (record->mapped) {
                XIconifyWindow(display_, window, screen_);
            } else {
                map(window, *record, IconicState);
            }
            break;
        case SW_MAXIMIZE:
            if (!record->mapped || record->iconic) {
                map(window, *record, NormalState);
            }
            change_maximized(window, NET_WM_STATE_ADD);
            break;
        case SW_RESTORE:
            if (!record->mapped || record->iconic) {
                map(window, *record, NormalState);
            }
            change_maximized(window, NET_WM_STATE_REMOVE);
            break;
        default:
            // Not a command of this backend (the failed transitions pass -1 and -2).
            break;
    }
    XFlush(display_);
}

void X11Backend::set_opacity(Window window, double opacity) {
    if (opacity >= 1.0) {
        XDeleteProperty(display_, window, net_wm_window_opacity_);
    } else {
        unsigned long value = static_cast<unsigned long>(std::max(opacity, 0.0) * 0xFFFFFFFFu);
        XChangeProperty(display_, window, net_wm_window_opacity_, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&value), 1);
    }
    XFlush(display_);
}

// Fades through the compositor's opacity hint and, like its Win32 model, returns when the
// fade is over. Without a compositor the window simply appears or disappears.
void X11Backend::animate_window(WindowHandle handle, std::int32_t time_ms, std::uint32_t flags) {
    if (find(handle) == nullptr) {
        return;
    }
    const Window window = static_cast<Window>(handle);
    const bool hide = (flags & AW_HIDE) != 0;
    const int steps = std::max(1, time_ms / FADE_STEP_MS);
    if (!hide) {
        set_opacity(window, 0.0);
        show_window(handle, static_cast<std::int32_t>(flags & 0xFFFFu));
    }
    for (int step = 1; step <= steps; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(FADE_STEP_MS));
        const double done = static_cast<double>(step) / steps;
        set_opacity(window, hide ? 1.0 - done : done);
    }
    if (hide) {
        show_window(handle, SW_HIDE);
        set_opacity(window, 1.0);
    }
}

void X11Backend::post(Window window, std::uint32_t number, std::uint64_t wparam,
                      std::int64_t lparam) {
    pending_.push_back(Message{static_cast<WindowHandle>(window), number, wparam, lparam});
}

void X11Backend::post_size(Window window, WindowRecord& record) {
    const std::uint64_t kind = record.maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
    post(window, WM_SIZE, kind, pack_words(record.width, record.height));
}

// The client area's position in root coordinates and its size, reported when they change.
void X11Backend::check_geometry(Window window, WindowRecord& record) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes)) {
        return;
    }
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
    if (x != record.x || y != record.y) {
        record.x = x;
        record.y = y;
        post(window, WM_MOVE, 0, pack_words(x, y));
    }
    if (attributes.width != record.width || attributes.height != record.height) {
        record.width = attributes.width;
        record.height = attributes.height;
        if (!record.iconic) {
            post_size(window, record);
        }
    }
}

// ICCCM's WM_STATE says whether the window manager shows the window as an icon.
void X11Backend::check_wm_state(Window window, WindowRecord& record) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool iconic = record.iconic;
    if (XGetWindowProperty(display_, window, wm_state_, 0, 2, False, wm_state_, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && count >= 1) {
        iconic = reinterpret_cast<const long*>(data)[0] == IconicState;
    }
    if (data != nullptr) {
        XFree(data);
    }
    if (iconic == record.iconic) {
        return;
    }
    record.iconic = iconic;
    if (iconic) {
        post(window, WM_SIZE, SIZE_MINIMIZED, 0);
    } else {
        post_size(window, record);
    }
}

void X11Backend::check_net_wm_state(Window window, WindowRecord& record) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool vertical = false;
    bool horizontal = false;
    if (XGetWindowProperty(display_, window, net_wm_state_, 0, 64, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        vertical = std::find(atoms, atoms + count, net_wm_state_maximized_vert_) != atoms + count;
        horizontal = std::find(atoms, atoms + count, net_wm_state_maximized_horz_) != atoms + count;
    }
    if (data != nullptr) {
        XFree(data);
    }
    const bool maximized = vertical && horizontal;
    if (maximized == record.maximized) {
        return;
    }
    record.maximized = maximized;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes)) {
        record.width = attributes.width;
        record.height = attributes.height;
    }
    if (!record.iconic) {
        post_size(window, record);
    }
}

// The messages this backend produces: move, size (restored, minimized with 0 x 0, maximized),
// close, key down/up, mouse move, the three buttons and both wheels. The maximum-size query
// has no counterpart: X sets no upper limit on a window's size.
void X11Backend::translate(const XEvent& event) {
    const Window window = event.xany.window;
    WindowRecord* record = find(static_cast<WindowHandle>(window));
    if (record == nullptr) {
        return;
    }
    switch (event.type) {
        case ConfigureNotify:
        case ReparentNotify:
            check_geometry(window, *record);
            break;
        case PropertyNotify:
            if (event.xproperty.atom == wm_state_) {
                check_wm_state(window, *record);
            } else if (event.xproperty.atom == net_wm_state_) {
                check_net_wm_state(window, *record);
            }
            break;
        case ClientMessage:
            if (event.xclient.message_type == wm_protocols_ &&
                static_cast<Atom>(event.xclient.data.l[0]) == wm_delete_window_) {
                post(window, WM_CLOSE, 0, 0);
            }
            break;
        case KeyPress:
        case KeyRelease: {
            XKeyEvent key = event.xkey;
            const std::uint32_t virtual_key = virtual_key_from_keysym(XLookupKeysym(&key, 0));
            if (virtual_key != 0) {
                post(window, event.type == KeyPress ? WM_KEYDOWN : WM_KEYUP, virtual_key,
                     key.keycode << 16 | 1);
            }
            break;
        }
        case MotionNotify:
            post(window, WM_MOUSEMOVE, 0, pack_words(event.xmotion.x, event.xmotion.y));
            break;
        case ButtonPress:
        case ButtonRelease: {
            const bool press = event.type == ButtonPress;
            const std::int64_t position = pack_words(event.xbutton.x, event.xbutton.y);
            // One wheel notch in the high word of the first parameter; away from the user and
            // to the right are positive.
            const auto wheel = [&](std::uint32_t number, int delta) {
                if (press) {
                    post(window, number, static_cast<std::uint64_t>(pack_words(0, delta)),
                         position);
                }
            };
            switch (event.xbutton.button) {
                case 1:
                    post(window, press ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0, position);
                    break;
                case 2:
                    post(window, press ? WM_MBUTTONDOWN : WM_MBUTTONUP, 0, position);
                    break;
                case 3:
                    post(window, press ? WM_RBUTTONDOWN : WM_RBUTTONUP, 0, position);
                    break;
                case 4:
                    wheel(WM_MOUSEWHEEL, WHEEL_DELTA);
                    break;
                case 5:
                    wheel(WM_MOUSEWHEEL, -WHEEL_DELTA);
                    break;
                case 6:
                    wheel(WM_MOUSEHWHEEL, -WHEEL_DELTA);
                    break;
                case 7:
                    wheel(WM_MOUSEHWHEEL, WHEEL_DELTA);
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
}

bool X11Backend::peek_message(Message& message) {
    while (pending_.empty() && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        translate(event);
    }
    if (pending_.empty()) {
        return false;
    }
    message = pending_.front();
    pending_.pop_front();
    return true;
}

void X11Backend::swap_buffers(WindowHandle window) {
    if (find(window) != nullptr) {
        glXSwapBuffers(display_, static_cast<Window>(window));
    }
}

ContextHandle X11Backend::create_context(WindowHandle window) {
    const GLXFBConfig config = config_of(window);
    if (config == nullptr) {
        return 0;
    }
    XErrorTrap trap(display_);
    GLXContext context = glXCreateNewContext(display_, config, GLX_RGBA_TYPE, nullptr, True);
    if (trap.error_code() != 0) {
        context = nullptr;
    }
    return reinterpret_cast<ContextHandle>(context);
}

bool X11Backend::supports_context_attribs() {
    return has_extension(glXQueryExtensionsString(display_, screen_), "GLX_ARB_create_context");
}

ContextHandle X11Backend::create_context_attribs(WindowHandle window, ContextHandle share,
                                                 const int* attributes) {
    const GLXFBConfig config = config_of(window);
    const auto create = reinterpret_cast<CreateContextAttribs>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
    if (config == nullptr || create == nullptr || !supports_context_attribs()) {
        return 0;
    }
    // The keys and bits have the same values in GLX; the layer plane has no counterpart.
    std::vector<int> glx_attributes;
    for (const int* at = attributes; at != nullptr && at[0] != 0; at += 2) {
        switch (at[0]) {
            case CONTEXT_MAJOR_VERSION:
                glx_attributes.insert(glx_attributes.end(), {GLX_CONTEXT_MAJOR_VERSION, at[1]});
                break;
            case CONTEXT_MINOR_VERSION:
                glx_attributes.insert(glx_attributes.end(), {GLX_CONTEXT_MINOR_VERSION, at[1]});
                break;
            case CONTEXT_FLAGS:
                glx_attributes.insert(glx_attributes.end(), {GLX_CONTEXT_FLAGS, at[1]});
                break;
            case CONTEXT_PROFILE_MASK:
                glx_attributes.insert(glx_attributes.end(), {GLX_CONTEXT_PROFILE_MASK, at[1]});
                break;
            default:
                break;
        }
    }
    glx_attributes.push_back(0);
    XErrorTrap trap(display_);
    GLXContext context =
        create(display_, config, reinterpret_cast<GLXContext>(share), True, glx_attributes.data());
    if (trap.error_code() != 0) {
        context = nullptr;
    }
    return reinterpret_cast<ContextHandle>(context);
}

bool X11Backend::make_current(WindowHandle window, ContextHandle context) {
    XErrorTrap trap(display_);
    const GLXDrawable drawable = context != 0 ? static_cast<GLXDrawable>(window) : 0;
    const Bool made = glXMakeCurrent(display_, drawable, reinterpret_cast<GLXContext>(context));
    const bool ok = made && trap.error_code() == 0;
    current_drawable_ = ok ? drawable : 0;
    return ok;
}

void X11Backend::delete_context(ContextHandle context) {
    if (context != 0) {
        // Like wglDeleteContext, deleting the current context releases it first; GLX would
        // otherwise keep a current context alive until the thread leaves it.
        if (glXGetCurrentContext() == reinterpret_cast<GLXContext>(context)) {
            glXMakeCurrent(display_, None, nullptr);
            current_drawable_ = 0;
        }
        glXDestroyContext(display_, reinterpret_cast<GLXContext>(context));
    }
}

void X11Backend::set_swap_interval(int interval) {
    const char* extensions = glXQueryExtensionsString(display_, screen_);
    if (has_extension(extensions, "GLX_EXT_swap_control") && current_drawable_ != 0) {
        const auto swap_interval = reinterpret_cast<SwapIntervalExt>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalEXT")));
        if (swap_interval != nullptr) {
            XErrorTrap trap(display_);
            swap_interval(display_, current_drawable_, interval);
            return;
        }
    }
    if (has_extension(extensions, "GLX_MESA_swap_control")) {
        const auto swap_interval = reinterpret_cast<SwapIntervalMesa>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalMESA")));
        if (swap_interval != nullptr) {
            swap_interval(static_cast<unsigned>(interval));
        }
    }
}

}  // namespace

std::unique_ptr<Backend> open_backend() {
    const char* name = std::getenv("DISPLAY");
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        if (name == nullptr || name[0] == '\0') {
            std::fprintf(stderr,
                         "Zeph: no X display: DISPLAY is not set; run inside an X session or "
                         "start a virtual one (Xvfb :99 & export DISPLAY=:99)\n");
        } else {
            std::fprintf(stderr,
                         "Zeph: cannot open X display \"%s\"; start that X server or set "
                         "DISPLAY to a running one (virtual: Xvfb :99 & export DISPLAY=:99)\n",
                         name);
        }
        std::exit(1);
    }
    int error_base = 0;
    int event_base = 0;
    int major = 0;
    int minor = 0;
    if (!glXQueryExtension(display, &error_base, &event_base) ||
        !glXQueryVersion(display, &major, &minor) || major < 1 || (major == 1 && minor < 3)) {
        std::fprintf(stderr,
                     "Zeph: X display \"%s\" offers no GLX 1.3; install Mesa's GLX "
                     "(apt-get install libglx-mesa0 libgl1-mesa-dri) and use a server with "
                     "the GLX extension\n",
                     DisplayString(display));
        XCloseDisplay(display);
        std::exit(1);
    }
    return std::make_unique<X11Backend>(display);
}

}  // namespace Zeph::Native::X11
