/*
 * Creates, styles, places, shows and fades X windows for a backend that takes Win32-style style
 * flags and show commands. create_window picks a GLX visual through the pixel-format rule, creates
 * a top-level window with its own colormap, and sets the class, delete-protocol, transient and
 * window-type properties. It then turns the style into Motif and size hints and stores a
 * WindowRecord in windows_ before setting the title. destroy_window, move_window, show_window and
 * animate_window look the record up by handle and do nothing for an unknown one. show_window maps
 * through map or asks the window manager through _NET_WM_STATE client messages, and animate_window
 * steps the _NET_WM_WINDOW_OPACITY property around show_window.
 */
#include "platform/x11/x11_backend.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/x11/text_encoding.h"
#include "platform/x11/x_property.h"

namespace Zeph::Native::X11 {

namespace {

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

}  // namespace

WindowHandle X11Backend::create_window(std::uint32_t ex_style, const std::u16string& class_name,
                                       const std::u16string& title, std::uint32_t style, int x,
                                       int y, int width, int height, WindowHandle parent,
                                       const PixelFormatRule& choose_pixel_format) {
    // An X window takes its visual at creation: the format is chosen from the display's first.
    const int pixel_format = choose_pixel_format(0);
    // Filled during creation and stored in windows_ only at the end; set_size_hints receives it
    // earlier, but by then style, the only field it reads, is set.
    WindowRecord record;
    Visual* visual = DefaultVisual(display_, screen_);
    int depth = DefaultDepth(display_, screen_);
    XVisualInfo* info = nullptr;
    // Pixel formats are 1-based indices into configs_: with three configs, format 3 picks
    // configs_[2], while 0 or 4 leaves config as constructed and keeps the default visual and
    // depth.
    if (pixel_format >= 1 && pixel_format <= static_cast<int>(configs_.size())) {
        record.config = configs_[pixel_format - 1];
        info = glXGetVisualFromFBConfig(display_, record.config);
    }
    // glXGetVisualFromFBConfig returns null for a config with no associated visual, so the
    // defaults stay.
    if (info != nullptr) {
        visual = info->visual;
        depth = info->depth;
    }
    // A window with a non-default visual needs a colormap of that same visual, or XCreateWindow
    // fails with BadMatch; destroy_window frees it.
    record.colormap = XCreateColormap(display_, root_, visual, AllocNone);
    record.style = style;
    // X cannot make an empty window; the size messages still report what the server has.
    width = std::max(width, 1);
    height = std::max(height, 1);

    XSetWindowAttributes attributes{};
    attributes.colormap = record.colormap;
    attributes.border_pixel = 0;
    attributes.background_pixel = BlackPixel(display_, screen_);
    attributes.cursor = arrow_cursor_;
    // These masks decide which events the server reports for the window: StructureNotifyMask
    // brings map, unmap and configure events, PropertyChangeMask the property changes.
    attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | StructureNotifyMask | PropertyChangeMask |
                            FocusChangeMask;
    // The window is always a child of the root; a given parent only becomes a transient-for hint
    // below.
    const Window window = XCreateWindow(
        display_, root_, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
        depth, InputOutput, visual,
        CWColormap | CWBorderPixel | CWBackPixel | CWEventMask | CWCursor, &attributes);
    // The XVisualInfo is needed only for creation.
    if (info != nullptr) {
        XFree(info);
    }

    // The hint points into class_utf8's buffer, so the string must live until XSetClassHint
    // returns; the same text serves as instance and class.
    std::string class_utf8 = to_utf8(class_name);
    XClassHint class_hint;
    class_hint.res_name = class_utf8.data();
    class_hint.res_class = class_utf8.data();
    XSetClassHint(display_, window, &class_hint);
    // With WM_DELETE_WINDOW registered, the window manager sends a client message on close instead
    // of killing the client.
    XSetWMProtocols(display_, window, &wm_delete_window_, 1);
    if (parent != 0) {
        XSetTransientForHint(display_, window, static_cast<Window>(parent));
    }
    // Tool windows are typed as utility windows.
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

// Does nothing for a handle not in windows_.
void X11Backend::destroy_window(WindowHandle handle) {
    auto found = windows_.find(static_cast<Window>(handle));
    if (found == windows_.end()) {
        return;
    }
    // Clearing current_drawable_ keeps it from ever naming a destroyed window.
    if (current_drawable_ == found->first) {
        current_drawable_ = 0;
    }
    XDestroyWindow(display_, found->first);
    XFreeColormap(display_, found->second.colormap);
    windows_.erase(found);
    // Drops messages already queued for this window, so none is delivered for a handle that no
    // longer exists.
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [&](const Message& m) { return m.window == handle; }),
                   pending_.end());
    XFlush(display_);
}

// nullptr for a handle not created here or already destroyed.
WindowRecord* X11Backend::find(WindowHandle window) {
    auto found = windows_.find(static_cast<Window>(window));
    return found == windows_.end() ? nullptr : &found->second;
}

