/*
 * Drives and inspects a real X server from a client connection of its own, separate from the frame
 * under test. Query methods read class hints, text properties, geometry, mapping state and
 * parentage. Input methods inject pointer and key events through XTEST and change the XKB group
 * and Num Lock. Other methods read the cursor image through XFIXES and put up helper windows. Each
 * injection ends with sync, so the server has handled the request before the call returns. Xlib
 * error handlers are process-wide, so the one set in the constructor also covers the frame's own
 * connection.
 */
#include "tests/platform/x_probe.h"

// gtest first: Xlib defines None as a macro.
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <cstring>

#include "tests/platform/message_pump.h"

// Holds the probe's display connection and the focus window, which is created on demand and
// destroyed by the destructor if it was made.
struct XProbe::Connection {
    Display* display;
    Window other = 0;
};

namespace {

// Returning 0 discards the error, so a request on a missing window does not end the process.
int ignore_error(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

XProbe::XProbe() : connection_(new Connection{XOpenDisplay(nullptr)}) {
    if (connection_->display == nullptr) {
        ADD_FAILURE() << "the tests need an X display (DISPLAY)";
        std::abort();
    }
    // The frame's connection may not have created a window yet when the probe first asks
    // for it: such a query fails quietly and is asked again.
    XSetErrorHandler(ignore_error);
}

// Destroys the focus window if focus_another_window made one, then closes the connection.
XProbe::~XProbe() {
    if (connection_->other != 0) {
        XDestroyWindow(connection_->display, connection_->other);
    }
    XCloseDisplay(connection_->display);
    delete connection_;
}

// Returns the instance name from WM_CLASS, or an empty string when the hint cannot be read. Both
// strings Xlib allocated are freed after the copy.
std::string XProbe::wm_class_name(Zeph::Native::WindowHandle window) {
    XClassHint hint{};
    if (!XGetClassHint(connection_->display, static_cast<Window>(window), &hint)) {
        return "";
    }
    std::string name = hint.res_name ? hint.res_name : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

// Works the same as wm_class_name but returns the class part.
std::string XProbe::wm_class_class(Zeph::Native::WindowHandle window) {
    XClassHint hint{};
    if (!XGetClassHint(connection_->display, static_cast<Window>(window), &hint)) {
        return "";
    }
    std::string name = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

// Reads up to 1024 32-bit units of the property and asks for the given type. Only 8-bit data is
// copied, count bytes long, so a missing property, a different type or a different format gives an
// empty string.
std::string XProbe::property_text(Zeph::Native::WindowHandle window, const char* property,
                                  const char* type) {
    Display* display = connection_->display;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, static_cast<Window>(window),
                           XInternAtom(display, property, False), 0, 1024, False,
                           XInternAtom(display, type, False), &actual, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && format == 8) {
        text.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return text;
}

// The position is the window's origin translated into root coordinates, so it stays right for a
// reparented window. Width and height come from the window's attributes.
XProbe::Geometry XProbe::geometry(Zeph::Native::WindowHandle window) {
    Display* display = connection_->display;
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, static_cast<Window>(window), &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, static_cast<Window>(window), DefaultRootWindow(display), 0, 0,
                          &x, &y, &child);
    return Geometry{x, y, attributes.width, attributes.height};
}

// True while the server still knows the window; for a bad handle the error goes to ignore_error
// and the query returns 0.
bool XProbe::exists(Zeph::Native::WindowHandle window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(connection_->display, static_cast<Window>(window), &attributes);
}

// IsViewable requires the window and all of its ancestors to be mapped.
bool XProbe::viewable(Zeph::Native::WindowHandle window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(connection_->display, static_cast<Window>(window), &attributes) &&
           attributes.map_state == IsViewable;
}

// True when the window's parent is not the root. It is also false when the tree query fails.
bool XProbe::reparented(Zeph::Native::WindowHandle window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(connection_->display, static_cast<Window>(window), &root, &parent, &children,
                    &count)) {
        return false;
    }
    if (children != nullptr) {
        XFree(children);
    }
    return parent != root;
}

void XProbe::move_pointer(int x, int y) {
    // Screen -1 means the screen the pointer is on; the position is in that screen's root
    // coordinates.
    XTestFakeMotionEvent(connection_->display, -1, x, y, CurrentTime);
    sync();
}

void XProbe::button(unsigned int number, bool press) {
    XTestFakeButtonEvent(connection_->display, number, press, CurrentTime);
    sync();
}

// Sends a press, then a release, each synced.
void XProbe::click(unsigned int number) {
    button(number, true);
    button(number, false);
}

// Maps the keysym name to a keycode that produces it. When the current keymap has none, the
// assertion returns early.
void XProbe::key(const char* keysym_name, bool press) {
    Display* display = connection_->display;
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysym_name));
    ASSERT_NE(code, 0) << keysym_name;
    XTestFakeKeyEvent(display, code, press, CurrentTime);
    sync();
}

