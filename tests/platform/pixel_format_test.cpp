/*
 * Checks, against the fake backend, how a pixel format is judged and chosen. is_satisfactory is
 * probed with single-field changes to a known good format. choose_pixel_format gets lists in which
 * std::nullopt marks a format that could not be described, and a PreconditionRecorder catches what
 * it reports. Building a NativeWindow on a FakeBackend shows the order of backend calls: the
 * window first, then the format count, then the descriptions. Off Windows, the X11 rule for which
 * GLX configurations a plain window may use is checked too.
 */
#include <gtest/gtest.h>

// The X11 backend's plain-window rule is tested where that backend is built.
#ifndef _WIN32
#include <X11/X.h>
#endif

#include <optional>
#include <string>
#include <vector>

#include "platform/fake/fake_backend.h"
#include "platform/native_window.h"
#ifndef _WIN32
#include "platform/x11/plain_window_config.h"
#endif
#include "tests/support/precondition_recorder.h"

using Zeph::Frame::choose_pixel_format;
using Zeph::Frame::is_satisfactory;
using Zeph::Native::FakeBackend;
using Zeph::Native::PixelFormatDescription;
namespace Native = Zeph::Native;

namespace {

using Format = PixelFormatDescription;
using Change = void (*)(Format&);

// Must match the reported text exactly, since the recorder's messages are compared as whole
// strings.
const char* const no_format_message =
    "No satisfactory pixel format could be found!  Choosing some random one.";

// Each case differs from the fake backend's satisfactory format only in what change alters; the
// "as is" case confirms that the unchanged format passes.
Format changed(Change change) {
    Format format = FakeBackend::satisfactory_format();
    change(format);
    return format;
}

}  // namespace

TEST(PixelFormatTest, EachRequirementRejectsAFormatThatMissesIt) {
    struct Case {
        const char* name;
        Change change;
        bool satisfactory;
    };
    // Generic formats pass only together with the accelerated flag, and stencil 7 fails while 16
    // passes, so each row pins one side of a requirement.
    const Case cases[] = {
        {"as is", [](Format&) {}, true},
        {"single buffered", [](Format& f) { f.flags &= ~Native::PFD_DOUBLEBUFFER; }, false},
        {"no OpenGL", [](Format& f) { f.flags &= ~Native::PFD_SUPPORT_OPENGL; }, false},
        {"not to a window", [](Format& f) { f.flags &= ~Native::PFD_DRAW_TO_WINDOW; }, false},
        {"generic", [](Format& f) { f.flags |= Native::PFD_GENERIC_FORMAT; }, false},
        {"generic accelerated",
         [](Format& f) { f.flags |= Native::PFD_GENERIC_FORMAT | Native::PFD_GENERIC_ACCELERATED; },
         true},
        {"stencil 7", [](Format& f) { f.stencil_bits = 7; }, false},
        {"stencil 16", [](Format& f) { f.stencil_bits = 16; }, true},
        {"depth 16", [](Format& f) { f.depth_bits = 16; }, false},
        {"depth 32", [](Format& f) { f.depth_bits = 32; }, true},
        {"depth 25", [](Format& f) { f.depth_bits = 25; }, false},
        {"red 5", [](Format& f) { f.red_bits = 5; }, false},
        {"green 7", [](Format& f) { f.green_bits = 7; }, false},
        {"blue 6", [](Format& f) { f.blue_bits = 6; }, false},
        {"alpha 0", [](Format& f) { f.alpha_bits = 0; }, false},
        {"colours 10", [](Format& f) { f.red_bits = f.green_bits = f.blue_bits = 10; }, true},
        {"colour index", [](Format& f) { f.pixel_type = Native::PFD_TYPE_COLORINDEX; }, false},
    };
    for (const Case& c : cases) {
        // The case name printed on failure tells which single change gave the wrong verdict.
        EXPECT_EQ(is_satisfactory(changed(c.change)), c.satisfactory) << c.name;
    }
}

