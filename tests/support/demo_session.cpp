/*
 * Runs the demo program as a child process for tests under X11. It connects to the display, starts
 * the program with posix_spawnp, and waits until a viewable window with the demo's title shows a
 * picture that is not all black. Tests then read screenshots and captured output, inject pointer
 * and key events through XTest, and ask the window manager to move, resize, minimize, maximize or
 * focus windows. The session owns the child and the display connection, and the destructor kills
 * the one and closes the other. Free functions at the end rebuild the demo's camera to map world
 * points to window pixels and back.
 */
#include "tests/support/demo_session.h"

#include <X11/Xatom.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "math/scalar.h"
#include "math/transforms.h"

using IkMath::inverse;
using IkMath::look_at;
using IkMath::Mat4;
using IkMath::projection;
using IkMath::radians;
using IkMath::Vec3;
using IkMath::Vec4;

// The demo and the close-request tool are started with this process's own environment, so they see
// the same DISPLAY.
extern char** environ;

namespace {

const char* const DEMO_TITLE = "Inverse Kinematics - Corvandi - 2014";

// Every failure of a session becomes a runtime_error carrying the message, so the test that made
// the session sees why it failed.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what);
}

// Returns an empty string when the window has no readable WM_NAME. Otherwise the text is copied
// and the property is freed.
std::string window_title(Display* display, Window window) {
    XTextProperty property;
    if (XGetWMName(display, window, &property) == 0 || property.value == nullptr) {
        return "";
    }
    std::string title(reinterpret_cast<const char*>(property.value), property.nitems);
    XFree(property.value);
    return title;
}

// Windows of other programs can go while the tree is walked (wine makes and drops helper
// windows of its own): a request about a window that is gone is no failure of the session.
// Nor is a read of the demo's picture while a window manager resizes or unmaps its window
// (BadMatch): XGetImage returns null, and the session looks again.
XErrorHandler default_error_handler = nullptr;
// Any other error goes on to the handler Xlib had before this one was installed.
int ignore_changing_windows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow ||
        (error->error_code == BadMatch && error->request_code == X_GetImage)) {
        return 0;
    }
    return default_error_handler(display, error);
}

// Depth-first search of the window tree below parent. It returns the first window whose title is
// the demo's, or 0 when none matches or the query fails, for example because the window has gone.
// Descendants are searched too, so a client window nested inside another window is still found.
Window find_titled_window(Display* display, Window parent) {
    Window root, parent_of_parent;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, parent, &root, &parent_of_parent, &children, &count) == 0) {
        return 0;
    }
    Window found = 0;
    // The loop stops as soon as a child, or any window below it, matches.
    for (unsigned i = 0; i < count && found == 0; ++i) {
        if (window_title(display, children[i]) == DEMO_TITLE) {
            found = children[i];
        } else {
            found = find_titled_window(display, children[i]);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

// An image with no pixels also counts as all black.
bool all_black(const DemoSession::Image& image) {
    for (const DemoSession::Rgb& p : image.pixels) {
        if (p.r != 0 || p.g != 0 || p.b != 0) {
            return false;
        }
    }
    return true;
}

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The same camera as the demo's: orbiting its target, 45 degree vertical field of view,
// clip planes at 0.1 and 100.
Mat4 view_projection(const CameraState& camera, int width, int height) {
    // The eye lies on a sphere of camera.radius around the target. Azimuth turns it in the x-z
    // plane from +x toward +z, and elevation lifts it toward +y. For example, azimuth 0, elevation
    // 0 and radius 5 put the eye at target + (5, 0, 0).
    const float azimuth = radians(camera.azimuth);
    const float elevation = radians(camera.elevation);
    const Vec3& target = camera.target;
    const Vec3 eye(target(0) + camera.radius * std::cos(azimuth) * std::cos(elevation),
                   target(1) + camera.radius * std::sin(elevation),
                   target(2) + camera.radius * std::sin(azimuth) * std::cos(elevation));
    // Half the near plane's height is tan(22.5°) × 0.1 ≈ 0.0414 for the 45° field of view. right
    // scales it by the aspect ratio, so an 800×600 window gives ≈ 0.0552.
    const float top = std::tan(radians(22.5f)) * 0.1f;
    const float right = top * static_cast<float>(width) / static_cast<float>(height);
    return projection(false, -right, right, -top, top, 0.1f, 100.0f) *
           look_at(eye, target, Vec3(0, 1, 0));
}

Vec3 unproject_window_point(const Mat4& inverse_view_projection, float x, float y, float depth,
                            int width, int height) {
    // Window y grows downward, so it is flipped, and depth 0..1 maps to NDC z from -1 to 1. For
    // example, x = 0 in a window 800 wide gives -1, and y = 0 gives +1 at the top.
    const Vec4 ndc(2 * x / width - 1, 1 - 2 * y / height, 2 * depth - 1, 1);
    const Vec4 world = inverse_view_projection * ndc;
    return Vec3(world(0) / world(3), world(1) / world(3), world(2) / world(3));
}

}  // namespace

// Returns -1 when the sizes differ. Otherwise it returns how many pixels differ in at least one
// channel.
int DemoSession::Image::differing_pixels(const Image& other) const {
    if (width != other.width || height != other.height) {
        return -1;
    }
    int count = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const Rgb p = pixels[i];
        const Rgb q = other.pixels[i];
        count += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
    }
    return count;
}

