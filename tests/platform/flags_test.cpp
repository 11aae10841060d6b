/*
 * Checks the typed flags in three ways. At compile time, Button and Style values combine only with
 * their own kind. At run time, | and & produce the expected values and a flag tests as a bool. The
 * flags are also mapped to native window style words, checked per combination; STYLE_TOOL is
 * checked through the extended style alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "platform/flags.h"
#include "platform/native_window.h"

using namespace Zeph::Flags;
using Zeph::Frame::extended_window_style;
using Zeph::Frame::window_style;

namespace {

// The partial specialisation is chosen only when A | B is a valid expression; otherwise the
// primary template's false_type is used.
template <typename A, typename B, typename = void>
struct CanOr : std::false_type {};
template <typename A, typename B>
struct CanOr<A, B, std::void_t<decltype(std::declval<A>() | std::declval<B>())>> : std::true_type {
};

}  // namespace

// A button never combines with a style; each combines with its own kind.
static_assert(!CanOr<Button, Style>::value);
static_assert(!CanOr<Style, Button>::value);
static_assert(CanOr<Button, Button>::value);
static_assert(CanOr<Style, Style>::value);

TEST(FlagsTest, OperatorsCombineAndTestValues) {
    const Button both = BUTTON_MINIMIZE | BUTTON_CLOSE;
    // MINIMIZE | CLOSE gives 5 and masking with CLOSE leaves 4, so & returns the shared bits as a
    // flag.
    EXPECT_EQ(both.value, 5);
    EXPECT_EQ((both & BUTTON_CLOSE).value, 4);
    EXPECT_FALSE(both & BUTTON_MAXIMIZE);
    EXPECT_TRUE(both & BUTTON_MINIMIZE);
    const Style style = STYLE_BORDER | STYLE_TITLEBAR | STYLE_RESIZABLE;
    EXPECT_EQ(style.value, 13);
    EXPECT_TRUE(style & STYLE_TITLEBAR);
    EXPECT_FALSE(style & STYLE_TOOL);
    // A NONE flag converts to false.
    EXPECT_FALSE(STYLE_NONE);
    EXPECT_FALSE(BUTTON_NONE);
}

TEST(FlagsTest, WindowStyleBitsForFlagCombinations) {
    struct Case {
        Style style;
        Button buttons;
        std::uint32_t expected;
    };
    // Across the cases, 0x06000000 is always present, and each flag adds its own group: TITLEBAR
    // 0x00C00000, BORDER 0x00800000, RESIZABLE 0x00040000, MINIMIZE 0x00020000, MAXIMIZE
    // 0x00010000 and CLOSE 0x80880000. STYLE_TOOL adds nothing here and gives the same word as
    // STYLE_NONE.
    const Case cases[] = {
        // popup with clip children and siblings
        {STYLE_NONE, BUTTON_NONE, 0x06000000u | 0x80000000u},
        // the rendering context's private window
        {STYLE_BORDER | STYLE_TITLEBAR, BUTTON_CLOSE, 0x06000000u | 0x00C00000u | 0x80880000u},
        // the demo's frame
        {STYLE_BORDER | STYLE_TITLEBAR | STYLE_RESIZABLE,
         BUTTON_MINIMIZE | BUTTON_MAXIMIZE | BUTTON_CLOSE,
         0x06000000u | 0x00040000u | 0x00C00000u | 0x00800000u | 0x00020000u | 0x00010000u |
             0x80880000u},
        {STYLE_BORDER, BUTTON_NONE, 0x06000000u | 0x00800000u},
        {STYLE_RESIZABLE, BUTTON_MINIMIZE, 0x06000000u | 0x00040000u | 0x00020000u | 0x80000000u},
        {STYLE_TITLEBAR, BUTTON_MAXIMIZE, 0x06000000u | 0x00C00000u | 0x00010000u | 0x80000000u},
        {STYLE_TOOL, BUTTON_NONE, 0x06000000u | 0x80000000u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window_style(c.style, c.buttons), c.expected)
            << "style " << c.style.value << " buttons " << c.buttons.value;
    }
}

TEST(FlagsTest, OnlyTheToolStyleSetsTheExtendedStyle) {
    EXPECT_EQ(extended_window_style(STYLE_TOOL), 0x80u);
    // Other style flags alongside STYLE_TOOL leave the extended word unchanged.
    EXPECT_EQ(extended_window_style(STYLE_TOOL | STYLE_BORDER | STYLE_TITLEBAR), 0x80u);
    EXPECT_EQ(extended_window_style(STYLE_BORDER | STYLE_TITLEBAR | STYLE_RESIZABLE), 0u);
    EXPECT_EQ(extended_window_style(STYLE_NONE), 0u);
}
