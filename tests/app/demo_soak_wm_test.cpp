// A seeded soak of the real demo under a window manager: a minute and more of random user
// input (goal drags with and without Shift, orbits, wheel bursts, S, resizes from 1 x 1 to
// beyond the screen, minimise and restore, maximise and restore, focus changes). The demo
// must stay alive throughout, keep its memory bounded, show the arm at the end and end with
// status 0 on a close request. The seed is printed; IK_SOAK_SEED replays a run and
// IK_SOAK_SECONDS sets its length.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "tests/support/demo_session.h"

namespace {

using Rgb = DemoSession::Rgb;
using Clock = std::chrono::steady_clock;

// A drag's strokes go up to this many pixels each way, in the session's small steps; the
// pointer reaches a drag's start in larger ones.
constexpr int STROKE = 120;
constexpr int FAST_STEP = 60;

constexpr unsigned LEFT = 1;
constexpr unsigned RIGHT = 3;
constexpr unsigned WHEEL_AWAY = 4;
constexpr unsigned WHEEL_TOWARD = 5;

// Wheel notches stay within these from the start, toward (out) and away (in), as far as they
// reach the demo: 4 * 1.11^8 = 9.3 and 4 * 0.9^10 = 1.4, where most of the arm is in view.
constexpr int MOST_NOTCHES_OUT = 8;
constexpr int MOST_NOTCHES_IN = 10;

// Growth of the resident memory allowed between the state of the start after the warm-up
// and the same state at the end. Measured over 75 s runs: the demo peaks at 320 to 360 MB
// with its largest windows, and in the state of the start it holds anywhere between 150 and
// 310 MB, as much as the allocator keeps of the large windows' buffers; between the two
// measurements it moved by +96, +30, -16 and -67 MB. A leak of the window's buffers on every
// resize (about forty per run; the multisampled colour and depth buffers alone are about
// 25 MB at the start size) grows it by far more than the bound, and so does a leak of
// 40 kB or more per frame (about 4500 frames).
constexpr long RSS_GROWTH_BOUND_KB = 192 * 1024;

unsigned long seed_from_environment() {
    if (const char* seed = std::getenv("IK_SOAK_SEED")) {
        return std::strtoul(seed, nullptr, 10);
    }
    return std::random_device{}();
}

double seconds_from_environment() {
    if (const char* seconds = std::getenv("IK_SOAK_SECONDS")) {
        return std::strtod(seconds, nullptr);
    }
    return 75;
}

class Soak {
  public:
    Soak(DemoSession& demo, unsigned long seed) : demo_(demo), random_(seed) {}

    // One random user action; returns its description.
    std::string act() {
        switch (pick(0, 11)) {
            case 0:
            case 1:
                return drag(LEFT, false);
            case 2:
                return drag(LEFT, true);
            case 3:
            case 4:
                return drag(RIGHT, false);
            case 5:
                return wheel_burst();
            case 6:
                demo_.press_key("s");
                demo_.release_key("s");
                return "S";
            case 7:
                return resize();
            case 8:
                demo_.minimize();
                DemoSession::pause(pick(1, 5) * 0.1);
                demo_.restore();
                return "minimise and restore";
            case 9:
                demo_.set_maximized(true);
                DemoSession::pause(pick(1, 5) * 0.1);
                demo_.set_maximized(false);
                return "maximise and restore";
            default:
                demo_.focus_other_window();
                DemoSession::pause(pick(1, 5) * 0.1);
                demo_.focus_demo();
                return "focus away and back";
        }
    }

    // Brings the camera back to the view of the start with the demo's C key. Sending the
    // opposite wheel notches is not enough: a notch sent while the window manager holds the
    // window back (being mapped again, say) never reaches the demo, and the view ends nearer
    // or farther than the count says.
    void camera_back() {
        demo_.focus_demo();
        const DemoSession::Geometry client = demo_.client_geometry();
        demo_.move_pointer(client.width / 2, client.height / 2, FAST_STEP);
        demo_.press_key("c");
        demo_.release_key("c");
        net_notches_ = 0;
    }

  private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // A point in or a little beyond the client area.
    void random_point(int& x, int& y) {
        const DemoSession::Geometry client = demo_.client_geometry();
        x = pick(-20, client.width + 20);
        y = pick(-20, client.height + 20);
    }

    std::string drag(unsigned button, bool shift) {
        int x, y;
        random_point(x, y);
        if (button == RIGHT) {
            // A user orbits from inside the view: a right press on the window manager's title
            // bar or desktop opens its menus, whose items (Close, Exit) a release may choose.
            const DemoSession::Geometry client = demo_.client_geometry();
            x = std::clamp(x, 0, client.width - 1);
            y = std::clamp(y, 0, client.height - 1);
        }
        demo_.move_pointer(x, y, FAST_STEP);
        if (shift) {
            demo_.press_key("Shift_L");
        }
        demo_.press_button(button);
        const int strokes = pick(1, 4);
        for (int i = 0; i < strokes; ++i) {
            x += pick(-STROKE, STROKE);
            y += pick(-STROKE, STROKE);
            demo_.move_pointer(x, y);
        }
        demo_.release_button(button);
        if (shift) {
            demo_.release_key("Shift_L");
        }
        return std::string(button == LEFT ? (shift ? "Shift drag" : "left drag") : "orbit");
    }

    void notch(unsigned button) {
        demo_.press_button(button);
        demo_.release_button(button);
        DemoSession::pause(0.02);
    }

