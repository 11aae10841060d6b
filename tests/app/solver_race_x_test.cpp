// The race through the real program: the ghost arms of the other methods show in their colours.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/app/demo_command.h"
#include "tests/support/demo_session.h"

using IkMath::Vec3;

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

// The legend names every method in its colour; at a goal out of reach the ghost of the
// default method, which does not settle there, shows in the scene apart from the drawn arm,
// which does.
TEST(SolverRaceXTest, LegendShowsEveryMethodAndTheDefaultMethodsGhostKeepsMovingOutOfReach) {
    DemoSession demo(demo_command(), DemoSession::Launch{{"--race", "--method", "sdls"}, "", ""});
    const auto shows_legend = [](const DemoSession::Image& picture) {
        for (const Ghost& g : GHOSTS) {
            if (count_colour(picture, g.colour, 12) < 20) {
                return false;
            }
        }
        return count_colour(picture, Rgb{0, 255, 255}, 12) >= 20;
    };
    const DemoSession::Image with_legend = demo.screenshot_showing(shows_legend);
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
    // The default, pseudoinverse, keeps whirling there: its ghost shows at half strength over
    // black, a different picture on every look. The damped methods settle where the drawn arm
    // does; where the truncated one settles depends on the path the goal took on its way.
    const Rgb whirling{GHOSTS[0].colour.r / 2, GHOSTS[0].colour.g / 2, GHOSTS[0].colour.b / 2};
    int fewest = 0;
    int most = 0;
    for (int look = 0; look < 10; ++look) {
        const int pixels = count_colour(demo.screenshot(), whirling, 12);
        fewest = look == 0 ? pixels : std::min(fewest, pixels);
        most = std::max(most, pixels);
        DemoSession::pause(0.1);
    }
    EXPECT_GE(most, 20) << "pseudoinverse ghost";
    // A settled ghost changes only where a moving one passes over it: a few pixels.
    EXPECT_GE(most - fewest, 100) << "pseudoinverse ghost keeps moving";
}

// At the start goal the drawn arm, the pseudoinverse's, and the ghosts of dls and sdls settle in
// one pose: the ghosts show over the drawn arm, so no bone is left in its plain cyan, and the
// arm shows the ghosts' colours over it.
TEST(SolverRaceXTest, GhostsInTheDrawnArmsPoseShowOverIt) {
    DemoSession demo(demo_command(), DemoSession::Launch{{"--race"}, "", ""});
    // Left of the panel, where the arm stands.
    const auto scene_pixels = [](const DemoSession::Image& image, Rgb colour, int tolerance) {
        return image.count_near(200, image.height / 2, 200, colour, tolerance);
    };
    const Rgb cyan{0, 255, 255};
    // sdls at half strength over dls at half strength over cyan.
    const Rgb covered = colour(0.5f * 1 + 0.25f * 0.3f, 0.5f * 0.45f + 0.25f * 1 + 0.25f * 1,
                               0.5f * 0.7f + 0.25f * 0.3f + 0.25f * 1);
    const auto ghosts_over_arm = [&](const DemoSession::Image& image) {
        return scene_pixels(image, cyan, 12) < 10 && scene_pixels(image, covered, 12) >= 100;
    };
    const DemoSession::Image image = demo.screenshot_showing(ghosts_over_arm, 10);
    EXPECT_LT(scene_pixels(image, cyan, 12), 10) << "plain cyan bone pixels";
    EXPECT_GE(scene_pixels(image, covered, 12), 100) << "ghosts over the drawn arm";
}

}  // namespace
