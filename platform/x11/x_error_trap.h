#pragma once

// Catches the X protocol errors of the requests made during its lifetime instead of letting
// Xlib's default handler end the process, and keeps the first one in Xlib's own words.

#include <X11/Xlib.h>

#include <string>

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
    // The first error caught so far (after a sync) as the failed request's name and
    // XGetErrorText's text: "X_MapWindow: BadWindow (invalid Window parameter)"; empty when
    // none.
    std::string message();
    // Whether an error was caught so far (after a sync); if one was, reports it through the
    // precondition routine as the failure of what: "glXMakeCurrent failed: X_GLXMakeCurrent:
    // BadMatch (invalid parameter attributes)".
    bool failed(const char* what);

  private:
    Display* display_;
    int (*previous_handler_)(Display*, XErrorEvent*);
};

}  // namespace Zeph::Native::X11
