// The extension lists that GLX and WGL report: a name counts only as a whole word.

#include <gtest/gtest.h>

#include "platform/extension_list.h"

namespace {

using Zeph::Native::extension_listed;

TEST(ExtensionListTest, ANameCountsOnlyAsAWholeWordOfTheList) {
    struct Case {
        const char* extensions;
        const char* name;
        bool listed;
    };
    const Case cases[] = {
        {"WGL_ARB_create_context", "WGL_ARB_create_context", true},
        {"A WGL_ARB_create_context B", "WGL_ARB_create_context", true},
        {"A B WGL_EXT_swap_control", "WGL_EXT_swap_control", true},
        // Only as the start of a longer name, then as a word.
        {"GLX_EXT_swap_control_tear GLX_EXT_swap_control", "GLX_EXT_swap_control", true},
        {"GLX_EXT_swap_control_tear", "GLX_EXT_swap_control", false},
        {"XGLX_EXT_swap_control", "GLX_EXT_swap_control", false},
        {"", "GLX_EXT_swap_control", false},
        {nullptr, "GLX_EXT_swap_control", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(extension_listed(c.extensions, c.name), c.listed)
            << (c.extensions ? c.extensions : "(null)") << " / " << c.name;
    }
}

}  // namespace
