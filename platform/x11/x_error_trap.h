#pragma once

// Catches the X protocol errors of the requests made during its lifetime instead of letting
// Xlib's default handler end the process.

#include <X11/Xlib.h>

namespace Zeph::Native::X11 {

class XErrorTrap {
  public:
    explicit XErrorTrap(Display* display);
    // Waits for the server to answer every request made under the trap, then restores the
    // previous handler.
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // The error code of the first error caught so far (after a sync); 0 when none.
    int error_code();

  private:
    Display* display_;
    int (*previous_handler_)(Display*, XErrorEvent*);
};

}  // namespace Zeph::Native::X11
