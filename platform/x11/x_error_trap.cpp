#include "platform/x11/x_error_trap.h"

namespace Zeph::Native::X11 {

namespace {

// Xlib's handler takes no user data; only one trap is active at a time (main thread only).
int trapped_error = 0;

int record_error(Display*, XErrorEvent* event) {
    if (trapped_error == 0) {
        trapped_error = event->error_code;
    }
    return 0;
}

}  // namespace

XErrorTrap::XErrorTrap(Display* display) : display_(display) {
    XSync(display_, False);
    trapped_error = 0;
    previous_handler_ = XSetErrorHandler(record_error);
}

XErrorTrap::~XErrorTrap() {
    XSync(display_, False);
    XSetErrorHandler(previous_handler_);
}

int XErrorTrap::error_code() {
    XSync(display_, False);
    return trapped_error;
}

}  // namespace Zeph::Native::X11