GLXFBConfig X11Backend::config_of(WindowHandle window) {
    WindowRecord* record = find(window);
    return record != nullptr ? record->config : nullptr;
}

// 0 for an unknown window.
std::uint32_t X11Backend::window_style(WindowHandle window) {
    WindowRecord* record = find(window);
    return record != nullptr ? record->style : 0;
}

// Moving is always allowed; every other function and decoration follows a style bit. The == tests
// need all bits of a mask, which matters for masks of several bits. Example: WS_THICKFRAME with
// WS_SYSMENU gives functions 4 | 2 | 32 = 38 and decorations 4 | 16 = 20.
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
    // The Motif hints property is five longs: flags, functions, decorations, input mode and
    // status; the flags say only functions and decorations count. Format 32 data is passed to Xlib
    // as longs.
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
    // Without WS_THICKFRAME, minimum and maximum size equal the given size, so the window manager
    // cannot resize it; move_window calls this again so the fixed size follows each move.
    if (!(record.style & WS_THICKFRAME)) {
        hints->flags |= PMinSize | PMaxSize;
        hints->min_width = hints->max_width = width;
        hints->min_height = hints->max_height = height;
    }
    XSetWMNormalHints(display_, window, hints);
    XFree(hints);
}

// The last argument is ignored.
void X11Backend::move_window(WindowHandle handle, int x, int y, int width, int height, bool) {
    WindowRecord* record = find(handle);
    if (record == nullptr) {
        return;
    }
    const Window window = static_cast<Window>(handle);
    // Clamped as in create_window: a 0 x 300 request becomes 1 x 300.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The hints are replaced before the move so that a fixed-size window's minimum and maximum
    // already allow the new size when the window manager handles the request.
    set_size_hints(window, *record, x, y, width, height);
    XMoveResizeWindow(display_, window, x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
    XFlush(display_);
}

// Writes both the UTF-8 _NET_WM_NAME and the older WM_NAME in Latin-1, for window managers that
// read either one.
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

// Reads the root's _NET_SUPPORTED list on every call, up to 4096 atoms; both maximized states must
// be listed.
bool X11Backend::wm_supports_maximizing() {
    const std::vector<unsigned long> atoms =
        read_property(display_, root_, net_supported_, XA_ATOM, 4096);
    const auto supports = [&](Atom state) {
        return std::find(atoms.begin(), atoms.end(), state) != atoms.end();
    };
    return supports(net_wm_state_maximized_vert_) && supports(net_wm_state_maximized_horz_);
}

// WM_HINTS go first because initial_state applies only when a withdrawn window is mapped; that is
// why show_window iconifies an already mapped window with XIconifyWindow instead. InputHint True
// lets the window manager give the window keyboard focus.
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

// Asks the window manager through an EWMH _NET_WM_STATE message to add or remove both maximized
// states at once; does nothing when they are not supported.
void X11Backend::change_maximized(Window window, long action) {
    if (!wm_supports_maximizing()) {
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
    // EWMH requires such messages to be sent to the root with the substructure masks.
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
            // Withdrawing also tells the window manager, so the next map honours the initial_state
            // hint again.
            XWithdrawWindow(display_, window, screen_);
            record->mapped = false;
            break;
        case SW_SHOW:
            // Mapping a window also brings it back from its icon.
            map(window, *record, NormalState);
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            // A mapped window is iconified through the window manager; an unmapped one is mapped
            // straight into the iconic state.
            if (record->mapped) {
                XIconifyWindow(display_, window, screen_);
            } else {
                map(window, *record, IconicState);
            }
            break;
        case SW_MAXIMIZE:
            // A hidden or iconic window is mapped in the normal state before the maximize request
            // is sent.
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
        // Maps opacity linearly onto 0..0xFFFFFFFF with negatives clamped to 0: 0.5 gives
        // 2147483647. At 1.0 or more the property is deleted instead, which compositors read as
        // opaque.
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
    // At least one step: 250 ms gives 25 steps, and 5 ms gives 5 / 10 = 0, raised to 1.
    const int steps = std::max(1, time_ms / FADE_STEP_MS);
    if (!hide) {
        set_opacity(window, 0.0);
        // The low 16 bits of flags carry the show command; the window goes transparent before it
        // is shown.
        show_window(handle, static_cast<std::int32_t>(flags & 0xFFFFu));
    }
    // Each step sleeps, then sets step / steps of the fade: with 4 steps showing goes 0.25, 0.5,
    // 0.75, 1.0 and hiding 0.75 down to 0. The calling thread is blocked for about time_ms.
    for (int step = 1; step <= steps; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(FADE_STEP_MS));
        const double done = static_cast<double>(step) / steps;
        set_opacity(window, hide ? 1.0 - done : done);
    }
    if (hide) {
        show_window(handle, SW_HIDE);
        // Resets to opaque so that a later plain show is not invisible.
        set_opacity(window, 1.0);
    }
}

}  // namespace Zeph::Native::X11