// Counts pixels inside the disc of the given radius around (x, y), edge included, whose every
// channel is within tolerance of colour. Pixels outside the image are skipped, so a disc near a
// corner covers fewer pixels.
int DemoSession::Image::count_near(int x, int y, int radius, Rgb colour, int tolerance) const {
    int count = 0;
    for (int py = y - radius; py <= y + radius; ++py) {
        for (int px = x - radius; px <= x + radius; ++px) {
            if (px < 0 || py < 0 || px >= width || py >= height ||
                (px - x) * (px - x) + (py - y) * (py - y) > radius * radius) {
                continue;
            }
            const Rgb p = at(px, py);
            if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                std::abs(p.b - colour.b) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

// Counts pixels in the square around (x, y), clipped to the image, that look like colour drawn
// with partial coverage. The brightest channel divided by colour's brightest gives the coverage,
// and each channel must be within 24 of coverage × its full value. For example, colour (200,100,0)
// and pixel (100,50,0) give coverage 0.5 and an exact match, so the pixel is counted.
int DemoSession::Image::count_line_near(int x, int y, int radius, Rgb colour) const {
    const int colour_max = std::max({colour.r, colour.g, colour.b});
    int count = 0;
    for (int py = std::max(0, y - radius); py <= std::min(height - 1, y + radius); ++py) {
        for (int px = std::max(0, x - radius); px <= std::min(width - 1, x + radius); ++px) {
            const Rgb p = at(px, py);
            const double coverage = static_cast<double>(std::max({p.r, p.g, p.b})) / colour_max;
            // A coverage below 0.25 is too faint to tell from the background, and one above 1.1 is
            // brighter than the colour itself.
            if (coverage < 0.25 || coverage > 1.1) {
                continue;
            }
            auto near = [coverage](int actual, int full) {
                return std::abs(actual - coverage * full) <= 24;
            };
            if (near(p.r, colour.r) && near(p.g, colour.g) && near(p.b, colour.b)) {
                ++count;
            }
        }
    }
    return count;
}

// Starts the executable with no extra arguments, in the current directory, with its output sent to
// output_file.
DemoSession::DemoSession(const std::string& executable, const std::string& output_file)
    : DemoSession(executable, Launch{{}, "", output_file}) {}

DemoSession::DemoSession(const std::string& executable, const Launch& launch)
    : DemoSession(std::vector<std::string>{executable}, launch) {}

DemoSession::DemoSession(const std::vector<std::string>& command, const Launch& launch)
    : output_file_(launch.output_file) {
    // An X server resets itself when its last client leaves and refuses connections while it
    // does; the previous test's clients may just have left.
    for (int attempt = 0; attempt < 50 && display_ == nullptr; ++attempt) {
        // Up to 50 attempts, 0.1 s apart, give the server about 5 s to accept a connection.
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr) {
            pause(0.1);
        }
    }
    if (display_ == nullptr) {
        fail("no X display (set DISPLAY, e.g. run the tests through scripts/test.sh)");
    }
    // The handler is installed only once per process. default_error_handler keeps the handler Xlib
    // had, and later sessions find it already set.
    if (default_error_handler == nullptr) {
        default_error_handler = XSetErrorHandler(ignore_changing_windows);
    }
    int event_base, error_base, major, minor;
    // The XTest extension is what lets move_pointer, the button methods and the key methods inject
    // events.
    if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
        fail("the X server has no XTest extension");
    }
    const std::string& executable = command.at(0);
    // argv is the command, then launch.arguments, then a null terminator. The pointers point into
    // strings that stay alive until posix_spawnp returns.
    std::vector<char*> arguments;
    for (const std::string& argument : command) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    for (const std::string& argument : launch.arguments) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!launch.working_directory.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, launch.working_directory.c_str());
    }
    // stdout is opened onto output_file, truncating it, and stderr is made a copy of stdout.
    // output() therefore sees both streams in one file.
    if (!launch.output_file.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, launch.output_file.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    pid_t pid;
    const int spawned =
        posix_spawnp(&pid, executable.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        fail("cannot start " + executable);
    }
    // pid_ is set only after a successful spawn. While it is positive, the destructor kills the
    // child.
    pid_ = pid;

    // Sanitized builds on a software renderer start slowly: allow generous time.
    const auto start = Clock::now();
    // The || short-circuits, so a screenshot is taken only once a window has been found. The loop
    // ends when that window draws something other than black.
    while (window_ == 0 || all_black(screenshot())) {
        if (seconds_since(start) > 60) {
            fail("the demo window did not appear and draw within 60 s");
        }
        int status;
        // A child that ends early is reaped here, and pid_ is cleared so the destructor sends it
        // no signal.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            fail("the demo ended before its window appeared");
        }
        pause(0.1);
        if (window_ == 0) {
            window_ = find_titled_window(display_, DefaultRootWindow(display_));
            if (window_ != 0) {
                XWindowAttributes attributes;
                XGetWindowAttributes(display_, window_, &attributes);
                // A window found but not yet viewable is dropped and searched for again on the
                // next round.
                if (attributes.map_state != IsViewable) {
                    window_ = 0;
                }
            }
        }
    }
    // A few frames more, so that the arm has settled on its goal.
    pause(0.5);
    // pointer_x_ and pointer_y_ are relative to the client area and record only where this session
    // last put the pointer. They start at the centre.
    const Geometry client = client_geometry();
    pointer_x_ = client.width / 2;
    pointer_y_ = client.height / 2;
}