TEST(PixelFormatTest, ChoosesTheFirstSatisfactoryIndexAndSkipsUndescribable) {
    const Format good = FakeBackend::satisfactory_format();
    const Format shallow = changed([](Format& f) { f.depth_bits = 16; });
    struct Case {
        const char* name;
        std::vector<std::optional<Format>> formats;
        int expected;
        bool reported;
    };
    // Results are 1-based indices: {shallow, shallow, nullopt, good} gives 4. When nothing
    // qualifies, the last index is returned and the message is reported, so {nullopt, nullopt}
    // gives 2.
    const Case cases[] = {
        {"first", {good, shallow, good}, 1, false},
        {"only the last", {shallow, shallow, std::nullopt, good}, 4, false},
        {"after an undescribable one", {std::nullopt, good}, 2, false},
        {"none qualifies", {shallow, shallow, shallow}, 3, true},
        {"none describable", {std::nullopt, std::nullopt}, 2, true},
    };
    for (const Case& c : cases) {
        // A fresh recorder per case keeps one case's messages out of the next case's comparison.
        PreconditionRecorder recorder;
        EXPECT_EQ(choose_pixel_format(c.formats), c.expected) << c.name;
        const std::vector<std::string> expected_messages =
            c.reported ? std::vector<std::string>{no_format_message} : std::vector<std::string>{};
        EXPECT_EQ(recorder.messages(), expected_messages) << c.name;
    }
}

TEST(PixelFormatTest, WindowIsCreatedWithTheChosenFormat) {
    FakeBackend backend;
    // Index 1 lacks stencil bits and index 2 cannot be described, so 3 is the first satisfactory
    // index.
    backend.pixel_formats = {changed([](Format& f) { f.stencil_bits = 0; }), std::nullopt,
                             FakeBackend::satisfactory_format()};
    Zeph::Frame::NativeWindow window(Zeph::Flags::STYLE_NONE, Zeph::Flags::BUTTON_NONE, nullptr, 0,
                                     0, 10, 10);
    ASSERT_EQ(backend.windows.size(), 1u);
    EXPECT_EQ(backend.windows[0].pixel_format, 3);
    EXPECT_EQ(window.pixel_format(), 3);
    // The formats are those of the new window's drawable, as Win32 lists them per device
    // context: the window exists before they are described.
    const std::string handle = std::to_string(FakeBackend::FIRST_WINDOW);
    EXPECT_EQ(backend.calls_starting_with("describe_pixel_format"),
              (std::vector<std::string>{"describe_pixel_format " + handle + " 1",
                                        "describe_pixel_format " + handle + " 2",
                                        "describe_pixel_format " + handle + " 3"}));
    // Guards the two indexed reads below; rfind at position 0 tests that the first call starts
    // with the window's creation.
    ASSERT_GE(backend.calls.size(), 2u);
    EXPECT_EQ(backend.calls[0].rfind("create_window " + handle, 0), 0u) << backend.calls[0];
    EXPECT_EQ(backend.calls[1], "pixel_format_count " + handle);
}

#ifndef _WIN32
TEST(PixelFormatTest, WindowsGetOnlyTrueColorVisualsOfTheScreenDepthWithOneLinearSample) {
    using Zeph::Native::X11::ConfigVisual;
    const ConfigVisual plain{true, TrueColor, 24, false, 0};
    struct Case {
        const char* name;
        ConfigVisual config;
        bool usable;
    };
    // Each case changes one field of plain. The 30-bit check below shows that the depth is
    // compared with the screen depth passed in, not with a fixed 24.
    const Case cases[] = {
        {"plain", plain, true},
        {"no visual", {false, TrueColor, 24, false, 0}, false},
        {"DirectColor", {true, DirectColor, 24, false, 0}, false},
        {"PseudoColor", {true, PseudoColor, 24, false, 0}, false},
        {"32-bit ARGB", {true, TrueColor, 32, false, 0}, false},
        {"16-bit", {true, TrueColor, 16, false, 0}, false},
        {"sRGB", {true, TrueColor, 24, true, 0}, false},
        {"multisampled", {true, TrueColor, 24, false, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Zeph::Native::X11::usable_by_plain_window(c.config, 24), c.usable) << c.name;
    }
    EXPECT_TRUE(Zeph::Native::X11::usable_by_plain_window({true, TrueColor, 30, false, 0}, 30))
        << "a 30-bit screen";
}
#endif
