#include "platform/extension_list.h"

#include <cstring>

namespace Zeph::Native {

bool extension_listed(const char* extensions, const char* name) {
    if (extensions == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    // A name may also start another one (GLX_EXT_swap_control in GLX_EXT_swap_control_tear):
    // only a match bounded by spaces or the list's ends counts.
    for (const char* at = std::strstr(extensions, name); at != nullptr;
         at = std::strstr(at + 1, name)) {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

}  // namespace Zeph::Native
