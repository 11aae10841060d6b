#pragma once

// The virtual-key codes that key messages and key events carry, by name: Win32's own numbers,
// which the Win32 backend passes on as they are and the X11 backend translates to. Letters and
// digits have no names: they are the ASCII codes of the upper-case letter or the digit ('A' to
// 'Z', '0' to '9'). Windows' headers define the same names with a VK_ prefix as macros, so
// these carry a KEY_ prefix instead.

#include <cstdint>

namespace Zeph::Input {

constexpr std::uint32_t KEY_BACKSPACE = 0x08;
constexpr std::uint32_t KEY_TAB = 0x09;
// The keypad's 5 with Num Lock off.
constexpr std::uint32_t KEY_CLEAR = 0x0C;
constexpr std::uint32_t KEY_RETURN = 0x0D;
constexpr std::uint32_t KEY_SHIFT = 0x10;
constexpr std::uint32_t KEY_CONTROL = 0x11;
// Alt.
constexpr std::uint32_t KEY_MENU = 0x12;
constexpr std::uint32_t KEY_PAUSE = 0x13;
constexpr std::uint32_t KEY_CAPS_LOCK = 0x14;
constexpr std::uint32_t KEY_ESCAPE = 0x1B;
constexpr std::uint32_t KEY_SPACE = 0x20;
constexpr std::uint32_t KEY_PAGE_UP = 0x21;
constexpr std::uint32_t KEY_PAGE_DOWN = 0x22;
constexpr std::uint32_t KEY_END = 0x23;
constexpr std::uint32_t KEY_HOME = 0x24;
constexpr std::uint32_t KEY_LEFT = 0x25;
constexpr std::uint32_t KEY_UP = 0x26;
constexpr std::uint32_t KEY_RIGHT = 0x27;
constexpr std::uint32_t KEY_DOWN = 0x28;
constexpr std::uint32_t KEY_PRINT_SCREEN = 0x2C;
constexpr std::uint32_t KEY_INSERT = 0x2D;
constexpr std::uint32_t KEY_DELETE = 0x2E;
constexpr std::uint32_t KEY_LEFT_WINDOWS = 0x5B;
constexpr std::uint32_t KEY_RIGHT_WINDOWS = 0x5C;
// The context-menu key.
constexpr std::uint32_t KEY_APPLICATIONS = 0x5D;
// The keypad's digits with Num Lock on, KEY_NUMPAD0 + 0 to 9.
constexpr std::uint32_t KEY_NUMPAD0 = 0x60;
constexpr std::uint32_t KEY_MULTIPLY = 0x6A;
constexpr std::uint32_t KEY_ADD = 0x6B;
constexpr std::uint32_t KEY_SEPARATOR = 0x6C;
constexpr std::uint32_t KEY_SUBTRACT = 0x6D;
constexpr std::uint32_t KEY_DECIMAL = 0x6E;
constexpr std::uint32_t KEY_DIVIDE = 0x6F;
// The function keys, KEY_F1 + 0 to 23 for F1 to F24.
constexpr std::uint32_t KEY_F1 = 0x70;
constexpr std::uint32_t KEY_F10 = KEY_F1 + 9;
constexpr std::uint32_t KEY_F12 = KEY_F1 + 11;
constexpr std::uint32_t KEY_NUM_LOCK = 0x90;
constexpr std::uint32_t KEY_SCROLL_LOCK = 0x91;
// The punctuation keys of a US keyboard, named after what they type there.
constexpr std::uint32_t KEY_SEMICOLON = 0xBA;
constexpr std::uint32_t KEY_EQUALS = 0xBB;
constexpr std::uint32_t KEY_COMMA = 0xBC;
constexpr std::uint32_t KEY_MINUS = 0xBD;
constexpr std::uint32_t KEY_PERIOD = 0xBE;
constexpr std::uint32_t KEY_SLASH = 0xBF;
constexpr std::uint32_t KEY_GRAVE = 0xC0;
constexpr std::uint32_t KEY_LEFT_BRACKET = 0xDB;
constexpr std::uint32_t KEY_BACKSLASH = 0xDC;
constexpr std::uint32_t KEY_RIGHT_BRACKET = 0xDD;
constexpr std::uint32_t KEY_APOSTROPHE = 0xDE;

}  // namespace Zeph::Input
