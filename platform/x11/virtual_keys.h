#pragma once

// Translation of X key events to the Windows virtual-key codes that key messages carry.

#include <X11/Xlib.h>

#include <cstdint>

namespace Zeph::Native::X11 {

// The virtual-key code of a keysym; 0 for keys without one. Letters give their upper-case
// code whatever their case.
std::uint32_t virtual_key_from_keysym(unsigned long keysym);

// The virtual-key code of a letter or digit key from its position on the keyboard, given as
// the key's four-character XKB name ("AC02" is the key right of Caps Lock); 0 for other keys.
std::uint32_t virtual_key_from_key_name(const char* name);

// The virtual-key code of a pressed or released key, as Windows reports it: a letter key
// gives its letter whatever the active layout group (the letter of the active group, else
// the Latin letter the key has in another group or, with no Latin group at all, the letter
// at its position); keypad keys give the numpad codes with Num Lock on and the navigation
// codes with it off. 0 for keys without a code.
std::uint32_t virtual_key_of(Display* display, const XKeyEvent& key);

}  // namespace Zeph::Native::X11
