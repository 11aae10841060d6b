/*
 * Holds the process-wide backend and window procedure. An installed backend takes priority;
 * otherwise the platform's default backend is opened on first use and kept until it is released.
 * Messages go to the installed procedure, or to the backend's default processing when none is
 * installed.
 */
#include "platform/native.h"

#include <memory>

#ifdef _WIN32
#include "platform/win32/open_backend.h"
#elif defined(__EMSCRIPTEN__)
#include "platform/web/open_backend.h"
#else
#include "platform/x11/open_backend.h"
#endif

namespace Zeph::Native {

namespace {

std::unique_ptr<Backend> default_backend;
Backend* installed_backend = nullptr;
WindowProcedure window_procedure = nullptr;

}  // namespace

Backend& backend() {
    if (installed_backend != nullptr) {
        return *installed_backend;
    }
    // Opened once, so set_backend(nullptr) later returns to this same instance.
    if (!default_backend) {
#ifdef _WIN32
        default_backend = Win32::open_backend();
#elif defined(__EMSCRIPTEN__)
        default_backend = Web::open_backend();
#else
        default_backend = X11::open_backend();
#endif
    }
    return *default_backend;
}

void set_backend(Backend* backend) {
    installed_backend = backend;
}

void release_default_backend() {
    // After this, the next backend() call opens a fresh default unless a backend is installed.
    default_backend.reset();
}

void set_window_procedure(WindowProcedure procedure) {
    window_procedure = procedure;
}

std::int64_t send_to_window_procedure(const Message& message) {
    if (window_procedure == nullptr) {
        return backend().default_window_procedure(message);
    }
    return window_procedure(message.window, message.message, message.wparam, message.lparam);
}

}  // namespace Zeph::Native
