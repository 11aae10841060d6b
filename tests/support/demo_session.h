#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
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
        // How many pixels differ from the other picture's; -1 when their sizes differ.
        int differing_pixels(const Image& other) const;
    };

    // Where the client area lies on the screen.
    struct Geometry {
        int x, y, width, height;
    };

    // How to start the demo beyond its executable.
    struct Launch {
        std::vector<std::string> arguments;
        // Where the demo runs; empty: here.
        std::string working_directory;
        // Where its standard output and error go; empty: they are not kept.
        std::string output_file;
    };

    // Starts the executable and waits until its window is shown and drawn. With an output
    // file, the demo's standard output and error go there.
    explicit DemoSession(const std::string& executable, const std::string& output_file = "");
    DemoSession(const std::string& executable, const Launch& launch);
    // Starts a command: an executable (found on PATH when it has no slash) and its arguments,
    // followed by the launch's arguments.
    explicit DemoSession(const std::vector<std::string>& command, const Launch& launch = {});
    // Ends a demo that is still running.
    ~DemoSession();
    DemoSession(const DemoSession&) = delete;
    DemoSession& operator=(const DemoSession&) = delete;

    Window window() const { return window_; }
    std::string title() const;
    Geometry client_geometry() const;
    Image screenshot() const;
    // Looks at the window until shows(picture) holds or seconds have passed; the last look.
    // For what the demo draws within a few frames, which on a busy machine (or under wine) can
    // take a while: the default deadline is generous, since only a failing look waits it out.
    Image screenshot_showing(const std::function<bool(const Image&)>& shows,
                             double seconds = 20) const;
    // What the demo has written to its output file so far, its lines ending in \n.
    std::string output() const;
    // Reads the output until shows(output) holds or seconds have passed; the last read.
    std::string output_showing(const std::function<bool(const std::string&)>& shows,
                               double seconds = 20) const;

    // Pointer position in client-area pixels; the pointer travels there in steps of about
    // step pixels, a few frames apart.
    void move_pointer(int x, int y, int step = 8);
    void press_button(unsigned button);
    // Moves the pointer to (x, y) and presses button in one request to the server, so that the
    // demo takes both within one frame.
    void press_button_at(int x, int y, unsigned button);
    void release_button(unsigned button);
    void press_key(const char* key_name);
    void release_key(const char* key_name);
    // Resizes the window as a window manager does on a user's drag of its border.
    void resize(int width, int height);
    // Asks for the window's top-left corner at (x, y) on the screen, as a program can; a
    // window manager puts its frame there.
    void move(int x, int y);
    // Whether the client area lies wholly on the screen: only then can it be read back.
    bool wholly_on_screen() const;
    // Asks the window to close, as its close box does (WM_DELETE_WINDOW).
    void request_close();

    // What a user asks of the window manager: minimise, bring back (from wherever it is, as
    // a task bar does: to its desktop, map again and give it the focus), maximise or restore; and
    // the focus given to a small window of the session's own and back.
    void minimize();
    void restore();
    void set_maximized(bool maximized);
    void focus_other_window();
    void focus_demo();
    // Whether the window is mapped and shown on the screen.
    bool viewable() const;
    // The demo's resident memory, in kilobytes (0 once it has ended).
    long resident_kb() const;

    // Sends the demo a signal (SIGINT as Ctrl-C in its terminal does, SIGTERM).
    void send_signal(int number);
    // Whether the demo is still running.
    bool running();
    // How the demo ended ("exited with status 0", "killed by signal 11 (Segmentation fault)"),
    // or "still running".
    std::string ending();
    // Closes the session's own connection to the X server, which then may go away.
    void close_connection();

    // Lets the demo run for a while (about sixty frames per second).
    static void pause(double seconds);
    // Waits for the demo to end; its exit status, or -1 when it was killed by a signal or
    // did not end within the time.
    int wait_for_exit(double seconds);

  private:
    void sync() const;
    // A client message to the root window about window, as pagers and task bars send them.
    void send_to_window_manager(Window window, const char* message, long a, long b, long c);

    Display* display_ = nullptr;
    int pid_ = -1;
    int exit_status_ = -1;  // once the demo has ended
    int wait_status_ = 0;   // as waitpid gave it, once the demo has ended
    Window window_ = 0;
    Window other_window_ = 0;
    std::string output_file_;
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
    IkMath::Vec3 target{0, 0, 0};
};
ScreenPoint project_to_window(const IkMath::Vec3& world, const CameraState& camera, int width,
                              int height);
// The inverse onto a plane: the world point of the plane that the camera shows at a window point.
IkMath::Vec3 plane_point_at(int x, int y, const CameraState& camera, int width, int height,
                            const IkMath::Vec3& plane_point, const IkMath::Vec3& plane_normal);
