#pragma once

// The tests' own connection to the X server: reads what the server knows about a window and
// sends real input through the XTest extension. Windows are X window ids.

#include <string>
#include <vector>

#include "platform/native.h"

class XProbe {
  public:
    XProbe();
    ~XProbe();
    XProbe(const XProbe&) = delete;
    XProbe& operator=(const XProbe&) = delete;

    struct Geometry {
        int x, y, width, height;  // client area, root coordinates
    };

    std::string wm_class_name(Zeph::Native::WindowHandle window);
    std::string wm_class_class(Zeph::Native::WindowHandle window);
    std::string property_text(Zeph::Native::WindowHandle window, const char* property,
                              const char* type);
    Geometry geometry(Zeph::Native::WindowHandle window);
    bool exists(Zeph::Native::WindowHandle window);
    bool viewable(Zeph::Native::WindowHandle window);
    // Whether a window manager has put the window into a frame of its own.
    bool reparented(Zeph::Native::WindowHandle window);

    // Input as a user gives it: pointer position in root coordinates, buttons, keys by keysym
    // name ("Escape", "a", "Shift_L").
    void move_pointer(int x, int y);
    void button(unsigned int number, bool press);
    void click(unsigned int number);
    void key(const char* keysym_name, bool press);
    void tap(const char* keysym_name);
    // The same for a key given by its position, as its four-character XKB name ("AC02").
    void key_at(const char* xkb_key_name, bool press);
    void tap_at(const char* xkb_key_name);
    // Selects the active layout group and sets Num Lock, as a layout switcher and the Num
    // Lock key do.
    void lock_group(int group);
    void lock_num_lock(bool on);

    // The picture of the pointer's cursor where the pointer is now: width, height, hot spot
    // and ARGB pixels.
    std::vector<unsigned long> cursor_image();
    // Shows a small window of the probe's own at (x, y) with the standard arrow cursor.
    void show_arrow_window(int x, int y);
    void sync();

    // Shows a top-level window of the probe's own at a root point and gives it the input
    // focus, as a user does by switching to another program. It lives as long as the probe.
    void focus_another_window(int x, int y);

  private:
    struct Connection;
    Connection* connection_;
};
