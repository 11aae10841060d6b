#include "math/precondition.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace IkMath {

namespace {

PreconditionObserver installed_observer = nullptr;
void* installed_user_data = nullptr;

}  // namespace

void check_precondition(bool condition, const char* format, ...) {
    // The message is only formatted when somebody watches, so a failed check costs nothing
    // in the running program.
    if (condition || installed_observer == nullptr) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::vector<char> message(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
    if (length > 0) {
        std::vsnprintf(message.data(), message.size(), format, arguments);
    }
    va_end(arguments);
    installed_observer(message.data(), installed_user_data);
}

void set_precondition_observer(PreconditionObserver observer, void* user_data) {
    installed_observer = observer;
    installed_user_data = user_data;
}

}  // namespace IkMath
