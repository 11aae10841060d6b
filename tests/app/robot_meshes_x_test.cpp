// A robot's link visuals in the real program: dart-doc's WAM with its meshes, the M key's three
// looks, and a robot file one of whose meshes is missing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/demo_command.h"
#include "tests/support/demo_session.h"

namespace {

using Image = DemoSession::Image;
using Rgb = DemoSession::Rgb;

const Rgb CYAN{0, 255, 255};
// Software rendering of a loaded arm's meshes takes its time on a busy machine.
constexpr double SECONDS = 20;

std::string output_path(const char* name) {
    return "/tmp/ik_demo_meshes_" + std::string(name) + "_" + std::to_string(getpid());
}

// A pixel of the shaded material colour (r, g, b): that colour times some light, from the
// least the shading gives up, its channels in the material's proportions (the WAM's blue is
// only a little above its red: grey, such as the grid's, is not taken for it).
bool shaded(const Rgb& p, double r, double g, double b) {
    const double light = std::max({p.r / 255.0 / std::max(r, 0.01), p.g / 255.0 / std::max(g, 0.01),
                                   p.b / 255.0 / std::max(b, 0.01)});
    if (light < 0.3) {
        return false;
    }
    const auto close = [light](int channel, double material) {
        return std::abs(channel - light * material * 255) <= 4 + 0.04 * light * 255;
    };
    return close(p.r, r) && close(p.g, g) && close(p.b, b);
}

// The WAM's material colour, as its file gives it.
bool wam_coloured(const Rgb& p) {
    return shaded(p, 0.792, 0.820, 0.933);
}

bool cyan(const Rgb& p) {
    return p.r < 60 && p.g > 200 && p.b > 200;
}

template <typename Predicate>
int count(const Image& picture, Predicate is) {
    return static_cast<int>(std::count_if(picture.pixels.begin(), picture.pixels.end(), is));
}

// With the pointer over the window, so that the window has the keyboard.
void press(DemoSession& demo, const char* key) {
    demo.move_pointer(900, 700);
    demo.press_key(key);
    demo.release_key(key);
}

std::string counts(const Image& picture) {
    return std::to_string(count(picture, wam_coloured)) + " in the WAM's colour, " +
           std::to_string(count(picture, cyan)) + " cyan";
}

// The WAM's links show as shaded surfaces where its skeleton's bones are drawn: M turns from the
// skeleton alone to the meshes alone, to both and back.
TEST(RobotMeshesXTest, WamMeshesShowShadedWhereItsLinksAre) {
    const std::string output = output_path("wam");
    DemoSession demo(
        demo_command(),
        DemoSession::Launch{
            {"--arm", demo_path(std::string(IK_DART_URDF_DIR) + "/wam/wam.urdf")}, "", output});
    // The skeleton alone, as robots have always been shown.
    const auto skeleton_only = [](const Image& p) {
        return count(p, wam_coloured) < 50 && count(p, cyan) > 100;
    };
    const Image skeleton = demo.screenshot_showing(skeleton_only, SECONDS);
    ASSERT_TRUE(skeleton_only(skeleton)) << counts(skeleton);

    press(demo, "m");
    const auto meshes_only = [](const Image& p) {
        return count(p, wam_coloured) > 5000 && count(p, cyan) < 20;
    };
    const Image meshes = demo.screenshot_showing(meshes_only, SECONDS);
    ASSERT_TRUE(meshes_only(meshes)) << counts(meshes);

    // Where the bones were drawn, the meshes now are, lit by various amounts.
    int bone_pixels = 0;
    int covered = 0;
    int darkest = 255;
    int brightest = 0;
    for (std::size_t i = 0; i < skeleton.pixels.size(); ++i) {
        if (!cyan(skeleton.pixels[i])) {
            continue;
        }
        ++bone_pixels;
        if (wam_coloured(meshes.pixels[i])) {
            ++covered;
            darkest = std::min(darkest, meshes.pixels[i].b);
            brightest = std::max(brightest, meshes.pixels[i].b);
        }
    }
    EXPECT_GT(covered, bone_pixels * 6 / 10) << covered << " of " << bone_pixels;
    EXPECT_GT(brightest - darkest, 40) << "flat, not shaded: " << darkest << " to " << brightest;

    press(demo, "m");
    const auto both = [](const Image& p) {
        return count(p, wam_coloured) > 5000 && count(p, cyan) > 100;
    };
    const Image both_picture = demo.screenshot_showing(both, SECONDS);
    EXPECT_TRUE(both(both_picture)) << counts(both_picture);
    press(demo, "m");
    const Image again = demo.screenshot_showing(skeleton_only, SECONDS);
    EXPECT_TRUE(skeleton_only(again)) << counts(again);
    // Every mesh of the file is found beside it.
    EXPECT_EQ(demo.output().find("mesh"), std::string::npos) << demo.output();
    std::filesystem::remove(output);
}

// A mesh file that is not there is named once, when the meshes first show, and its link is drawn
// as its bone while every other visual draws: the red box, the blue cylinder and the meshes found
// in the robot's package and under --package-path.
TEST(RobotMeshesXTest, MissingMeshIsNamedOnceAndTheRestDraws) {
    const std::string output = output_path("missing");
    const std::string fixtures = IK_URDF_VISUALS_DIR;
    DemoSession demo(
        demo_command(),
        DemoSession::Launch{{"--arm", demo_path(fixtures + "/robot_pkg/urdf/visuals.urdf"),
                             "--package-path", demo_path(fixtures + "/elsewhere")},
                            "",
                            output});
    const auto red = [](const Rgb& p) { return shaded(p, 1, 0, 0); };
    const auto blue = [](const Rgb& p) { return shaded(p, 0, 0, 1); };
    const auto skeleton_only = [&](const Image& p) {
        return count(p, blue) == 0 && count(p, cyan) > 20;
    };
    const Image skeleton = demo.screenshot_showing(skeleton_only, SECONDS);
    ASSERT_TRUE(skeleton_only(skeleton));
    const int bones = count(skeleton, cyan);

    // Without the rest of the skeleton, the bone of the arm, which carries the camera, shows.
    press(demo, "m");
    const auto meshes_only = [&](const Image& p) {
        return count(p, red) > 1000 && count(p, blue) > 300 && count(p, cyan) > 20 &&
               count(p, cyan) < bones * 8 / 10;
    };
    const Image meshes = demo.screenshot_showing(meshes_only, SECONDS);
    EXPECT_TRUE(meshes_only(meshes)) << count(meshes, red) << " red, " << count(meshes, blue)
                                     << " blue, " << count(meshes, cyan) << " cyan of " << bones;
    const auto named = [](const std::string& text) {
        return text.find("missing.stl") != std::string::npos;
    };
    ASSERT_TRUE(named(demo.output_showing(named, SECONDS))) << demo.output();
    // Both, then the skeleton, then the meshes again: nothing is read or named again.
    const auto both = [&](const Image& p) {
        return count(p, blue) > 300 && count(p, cyan) >= bones * 9 / 10;
    };
    for (const auto& look :
         {std::function<bool(const Image&)>(both), std::function<bool(const Image&)>(skeleton_only),
          std::function<bool(const Image&)>(meshes_only)}) {
        press(demo, "m");
        EXPECT_TRUE(look(demo.screenshot_showing(look, SECONDS)));
    }

    const std::string text = demo.output();
    const std::string::size_type first = text.find("missing.stl");
    EXPECT_EQ(text.find("missing.stl", first + 1), std::string::npos) << text;
    EXPECT_NE(text.find("link 'camera'"), std::string::npos) << text;
    for (const char* found : {"part.stl", "tool.obj"}) {
        EXPECT_EQ(text.find(found), std::string::npos) << text;
    }
    std::filesystem::remove(output);
}

}  // namespace
