#pragma once

// Turns window messages into input events for the frame that owns the window.

#include <cstdint>

#include "native.h"

namespace Zeph::Input {

// Updates the owning frame's state and dispatches the message's event; returns 0 for the
// messages it handles and default processing's result for all others (and for windows that
// no frame owns).
std::int64_t window_procedure(Native::WindowHandle window, std::uint32_t message,
                              std::uint64_t wparam, std::int64_t lparam);

// Handles every pending message of the process's windows, without blocking.
void process_messages();

}  // namespace Zeph::Input
