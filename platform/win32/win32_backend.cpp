#include "platform/win32/win32_backend.h"

#include "platform/win32/open_backend.h"

namespace Zeph::Native::Win32 {

Win32Backend::~Win32Backend() {
    // Windows the logic left behind: release what this backend obtained for them.
    while (!windows_.empty()) {
        destroy_window(to_handle(windows_.begin()->first));
    }
}

HDC Win32Backend::device_context(WindowHandle window) const {
    const auto found = windows_.find(to_hwnd(window));
    return found == windows_.end() ? nullptr : found->second.device_context;
}

// Win32 needs no connection: the window system is part of every process, and what the
// driver lacks shows when the OpenGL context is made.
std::unique_ptr<Backend> open_backend() {
    return std::make_unique<Win32Backend>();
}

}  // namespace Zeph::Native::Win32
