#pragma once

// The shipped backend: windows, messages and OpenGL contexts over Xlib and GLX.

#include <memory>

#include "platform/native.h"

namespace Zeph::Native::X11 {

// Connects to the X display named by DISPLAY. Without a display or without GLX it prints one
// line saying what is missing and how to get it, and ends the process with status 1.
std::unique_ptr<Backend> open_backend();

}  // namespace Zeph::Native::X11
