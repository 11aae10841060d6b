#pragma once

// Translation of X keysyms to the Windows virtual-key codes that key messages carry.

#include <cstdint>

namespace Zeph::Native::X11 {

// The virtual-key code of an unshifted keysym (group 0, level 0); 0 for keys without one.
std::uint32_t virtual_key_from_keysym(unsigned long keysym);

}  // namespace Zeph::Native::X11
