#include "platform/native.h"

#include <memory>

#include "platform/x11/x11_backend.h"

namespace Zeph::Native {

namespace {

std::unique_ptr<Backend> default_backend;
Backend* installed_backend = nullptr;

}  // namespace

Backend& backend() {
    if (installed_backend != nullptr) {
        return *installed_backend;
    }
    if (!default_backend) {
        default_backend = X11::open_backend();
    }
    return *default_backend;
}

void set_backend(Backend* backend) {
    installed_backend = backend;
}

void release_default_backend() {
    default_backend.reset();
}

}  // namespace Zeph::Native
