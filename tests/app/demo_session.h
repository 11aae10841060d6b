#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "math/matrix.h"

// Runs the real demo executable on the X server named by DISPLAY and talks to it only as a
// user does: it finds the window by its title, looks at it through screenshots and sends
// pointer, wheel and key input through the XTest extension.
class DemoSession {
  public:
    struct Rgb {
        int r, g, b;
    };

    // The window's picture, read back from the X server.
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<Rgb> pixels;  // row by row from the top

        Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
        // Number of pixels within radius of (x, y) whose colour is within tolerance of colour.
        int count_near(int x, int y, int radius, Rgb colour, int tolerance = 40) const;
        // The same for a thin antialiased line, whose pixels show its colour at any coverage
        // from a quarter up: the colour scaled by 0.25 to 1.
        int count_line_near(int x, int y, int radius, Rgb colour) const;
    };

    // Where the client area lies on the screen.
    struct Geometry {
        int x, y, width, height;
    };

    // Starts the command (an executable, found on PATH when it has no slash, and its arguments)
    // and waits until the demo's window is shown and drawn.
    explicit DemoSession(const std::vector<std::string>& command);
    // Ends a demo that is still running.
    ~DemoSession();
    DemoSession(const DemoSession&) = delete;
    DemoSession& operator=(const DemoSession&) = delete;

    Window window() const { return window_; }
    std::string title() const;
    Geometry client_geometry() const;
    Image screenshot() const;

    // Pointer position in client-area pixels; the pointer travels there in small steps.
    void move_pointer(int x, int y);
    void press_button(unsigned button);
    void release_button(unsigned button);
    void press_key(const char* key_name);
    void release_key(const char* key_name);
    // Resizes the window as a window manager does on a user's drag of its border.
    void resize(int width, int height);
    // Asks the window to close, as its close box does (WM_DELETE_WINDOW).
    void request_close();

    // Lets the demo run for a while (about sixty frames per second).
    static void pause(double seconds);
    // Waits for the demo to end; its exit status, or -1 when it was killed by a signal or
    // did not end within the time.
    int wait_for_exit(double seconds);

  private:
    void sync() const;

    Display* display_ = nullptr;
    int pid_ = -1;
    Window window_ = 0;
    int pointer_x_ = 0;
    int pointer_y_ = 0;
};

// The window point (from the top-left corner) at which the demo's camera shows a world point.
struct ScreenPoint {
    int x, y;
};
struct CameraState {
    float azimuth = 20.0f;
    float elevation = 20.0f;
    float radius = 4.0f;
};
ScreenPoint project_to_window(const Vec3& world, const CameraState& camera, int width, int height);
// The inverse onto a plane: the world point of the plane that the camera shows at a window point.
Vec3 plane_point_at(int x, int y, const CameraState& camera, int width, int height,
                    const Vec3& plane_point, const Vec3& plane_normal);