// SIGKILL followed by a blocking waitpid, so that no child of the session is left running or
// unreaped.
DemoSession::~DemoSession() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close_connection();
}

void DemoSession::send_signal(int number) {
    if (pid_ > 0) {
        kill(pid_, number);
    }
}

// Reaps the child without blocking. When it has ended, the raw wait status is kept, and the exit
// code is kept too, or -1 when no normal exit happened. From then on pid_ is -1 and every call
// returns false.
bool DemoSession::running() {
    int status;
    if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        wait_status_ = status;
        exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return pid_ > 0;
}

// Uses the status that running() has just reaped, telling a death by signal from a normal exit.
std::string DemoSession::ending() {
    if (running()) {
        return "still running";
    }
    if (WIFSIGNALED(wait_status_)) {
        const int number = WTERMSIG(wait_status_);
        return "killed by signal " + std::to_string(number) + " (" + strsignal(number) + ")";
    }
    return "exited with status " + std::to_string(exit_status_);
}

void DemoSession::close_connection() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

std::string DemoSession::title() const {
    return window_title(display_, window_);
}

// The size comes from the window's attributes, and the position from translating the window's
// origin into root coordinates. Any frame a window manager adds around the window is therefore not
// included.
DemoSession::Geometry DemoSession::client_geometry() const {
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, window_, &attributes);
    int x, y;
    Window child;
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

