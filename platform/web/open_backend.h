#pragma once

// The web build's backend: the page's canvas as the one window, its events as window messages,
// WebGL2 as the OpenGL context.

#include <memory>

#include "platform/native.h"

namespace Zeph::Native::Web {

// The canvas the page names "canvas" carries every window; the browser is always there.
std::unique_ptr<Backend> open_backend();

}  // namespace Zeph::Native::Web
