#include "platform/x11/virtual_keys.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstring>

namespace Zeph::Native::X11 {

namespace {

struct NamedKey {
    unsigned long keysym;
    std::uint32_t virtual_key;
};

constexpr NamedKey named_keys[] = {
    {XK_BackSpace, 0x08},
    {XK_Tab, 0x09},
    {XK_ISO_Left_Tab, 0x09},
    {XK_Return, 0x0D},
    {XK_KP_Enter, 0x0D},
    {XK_Shift_L, 0x10},
    {XK_Shift_R, 0x10},
    {XK_Control_L, 0x11},
    {XK_Control_R, 0x11},
    {XK_Alt_L, 0x12},
    {XK_Alt_R, 0x12},
    {XK_Meta_L, 0x12},
    {XK_Meta_R, 0x12},
    {XK_Pause, 0x13},
    {XK_Caps_Lock, 0x14},
    {XK_Escape, 0x1B},
    {XK_space, 0x20},
    {XK_Prior, 0x21},
    {XK_Next, 0x22},
    {XK_End, 0x23},
    {XK_Home, 0x24},
    {XK_Left, 0x25},
    {XK_Up, 0x26},
    {XK_Right, 0x27},
    {XK_Down, 0x28},
    {XK_Print, 0x2C},
    {XK_Insert, 0x2D},
    {XK_Delete, 0x2E},
    {XK_Super_L, 0x5B},
    {XK_Super_R, 0x5C},
    {XK_Menu, 0x5D},
    {XK_KP_Multiply, 0x6A},
    {XK_KP_Add, 0x6B},
    {XK_KP_Separator, 0x6C},
    {XK_KP_Subtract, 0x6D},
    {XK_KP_Decimal, 0x6E},
    {XK_KP_Divide, 0x6F},
    {XK_Num_Lock, 0x90},
    {XK_Scroll_Lock, 0x91},
    {XK_semicolon, 0xBA},
    {XK_equal, 0xBB},
    {XK_comma, 0xBC},
    {XK_minus, 0xBD},
    {XK_period, 0xBE},
    {XK_slash, 0xBF},
    {XK_grave, 0xC0},
    {XK_bracketleft, 0xDB},
    {XK_backslash, 0xDC},
    {XK_bracketright, 0xDD},
    {XK_apostrophe, 0xDE},
    // The keypad's second meanings, with Num Lock off.
    {XK_KP_Home, 0x24},
    {XK_KP_End, 0x23},
    {XK_KP_Prior, 0x21},
    {XK_KP_Next, 0x22},
    {XK_KP_Left, 0x25},
    {XK_KP_Up, 0x26},
    {XK_KP_Right, 0x27},
    {XK_KP_Down, 0x28},
    {XK_KP_Insert, 0x2D},
    {XK_KP_Delete, 0x2E},
    {XK_KP_Begin, 0x0C},
};

// The rows of letter and digit keys by XKB key name, in the order of their key numbers
// (AE01 is the first key of row E).
struct KeyRow {
    const char* prefix;
    const char* codes;
};

constexpr KeyRow key_rows[] = {
    {"AE", "1234567890"},
    {"AD", "QWERTYUIOP"},
    {"AC", "ASDFGHJKL"},
    {"AB", "ZXCVBNM"},
};

// The level-0 keysym of a key in the group that state selects (wrapped as the server wraps
// it when the key has fewer groups).
KeySym keysym_in_state(Display* display, KeyCode code, unsigned int state) {
    unsigned int consumed = 0;
    KeySym keysym = NoSymbol;
    XkbLookupKeySym(display, code, state, &consumed, &keysym);
    return keysym;
}

// The code of the first group of the key whose level-0 keysym has one.
std::uint32_t virtual_key_in_any_group(Display* display, KeyCode code) {
    XkbDescPtr keyboard = XkbGetMap(display, XkbKeySymsMask, XkbUseCoreKbd);
    if (keyboard == nullptr) {
        return 0;
    }
    std::uint32_t virtual_key = 0;
    if (code >= keyboard->min_key_code && code <= keyboard->max_key_code) {
        for (int group = 0; group < XkbKeyNumGroups(keyboard, code) && virtual_key == 0; ++group) {
            virtual_key = virtual_key_from_keysym(XkbKeySymEntry(keyboard, code, 0, group));
        }
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return virtual_key;
}

std::uint32_t virtual_key_by_position(Display* display, KeyCode code) {
    XkbDescPtr keyboard = XkbGetMap(display, 0, XkbUseCoreKbd);
    if (keyboard == nullptr) {
        return 0;
    }
    XkbGetNames(display, XkbKeyNamesMask, keyboard);
    std::uint32_t virtual_key = 0;
    if (keyboard->names != nullptr && keyboard->names->keys != nullptr &&
        code >= keyboard->min_key_code && code <= keyboard->max_key_code) {
        char name[XkbKeyNameLength + 1] = {};
        std::memcpy(name, keyboard->names->keys[code].name, XkbKeyNameLength);
        virtual_key = virtual_key_from_key_name(name);
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return virtual_key;
}

}  // namespace

std::uint32_t virtual_key_from_keysym(unsigned long keysym) {
    // Letters are their upper-case ASCII code, digits their ASCII code, whatever the case the
    // keyboard layout reports.
    if (keysym >= XK_a && keysym <= XK_z) {
        return static_cast<std::uint32_t>(keysym - XK_a + 'A');
    }
    if (keysym >= XK_A && keysym <= XK_Z) {
        return static_cast<std::uint32_t>(keysym);
    }
    if (keysym >= XK_0 && keysym <= XK_9) {
        return static_cast<std::uint32_t>(keysym);
    }
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) {
        return static_cast<std::uint32_t>(keysym - XK_KP_0 + 0x60);
    }
    if (keysym >= XK_F1 && keysym <= XK_F24) {
        return static_cast<std::uint32_t>(keysym - XK_F1 + 0x70);
    }
    for (const NamedKey& key : named_keys) {
        if (key.keysym == keysym) {
            return key.virtual_key;
        }
    }
    return 0;
}

std::uint32_t virtual_key_from_key_name(const char* name) {
    for (const KeyRow& row : key_rows) {
        if (std::strncmp(name, row.prefix, 2) != 0 || name[2] < '0' || name[2] > '9' ||
            name[3] < '0' || name[3] > '9' || name[4] != '\0') {
            continue;
        }
        const std::size_t number = static_cast<std::size_t>((name[2] - '0') * 10 + name[3] - '0');
        if (number >= 1 && number <= std::strlen(row.codes)) {
            return static_cast<std::uint32_t>(row.codes[number - 1]);
        }
    }
    return 0;
}

std::uint32_t virtual_key_of(Display* display, const XKeyEvent& key) {
    const auto code = static_cast<KeyCode>(key.keycode);
    // The unshifted keysym of the active group: the group bits of the state, no modifiers.
    const KeySym unshifted = keysym_in_state(display, code, key.state & 0x6000u);
    if (IsKeypadKey(unshifted)) {
        // Num Lock and Shift choose between the digit and the navigation meaning.
        return virtual_key_from_keysym(keysym_in_state(display, code, key.state));
    }
    std::uint32_t virtual_key = virtual_key_from_keysym(unshifted);
    if (virtual_key == 0) {
        virtual_key = virtual_key_in_any_group(display, code);
    }
    if (virtual_key == 0) {
        virtual_key = virtual_key_by_position(display, code);
    }
    return virtual_key;
}

}  // namespace Zeph::Native::X11
