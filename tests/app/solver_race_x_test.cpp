// The race through the real program: the ghost arms of the other methods show in their colours.

#include <gtest/gtest.h>

#include "tests/app/demo_session.h"

namespace {

using Rgb = DemoSession::Rgb;

constexpr unsigned LEFT = 1;

// Pixels of the whole picture within tolerance of colour.
int count_colour(const DemoSession::Image& image, Rgb colour, int tolerance) {
    return image.count_near(image.width / 2, image.height / 2, image.width, colour, tolerance);
}

Rgb colour(float r, float g, float b) {
    return Rgb{static_cast<int>(r * 255 + 0.5f), static_cast<int>(g * 255 + 0.5f),
               static_cast<int>(b * 255 + 0.5f)};
}

struct Ghost {
    const char* method;
    Rgb colour;  // as the legend shows it
};

const Ghost GHOSTS[] = {
    {"pseudoinverse", colour(0.3f, 0.5f, 1)},
    {"truncated", colour(0.75f, 0.4f, 1)},
    {"dls", colour(0.3f, 1, 0.3f)},
    {"transpose", colour(0.85f, 0.85f, 0.2f)},
};

// The legend names every method in its colour; the ghosts of the methods that do not settle
// at a goal out of reach show in the scene, apart from the drawn arm, which settles.
TEST(SolverRaceXTest, LegendShowsEveryMethodAndTheRestlessGhostsShowInTheScene) {
    DemoSession demo(IK_DEMO, {{"--race", "--method", "sdls"}, "", ""});
    const DemoSession::Image with_legend = demo.screenshot();
    for (const Ghost& g : GHOSTS) {
        EXPECT_GE(count_colour(with_legend, g.colour, 12), 20) << g.method << " in the legend";
    }
    EXPECT_GE(count_colour(with_legend, Rgb{0, 255, 255}, 12), 20) << "sdls, drawn, in the legend";

    // Without the panel only the scene shows the colours.
    demo.press_key("h");
    demo.release_key("h");
    // Drag the goal to the ground out of reach in the arm's plane, where the methods part.
    const CameraState camera;
    const ScreenPoint start = project_to_window(Vec3(0, 0, 1), camera, 1024, 768);
    const ScreenPoint far = project_to_window(Vec3(0, 0, -2.3f), camera, 1024, 768);
    demo.move_pointer(start.x - 40, start.y + 30);
    demo.press_button(LEFT);
    demo.move_pointer(far.x, far.y);
    DemoSession::pause(1.0);
    demo.release_button(LEFT);
    DemoSession::pause(0.5);
    const DemoSession::Image scene = demo.screenshot();
    // The first two, pseudoinverse and truncated, keep moving; the others settle where the
    // drawn arm does and blend with it.
    for (int i = 0; i < 2; ++i) {
        const Rgb half{GHOSTS[i].colour.r / 2, GHOSTS[i].colour.g / 2, GHOSTS[i].colour.b / 2};
        EXPECT_GE(count_colour(scene, half, 12), 20)
            << GHOSTS[i].method << " ghost, half strength over black";
    }
}

}  // namespace
