#pragma once

// The Windows backend's entry point: windows, messages and OpenGL contexts over Win32 and WGL.

#include <memory>

#include "platform/native.h"

namespace Zeph::Native::Win32 {

std::unique_ptr<Backend> open_backend();

}  // namespace Zeph::Native::Win32
