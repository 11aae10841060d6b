/*
 * Answers key queries from the keys map; a key that has never been seen reads as up.
 */
#include "platform/input_state.h"

namespace Zeph::Input {

bool InputState::is_key_down(std::uint32_t key) const {
    const auto found = keys.find(key);
    return found != keys.end() && found->second;
}

}  // namespace Zeph::Input
