#include "platform/x11/x11_backend.h"

#include <X11/XKBlib.h>
#include <X11/cursorfont.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/x11/open_backend.h"

namespace Zeph::Native::X11 {

namespace {

// The display's name, for the one line said when the connection breaks.
char display_name[256] = "";

// Xlib calls this when the connection to the server breaks, and ends the process when it
// returns. Nothing may use the display any more, and the drivers' exit handlers would: the
// process ends here.
int report_lost_display(Display*) {
    std::fprintf(stderr,
                 "Zeph: lost the connection to X display \"%s\"; the X server ended or the "
                 "connection broke, so the program ends\n",
                 display_name);
    std::fflush(stderr);
    _exit(1);
}

// Set by SIGINT and SIGTERM; the next message check asks the windows to close.
volatile std::sig_atomic_t close_requested = 0;

void request_close(int) {
    close_requested = 1;
}

// Ctrl-C in the terminal and a request to terminate end the program as its close box does.
// A second signal of the same kind ends it at once, as it would without these handlers.
void handle_close_signals() {
    struct sigaction action {};
    action.sa_handler = request_close;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

X11Backend::X11Backend(Display* display)
    : display_(display),
      screen_(DefaultScreen(display)),
      root_(RootWindow(display, screen_)),
      arrow_cursor_(XCreateFontCursor(display, XC_left_ptr)) {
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
    XFreeCursor(display_, arrow_cursor_);
    XCloseDisplay(display_);
}

void X11Backend::post_close_requests() {
    if (close_requested == 0) {
        return;
    }
    // Kept until a shown window hears of it: a signal during start-up closes the window
    // once it is there.
    for (const auto& [window, record] : windows_) {
        if (record.mapped) {
            post(window, WM_CLOSE, 0, 0);
            close_requested = 0;
        }
    }
}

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
    std::snprintf(display_name, sizeof display_name, "%s", DisplayString(display));
    XSetIOErrorHandler(report_lost_display);
    handle_close_signals();
    return std::make_unique<X11Backend>(display);
}

}  // namespace Zeph::Native::X11