// XGetImage can return null while the window manager resizes or unmaps the window. The error
// handler ignores that BadMatch, and the read is retried with fresh geometry for up to 5 s.
DemoSession::Image DemoSession::screenshot() const {
    Geometry client = client_geometry();
    XImage* image = nullptr;
    const auto start = Clock::now();
    while ((image = XGetImage(display_, window_, 0, 0, static_cast<unsigned>(client.width),
                              static_cast<unsigned>(client.height), AllPlanes, ZPixmap)) ==
           nullptr) {
        if (seconds_since(start) > 5) {
            fail("cannot read the window's picture (client area " + std::to_string(client.width) +
                 " x " + std::to_string(client.height) + " at " + std::to_string(client.x) + ", " +
                 std::to_string(client.y) + (viewable() ? ", shown)" : ", not shown)"));
        }
        pause(0.05);
        client = client_geometry();
    }
    Image result;
    result.width = client.width;
    result.height = client.height;
    result.pixels.reserve(static_cast<size_t>(client.width) * client.height);
    for (int y = 0; y < client.height; ++y) {
        for (int x = 0; x < client.width; ++x) {
            // Each channel is taken by the image's mask and shifted down by 16, 8 or 0 bits. This
            // gives values in 0..255 when the masks are 0xFF0000, 0xFF00 and 0xFF.
            const unsigned long pixel = XGetPixel(image, x, y);
            result.pixels.push_back({static_cast<int>((pixel & image->red_mask) >> 16),
                                     static_cast<int>((pixel & image->green_mask) >> 8),
                                     static_cast<int>(pixel & image->blue_mask)});
        }
    }
    XDestroyImage(image);
    return result;
}

// Takes screenshots 0.05 s apart until shows accepts one or the given seconds pass. The last image
// is returned either way, so the caller still has to check it.
DemoSession::Image DemoSession::screenshot_showing(const std::function<bool(const Image&)>& shows,
                                                   double seconds) const {
    const auto start = Clock::now();
    Image image = screenshot();
    while (!shows(image) && seconds_since(start) < seconds) {
        pause(0.05);
        image = screenshot();
    }
    return image;
}

// Reads the whole file again on each call. A file that cannot be opened gives an empty string.
std::string DemoSession::output() const {
    std::ifstream file(output_file_);
    std::stringstream text;
    text << file.rdbuf();
    // A Windows program ends its lines with \r\n.
    std::string lines = text.str();
    lines.erase(std::remove(lines.begin(), lines.end(), '\r'), lines.end());
    return lines;
}

// Polls the output like screenshot_showing polls images, and returns the last text read even when
// shows never accepted it.
std::string DemoSession::output_showing(const std::function<bool(const std::string&)>& shows,
                                        double seconds) const {
    const auto start = Clock::now();
    std::string text = output();
    while (!shows(text) && seconds_since(start) < seconds) {
        pause(0.05);
        text = output();
    }
    return text;
}

// Moves from the last recorded position to (x, y) in steps of about step pixels along the longer
// axis, 10 ms apart. The last step lands exactly on (x, y). For example, going from (400,300) to
// (430,310) with step 10 makes 3 moves: (410,303), (420,306) and (430,310).
void DemoSession::move_pointer(int x, int y, int step) {
    const Geometry client = client_geometry();
    // Several small moves, a few frames apart, as a hand moves the mouse.
    const int steps =
        std::max(1, std::max(std::abs(x - pointer_x_), std::abs(y - pointer_y_)) / step);
    const int from_x = pointer_x_;
    const int from_y = pointer_y_;
    for (int i = 1; i <= steps; ++i) {
        pointer_x_ = from_x + (x - from_x) * i / steps;
        pointer_y_ = from_y + (y - from_y) * i / steps;
        XTestFakeMotionEvent(display_, DefaultScreen(display_), client.x + pointer_x_,
                             client.y + pointer_y_, CurrentTime);
        sync();
        pause(0.01);
    }
}

// Presses wherever the pointer currently is. press_button_at places the pointer first.
void DemoSession::press_button(unsigned button) {
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    sync();
}

// Jumps to (x, y) in one move, then presses the button. The recorded position is updated, so a
// following move_pointer starts from here.
void DemoSession::press_button_at(int x, int y, unsigned button) {
    const Geometry client = client_geometry();
    pointer_x_ = x;
    pointer_y_ = y;
    XTestFakeMotionEvent(display_, DefaultScreen(display_), client.x + x, client.y + y,
                         CurrentTime);
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    sync();
}

void DemoSession::release_button(unsigned button) {
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    sync();
}