    std::string wheel_burst() {
        // Over the window, so that every notch reaches it and the radius can be brought back.
        const DemoSession::Geometry client = demo_.client_geometry();
        demo_.move_pointer(client.width / 2, client.height / 2, FAST_STEP);
        const bool away = pick(0, 1) == 1;
        const int notches = pick(1, 6);
        int done = 0;
        for (; done < notches; ++done) {
            if (away ? net_notches_ >= MOST_NOTCHES_IN : net_notches_ <= -MOST_NOTCHES_OUT) {
                break;
            }
            notch(away ? WHEEL_AWAY : WHEEL_TOWARD);
            net_notches_ += away ? 1 : -1;
        }
        return "wheel " + std::to_string(away ? done : -done);
    }

    std::string resize() {
        // From the smallest window to one larger than the 1920 x 1080 screen.
        const int width = pick(0, 3) == 0 ? 1 : pick(1, 2400);
        const int height = pick(0, 3) == 0 ? 1 : pick(1, 1400);
        demo_.resize(width, height);
        DemoSession::pause(0.2);
        return "resize " + std::to_string(width) + " x " + std::to_string(height);
    }

    DemoSession& demo_;
    std::mt19937 random_;
    int net_notches_ = 0;
};

// Pixels of a colour anywhere in the picture.
int count_colour(const DemoSession::Image& image, Rgb colour) {
    return image.count_near(image.width / 2, image.height / 2, image.width + image.height, colour,
                            60);
}

// Writes the picture as a PPM file, to look at after a failure.
std::string save(const DemoSession::Image& image) {
    const std::string path =
        testing::TempDir() + "demo_soak_end_" + std::to_string(getpid()) + ".ppm";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return "(not saved)";
    }
    std::fprintf(file, "P6 %d %d 255\n", image.width, image.height);
    for (const Rgb& p : image.pixels) {
        std::fputc(p.r, file);
        std::fputc(p.g, file);
        std::fputc(p.b, file);
    }
    std::fclose(file);
    return path;
}

// Back to the window and view of the start, where memory and picture can be compared.
void settle(DemoSession& demo, Soak& soak) {
    // The window manager may still be busy with the last minimise or maximise: ask again
    // until the window is shown at the start size, wholly on the screen (drags that start on
    // the title bar move it, partly off the screen too).
    for (int attempt = 0; attempt < 10; ++attempt) {
        demo.set_maximized(false);
        demo.restore();
        demo.resize(1024, 768);
        if (!demo.wholly_on_screen()) {
            demo.move(0, 0);
        }
        DemoSession::pause(0.5);
        const DemoSession::Geometry client = demo.client_geometry();
        if (demo.viewable() && client.width == 1024 && client.height == 768 &&
            demo.wholly_on_screen()) {
            break;
        }
    }
    soak.camera_back();
    DemoSession::pause(1.0);
}

TEST(DemoSoakWmTest, RandomInputForAMinuteKeepsTheDemoAliveBoundedAndDrawing) {
    const unsigned long seed = seed_from_environment();
    const double seconds = seconds_from_environment();
    std::printf("soak seed %lu (replay with IK_SOAK_SEED=%lu), %.0f s\n", seed, seed, seconds);
    DemoSession demo(IK_DEMO);
    Soak soak(demo, seed);

    const auto start = Clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    long warm_rss_kb = 0;
    long peak_rss_kb = 0;
    int actions = 0;
    double next_report = 0;
    // A quarter of the time warms up (every kind of action, the largest windows); the memory
    // is measured in the state of the start after it and at the end.
    for (const double until : {seconds / 4, seconds}) {
        while (elapsed() < until) {
            const std::string action = soak.act();
            ++actions;
            ASSERT_TRUE(demo.running()) << "after action " << actions << " (" << action
                                        << "): the demo " << demo.ending() << ", seed " << seed;
            const long rss_kb = demo.resident_kb();
            peak_rss_kb = std::max(peak_rss_kb, rss_kb);
            if (elapsed() >= next_report) {
                std::printf("%5.1f s: %d actions, RSS %ld kB, last: %s\n", elapsed(), actions,
                            rss_kb, action.c_str());
                next_report += 5;
            }
        }
        settle(demo, soak);
        ASSERT_TRUE(demo.running())
            << "after settling: the demo " << demo.ending() << ", seed " << seed;
        if (warm_rss_kb == 0) {
            warm_rss_kb = demo.resident_kb();
        }
    }
    const long end_rss_kb = demo.resident_kb();
    ASSERT_TRUE(demo.viewable()) << "the window is not shown again, seed " << seed;
    std::printf("%d actions in %.1f s; RSS after warm-up %ld kB, at the end %ld kB, peak %ld kB\n",
                actions, elapsed(), warm_rss_kb, end_rss_kb, peak_rss_kb);
    // In the view of the start the joints, the effector and the bodies' white points show.
    const auto markers_in = [](const DemoSession::Image& picture) {
        return count_colour(picture, {255, 0, 0}) + count_colour(picture, {255, 255, 0});
    };
    const auto bodies_in = [](const DemoSession::Image& picture) {
        return count_colour(picture, {255, 255, 255});
    };
    const DemoSession::Image image =
        demo.screenshot_showing([&](const DemoSession::Image& picture) {
            return markers_in(picture) >= 20 && bodies_in(picture) >= 20;
        });
    const int markers = markers_in(image);
    const int bodies = bodies_in(image);
    EXPECT_GE(markers, 20) << "red joints and yellow effector, seed " << seed;
    EXPECT_GE(bodies, 20) << "white body points, seed " << seed;
    if (markers < 20 || bodies < 20) {
        std::printf("the picture at the end: %s\n", save(image).c_str());
    }
    EXPECT_LE(end_rss_kb - warm_rss_kb, RSS_GROWTH_BOUND_KB) << "seed " << seed;

    demo.request_close();
    EXPECT_EQ(demo.wait_for_exit(30), 0) << "seed " << seed;
}

}  // namespace
