#include "platform/x11/x_error_trap.h"

#include <cstdio>

#include "math/precondition.h"

using IkMath::check_precondition;

namespace Zeph::Native::X11 {

namespace {

// Xlib's handler takes no user data; only one trap is active at a time (main thread only).
// The handler may make no requests: it keeps the event, and the texts are looked up later.
bool error_caught = false;
XErrorEvent trapped_error{};

int record_error(Display*, XErrorEvent* event) {
    if (!error_caught) {
        error_caught = true;
        trapped_error = *event;
    }
    return 0;
}

// The request's name from Xlib's error database, as its default handler names it: core
// requests by number, extension requests by the extension's name and the minor number.
std::string request_name(Display* display, const XErrorEvent& error) {
    char key[128];
    std::snprintf(key, sizeof key, "%d", error.request_code);
    // Extensions have the major numbers from 128 on; the server says which one has it.
    int count = 0;
    char** extensions = error.request_code >= 128 ? XListExtensions(display, &count) : nullptr;
    for (int i = 0; i < count; ++i) {
        int major = 0;
        int first_event = 0;
        int first_error = 0;
        if (XQueryExtension(display, extensions[i], &major, &first_event, &first_error) &&
            major == error.request_code) {
            std::snprintf(key, sizeof key, "%s.%d", extensions[i], error.minor_code);
            break;
        }
    }
    if (extensions != nullptr) {
        XFreeExtensionList(extensions);
    }
    char fallback[160];
    std::snprintf(fallback, sizeof fallback, "request %s", key);
    char name[256];
    XGetErrorDatabaseText(display, "XRequest", key, fallback, name, sizeof name);
    return name;
}

}  // namespace

XErrorTrap::XErrorTrap(Display* display) : display_(display) {
    XSync(display_, False);
    error_caught = false;
    previous_handler_ = XSetErrorHandler(record_error);
}

XErrorTrap::~XErrorTrap() {
    XSync(display_, False);
    XSetErrorHandler(previous_handler_);
}

int XErrorTrap::error_code() {
    XSync(display_, False);
    return error_caught ? trapped_error.error_code : 0;
}

std::string XErrorTrap::message() {
    if (error_code() == 0) {
        return "";
    }
    const XErrorEvent error = trapped_error;
    char text[256];
    XGetErrorText(display_, error.error_code, text, sizeof text);
    return request_name(display_, error) + ": " + text;
}

bool XErrorTrap::failed(const char* what) {
    if (error_code() == 0) {
        return false;
    }
    check_precondition(false, "%s failed: %s", what, message().c_str());
    return true;
}

}  // namespace Zeph::Native::X11
