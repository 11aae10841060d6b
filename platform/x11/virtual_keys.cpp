#include "platform/x11/virtual_keys.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstring>

#include "platform/key_codes.h"

namespace Zeph::Native::X11 {

using namespace Input;

namespace {

struct NamedKey {
    unsigned long keysym;
    std::uint32_t virtual_key;
};

constexpr NamedKey named_keys[] = {
    {XK_BackSpace, KEY_BACKSPACE},
    {XK_Tab, KEY_TAB},
    {XK_ISO_Left_Tab, KEY_TAB},
    {XK_Return, KEY_RETURN},
    {XK_KP_Enter, KEY_RETURN},
    {XK_Shift_L, KEY_SHIFT},
    {XK_Shift_R, KEY_SHIFT},
    {XK_Control_L, KEY_CONTROL},
    {XK_Control_R, KEY_CONTROL},
    {XK_Alt_L, KEY_MENU},
    {XK_Alt_R, KEY_MENU},
    {XK_Meta_L, KEY_MENU},
    {XK_Meta_R, KEY_MENU},
    {XK_Pause, KEY_PAUSE},
    {XK_Caps_Lock, KEY_CAPS_LOCK},
    {XK_Escape, KEY_ESCAPE},
    {XK_space, KEY_SPACE},
    {XK_Prior, KEY_PAGE_UP},
    {XK_Next, KEY_PAGE_DOWN},
    {XK_End, KEY_END},
    {XK_Home, KEY_HOME},
    {XK_Left, KEY_LEFT},
    {XK_Up, KEY_UP},
    {XK_Right, KEY_RIGHT},
    {XK_Down, KEY_DOWN},
    {XK_Print, KEY_PRINT_SCREEN},
    {XK_Insert, KEY_INSERT},
    {XK_Delete, KEY_DELETE},
    {XK_Super_L, KEY_LEFT_WINDOWS},
    {XK_Super_R, KEY_RIGHT_WINDOWS},
    {XK_Menu, KEY_APPLICATIONS},
    {XK_KP_Multiply, KEY_MULTIPLY},
    {XK_KP_Add, KEY_ADD},
    {XK_KP_Separator, KEY_SEPARATOR},
    {XK_KP_Subtract, KEY_SUBTRACT},
    {XK_KP_Decimal, KEY_DECIMAL},
    {XK_KP_Divide, KEY_DIVIDE},
    {XK_Num_Lock, KEY_NUM_LOCK},
    {XK_Scroll_Lock, KEY_SCROLL_LOCK},
    {XK_semicolon, KEY_SEMICOLON},
    {XK_equal, KEY_EQUALS},
    {XK_comma, KEY_COMMA},
    {XK_minus, KEY_MINUS},
    {XK_period, KEY_PERIOD},
    {XK_slash, KEY_SLASH},
    {XK_grave, KEY_GRAVE},
    {XK_bracketleft, KEY_LEFT_BRACKET},
    {XK_backslash, KEY_BACKSLASH},
    {XK_bracketright, KEY_RIGHT_BRACKET},
    {XK_apostrophe, KEY_APOSTROPHE},
    // The keypad's second meanings, with Num Lock off.
    {XK_KP_Home, KEY_HOME},
    {XK_KP_End, KEY_END},
    {XK_KP_Prior, KEY_PAGE_UP},
    {XK_KP_Next, KEY_PAGE_DOWN},
    {XK_KP_Left, KEY_LEFT},
    {XK_KP_Up, KEY_UP},
    {XK_KP_Right, KEY_RIGHT},
    {XK_KP_Down, KEY_DOWN},
    {XK_KP_Insert, KEY_INSERT},
    {XK_KP_Delete, KEY_DELETE},
    {XK_KP_Begin, KEY_CLEAR},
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
        return static_cast<std::uint32_t>(KEY_NUMPAD0 + (keysym - XK_KP_0));
    }
    if (keysym >= XK_F1 && keysym <= XK_F24) {
        return static_cast<std::uint32_t>(KEY_F1 + (keysym - XK_F1));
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