// Key names are keysym names as XStringToKeysym reads them, such as "Escape" or "a".
void DemoSession::press_key(const char* key_name) {
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, XStringToKeysym(key_name)), True,
                      CurrentTime);
    sync();
}

void DemoSession::release_key(const char* key_name) {
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, XStringToKeysym(key_name)), False,
                      CurrentTime);
    sync();
}

// Polls up to 40 times, 0.05 s apart, about 2 s in all, for the client area to reach the requested
// size. After that it returns whether or not the size has changed.
void DemoSession::resize(int width, int height) {
    XResizeWindow(display_, window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    sync();
    // Under a window manager the resize is a request it grants in its own time.
    for (int attempt = 0; attempt < 40; ++attempt) {
        const Geometry client = client_geometry();
        if (client.width == width && client.height == height) {
            break;
        }
        pause(0.05);
    }
}

// The wait ends when the client area's position differs from before, not when it equals (x, y).
void DemoSession::move(int x, int y) {
    const Geometry before = client_geometry();
    XMoveWindow(display_, window_, x, y);
    sync();
    // Under a window manager the move is a request it grants in its own time.
    for (int attempt = 0; attempt < 40; ++attempt) {
        const Geometry client = client_geometry();
        if (client.x != before.x || client.y != before.y) {
            break;
        }
        pause(0.05);
    }
}

// True when the client area lies completely within the default screen's width and height.
bool DemoSession::wholly_on_screen() const {
    const Geometry client = client_geometry();
    const int screen = DefaultScreen(display_);
    return client.x >= 0 && client.y >= 0 &&
           client.x + client.width <= DisplayWidth(display_, screen) &&
           client.y + client.height <= DisplayHeight(display_, screen);
}

// Runs the tool at IK_SEND_CLOSE_REQUEST with the window id in decimal and waits for it to finish.
// A failed start or a non-zero exit throws.
void DemoSession::request_close() {
    const std::string window_id = std::to_string(window_);
    char* const arguments[] = {const_cast<char*>(IK_SEND_CLOSE_REQUEST),
                               const_cast<char*>(window_id.c_str()), nullptr};
    pid_t tool;
    if (posix_spawn(&tool, IK_SEND_CLOSE_REQUEST, nullptr, nullptr, arguments, environ) != 0) {
        fail("cannot start the close-request tool");
    }
    int status = 0;
    waitpid(tool, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail("the close-request tool failed");
    }
}

// Builds a 32-bit ClientMessage of the named atom with three data words and sends it to the root
// window with the substructure masks. This is how EWMH requests reach a window manager.
void DemoSession::send_to_window_manager(Window window, const char* message, long a, long b,
                                         long c) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, message, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = a;
    event.xclient.data.l[1] = b;
    event.xclient.data.l[2] = c;
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureNotifyMask | SubstructureRedirectMask, &event);
    sync();
}

void DemoSession::minimize() {
    XIconifyWindow(display_, window_, DefaultScreen(display_));
    sync();
}

void DemoSession::restore() {
    // As a task bar does: first to the desktop the window is on (the wheel over the root
    // window switches desktops in openbox), where the window manager agrees to activate it.
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window_, XInternAtom(display_, "_NET_WM_DESKTOP", False), 0, 1,
                           False, XA_CARDINAL, &type, &format, &count, &remaining,
                           &data) == Success &&
        data != nullptr && count == 1 && format == 32) {
        // Format-32 property data comes back as longs. Under EWMH, a desktop value of 0xFFFFFFFF
        // means the window is on every desktop, so no desktop switch is made.
        const long desktop = *reinterpret_cast<long*>(data);
        const long all_desktops = 0xFFFFFFFF;
        if (desktop != all_desktops) {
            send_to_window_manager(DefaultRootWindow(display_), "_NET_CURRENT_DESKTOP", desktop,
                                   CurrentTime, 0);
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    // Mapping the window and asking for focus brings it back from the minimized state. The loop
    // then waits about 2 s at most for it to become viewable.
    XMapWindow(display_, window_);
    sync();
    focus_demo();
    // The window manager maps it again in its own time.
    for (int attempt = 0; attempt < 40 && !viewable(); ++attempt) {
        pause(0.05);
    }
}

// Also false when XGetWindowAttributes fails, as it does for a window that is gone.
bool DemoSession::viewable() const {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display_, window_, &attributes) &&
           attributes.map_state == IsViewable;
}