void XProbe::tap(const char* keysym_name) {
    key(keysym_name, true);
    key(keysym_name, false);
}

// Finds the key by its XKB physical name instead of by the symbol it produces, so it does not
// depend on the active layout or group. Names are fixed four-character fields that need not be
// terminated, hence strncmp with XkbKeyNameLength.
void XProbe::key_at(const char* xkb_key_name, bool press) {
    Display* display = connection_->display;
    XkbDescPtr keyboard = XkbGetMap(display, 0, XkbUseCoreKbd);
    ASSERT_NE(keyboard, nullptr);
    XkbGetNames(display, XkbKeyNamesMask, keyboard);
    KeyCode code = 0;
    for (int k = keyboard->min_key_code; k <= keyboard->max_key_code && code == 0; ++k) {
        if (std::strncmp(keyboard->names->keys[k].name, xkb_key_name, XkbKeyNameLength) == 0) {
            code = static_cast<KeyCode>(k);
        }
    }
    // The keyboard is freed before the assertion, which returns from the function on failure.
    XkbFreeKeyboard(keyboard, 0, True);
    ASSERT_NE(code, 0) << xkb_key_name;
    XTestFakeKeyEvent(display, code, press, CurrentTime);
    sync();
}

void XProbe::tap_at(const char* xkb_key_name) {
    key_at(xkb_key_name, true);
    key_at(xkb_key_name, false);
}

// Locks the keyboard group, so that group stays active until it is locked again.
void XProbe::lock_group(int group) {
    XkbLockGroup(connection_->display, XkbUseCoreKbd, static_cast<unsigned>(group));
    sync();
}

// The mask is whatever modifier Num Lock is bound to. Locking with that mask sets it; locking with
// 0 clears it.
void XProbe::lock_num_lock(bool on) {
    Display* display = connection_->display;
    const unsigned int mask = XkbKeysymToModifiers(display, XK_Num_Lock);
    XkbLockModifiers(display, XkbUseCoreKbd, mask, on ? mask : 0);
    sync();
}

// The result holds width, height and the hot-spot x and y, then width × height pixels; for
// example, a 2 by 3 image gives 4 + 6 = 10 values.
std::vector<unsigned long> XProbe::cursor_image() {
    XFixesCursorImage* image = XFixesGetCursorImage(connection_->display);
    if (image == nullptr) {
        ADD_FAILURE() << "the X server gives no cursor image (XFIXES)";
        return {};
    }
    std::vector<unsigned long> result{image->width, image->height, image->xhot, image->yhot};
    result.insert(result.end(), image->pixels,
                  image->pixels + static_cast<size_t>(image->width) * image->height);
    XFree(image);
    return result;
}

// Override-redirect keeps window managers from managing the window, so it appears exactly at x, y.
// Its cursor is the left-pointer arrow.
void XProbe::show_arrow_window(int x, int y) {
    Display* display = connection_->display;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.cursor = XCreateFontCursor(display, XC_left_ptr);
    const Window window =
        XCreateWindow(display, DefaultRootWindow(display), x, y, 40, 40, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWCursor, &attributes);
    XMapRaised(display, window);
    sync();
}

void XProbe::sync() {
    XSync(connection_->display, False);
}

// The helper window is created only on the first call, so later calls reuse it and ignore x and y.
// Focus is set only once the window is viewable, because X refuses focus to a window that is not
// viewable.
void XProbe::focus_another_window(int x, int y) {
    Display* display = connection_->display;
    Window& other = connection_->other;
    if (other == 0) {
        other = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, 60, 40, 0, 0, 0);
        XMapRaised(display, other);
        sync();
        EXPECT_TRUE(pump_until([&] { return viewable(other); }));
    }
    XSetInputFocus(display, other, RevertToParent, CurrentTime);
    sync();
}
