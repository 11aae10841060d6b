// Asks windows to close the way a window manager's close box does: a WM_PROTOCOLS client
// message carrying WM_DELETE_WINDOW.
//
//   send_close_request WINDOW_ID            (decimal or 0x-prefixed hexadecimal)
//   send_close_request --class NAME         every window whose WM_CLASS name or class is NAME
//   send_close_request --title TITLE        every window whose _NET_WM_NAME or WM_NAME is TITLE
//
// Exit status: 0 when at least one request was sent, 1 when no window matched or the display
// cannot be opened, 2 for wrong arguments.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string text_property(Display* display, Window window, Atom property, Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 8) {
        text.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return text;
}

bool matches(Display* display, Window window, const std::string& mode, const std::string& value) {
    if (mode == "--class") {
        XClassHint hint{};
        if (!XGetClassHint(display, window, &hint)) {
            return false;
        }
        const bool found = (hint.res_name && value == hint.res_name) ||
                           (hint.res_class && value == hint.res_class);
        XFree(hint.res_name);
        XFree(hint.res_class);
        return found;
    }
    return text_property(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                         XInternAtom(display, "UTF8_STRING", False)) == value ||
           text_property(display, window, XA_WM_NAME, XA_STRING) == value;
}

// Depth first through the tree: with a window manager, clients sit inside its frames.
void collect(Display* display, Window window, const std::string& mode, const std::string& value,
             std::vector<Window>& found) {
    if (matches(display, window, mode, value)) {
        found.push_back(window);
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) {
        return;
    }
    for (unsigned int i = 0; i < count; ++i) {
        collect(display, children[i], mode, value, found);
    }
    if (children != nullptr) {
        XFree(children);
    }
}

int usage() {
    std::fprintf(stderr, "usage: send_close_request WINDOW_ID | --class NAME | --title TITLE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Window> windows;
    Display* display = nullptr;
    if (argc == 2 || argc == 3) {
        display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            std::fprintf(stderr, "send_close_request: cannot open the X display (DISPLAY)\n");
            return 1;
        }
    }
    if (argc == 2 && argv[1][0] != '-') {
        char* end = nullptr;
        const unsigned long id = std::strtoul(argv[1], &end, 0);
        if (end == argv[1] || *end != '\0' || id == 0) {
            XCloseDisplay(display);
            return usage();
        }
        windows.push_back(static_cast<Window>(id));
    } else if (argc == 3 &&
               (std::strcmp(argv[1], "--class") == 0 || std::strcmp(argv[1], "--title") == 0)) {
        collect(display, DefaultRootWindow(display), argv[1], argv[2], windows);
    } else {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
        return usage();
    }
    if (windows.empty()) {
        std::fprintf(stderr, "send_close_request: no window matches %s\n", argv[argc - 1]);
        XCloseDisplay(display);
        return 1;
    }
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    for (Window window : windows) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(delete_window);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