// _NET_WM_STATE action 1 adds, and 0 removes, both maximized states in one request.
void DemoSession::set_maximized(bool maximized) {
    send_to_window_manager(
        window_, "_NET_WM_STATE", maximized ? 1 : 0,
        static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
        static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False)));
}

// The plain 120×80 window is created and mapped on the first call only, and reused after that.
void DemoSession::focus_other_window() {
    if (other_window_ == 0) {
        other_window_ =
            XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 120, 80, 0, 0, 0);
        XStoreName(display_, other_window_, "another window");
        XMapWindow(display_, other_window_);
        sync();
    }
    // Source 2: a pager asks, which window managers honour at once.
    send_to_window_manager(other_window_, "_NET_ACTIVE_WINDOW", 2, CurrentTime, 0);
}

// Returns as soon as the input focus is the demo's window, or after 2 s if it never becomes so,
// without reporting anything.
void DemoSession::focus_demo() {
    send_to_window_manager(window_, "_NET_ACTIVE_WINDOW", 2, CurrentTime, 0);
    // The window manager gives the focus in its own time; keys sent before then go elsewhere.
    const auto start = Clock::now();
    while (seconds_since(start) < 2) {
        Window focus;
        int revert;
        XGetInputFocus(display_, &focus, &revert);
        if (focus == window_) {
            return;
        }
        pause(0.02);
    }
}

// Reads the VmRSS line of /proc/<pid>/status. It returns 0 when the file cannot be opened or has
// no such line, which includes the case after the child was reaped and pid_ is -1.
long DemoSession::resident_kb() const {
    std::FILE* status = std::fopen(("/proc/" + std::to_string(pid_) + "/status").c_str(), "r");
    if (status == nullptr) {
        return 0;
    }
    long kilobytes = 0;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "VmRSS: %ld kB", &kilobytes) == 1) {
            break;
        }
    }
    std::fclose(status);
    return kilobytes;
}

void DemoSession::pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Returns the exit code, -1 for a death by signal, or -1 when the child is still running after the
// given seconds. ending() tells these cases apart.
int DemoSession::wait_for_exit(double seconds) {
    const auto start = Clock::now();
    while (running()) {
        if (seconds_since(start) > seconds) {
            return -1;
        }
        pause(0.05);
    }
    return exit_status_;
}

// XSync flushes the requests and waits until the server has handled them, so injected events have
// reached the server before the next step.
void DemoSession::sync() const {
    XSync(display_, False);
}

// Projects a world point with the demo's camera into window pixels, with y counted down from the
// top, rounded to the nearest pixel. The target itself lands at the centre, for example (400, 300)
// in an 800×600 window.
ScreenPoint project_to_window(const Vec3& world, const CameraState& camera, int width, int height) {
    const Vec4 clip =
        view_projection(camera, width, height) * Vec4(world(0), world(1), world(2), 1);
    const float x = (clip(0) / clip(3) + 1) / 2 * width;
    const float y = (1 - clip(1) / clip(3)) / 2 * height;
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

// Intersects the ray through pixel (x, y) with the plane through plane_point with normal
// plane_normal. The ray runs from the near plane to the far plane, and t is the fraction along it:
// 0 is at the near plane and 1 at the far plane.
Vec3 plane_point_at(int x, int y, const CameraState& camera, int width, int height,
                    const Vec3& plane_point, const Vec3& plane_normal) {
    const Mat4 inverse_view_projection = inverse(view_projection(camera, width, height));
    const Vec3 near_point = unproject_window_point(inverse_view_projection, x, y, 0, width, height);
    const Vec3 far_point = unproject_window_point(inverse_view_projection, x, y, 1, width, height);
    const Vec3 direction = far_point - near_point;
    auto dot = [](const Vec3& a, const Vec3& b) { return a(0) * b(0) + a(1) * b(1) + a(2) * b(2); };
    const float t = dot(plane_point - near_point, plane_normal) / dot(direction, plane_normal);
    const Vec3 along = t * direction;
    return Vec3(near_point(0) + along(0), near_point(1) + along(1), near_point(2) + along(2));
}
