/*
 * Checks, without GL, how the GLSL library chooses and stores its function text. Groups keep a
 * fixed order, and glsl_library_functions includes each group whose trigger appears anywhere in
 * the code as a substring. Each group's text is shaped so the texts can be joined. Expected output
 * is built by joining group texts in the listed order, so any change to selection order or
 * repetition shows up as a string mismatch. The last test pins each function's signature character
 * for character, along with its position in the joined text.
 */
#include "render/shading/glsl_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vantor::Shading::glsl_library_functions;
using Vantor::Shading::glsl_library_groups;

// Looks a group up by name; an unknown name fails the current test and adds nothing to the
// expected text.
std::string group_text(const std::string& name) {
    for (const auto& group : glsl_library_groups()) {
        if (group.name == name) {
            return group.text;
        }
    }
    ADD_FAILURE() << "no group " << name;
    return "";
}

TEST(GlslLibraryTest, GroupsComeInTheirFixedOrder) {
    std::vector<std::string> names;
    for (const auto& group : glsl_library_groups()) {
        names.push_back(group.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"lighting", "shadow map", "cube maps", "normal map",
                                               "parallax", "caustic map"}));
}

TEST(GlslLibraryTest, TheCodeSelectsWholeGroupsOnceInGroupOrder) {
    struct Case {
        const char* code;
        std::vector<const char*> groups;
    };
    // Code with no trigger, the empty string included, selects no group and yields an empty
    // result.
    const Case cases[] = {
        {"\tCOLOR(0) = color;\n", {}},
        {"", {}},
        {"\tCOLOR(0) = vec4(get_light_blinn_model(m, l), 1.0);\n", {"lighting"}},
        // Calls in the opposite order still give group order.
        {"vec3 n = get_normalmap(t, uv);\nfloat s = get_shadowmap(d, v);\n",
         {"shadow map", "normal map"}},
        // "get_shadowmap" is not a substring of "get_cubemap_shadowmap".
        {"float s = get_cubemap_shadowmap(c, p, 0.1, 10.0);\n", {"cube maps"}},
        // A comment counts as much as a call.
        {"// get_causticmap later\n", {"caustic map"}},
        {"get_parallaxocculsionmap(h, uv, 0.1, false, 4, 16);\n", {"parallax"}},
        // Several triggers of one group include it once.
        {"get_light_amb_factor(m); get_light_diff_factor(m, l); get_light_blinn_factor(m, l);\n",
         {"lighting"}},
        {"get_causticmap get_parallaxmap get_normalmap get_cubemap_refract get_shadowmap "
         "get_light_diff_factor\n",
         {"lighting", "shadow map", "cube maps", "normal map", "parallax", "caustic map"}},
    };
    for (const Case& c : cases) {
        std::string expected;
        for (const char* group : c.groups) {
            expected += group_text(group);
        }
        EXPECT_EQ(glsl_library_functions(c.code), expected) << c.code;
    }
}

TEST(GlslLibraryTest, EveryGroupDefinesEachOfItsTriggersAndUsesCoreLookups) {
    for (const auto& group : glsl_library_groups()) {
        const std::string text = group.text;
        ASSERT_FALSE(text.empty()) << group.name;
        // A text that ends in a newline and does not start with one can be joined to the next with
        // each definition on its own line and no blank line between groups.
        EXPECT_EQ(text.back(), '\n') << group.name;
        EXPECT_NE(text.front(), '\n') << group.name;
        for (const char* trigger : group.triggers) {
            // A trigger directly followed by '(' marks its definition, so every trigger names a
            // function that its group provides.
            EXPECT_NE(text.find(std::string(trigger) + "("), std::string::npos)
                << group.name << ": " << trigger;
        }
        // The older per-type texture lookups, which core-profile GLSL does not accept, must not
        // appear anywhere.
        for (const char* legacy : {"texture2D", "textureCube", "texture2DProj"}) {
            EXPECT_EQ(text.find(legacy), std::string::npos) << group.name << ": " << legacy;
        }
    }
}

TEST(GlslLibraryTest, SignaturesAreExact) {
    // Spacing inside each signature, including where a comma has no space after it, is matched
    // exactly as written.
    const char* const signatures[] = {
        "vec3 get_light_amb_factor(const in Material2D material)",
        "vec3 get_light_amb_factor(const in Material3D material)",
        "vec3 get_light_diff_factor(const in Material2D material, const in Light light)",
        "vec3 get_light_diff_factor(const in Material3D material, const in Light light)",
        "vec3 get_light_blinn_factor(const in Material2D material, const in Light light)",
        "vec3 get_light_blinn_factor(const in Material3D material, const in Light light)",
        "vec3 get_light_blinn_model(const in Material2D material, const in Light light)",
        "vec3 get_light_blinn_model(const in Material3D material, const in Light light)",
        "float get_shadowmap(sampler2D depthtex,vec4 light_vert)",
        "float get_cubemap_shadowmap(samplerCube depthtex, vec3 center, float near,float far)",
        "vec4 get_cubemap_reflect(samplerCube cubetex, vec3 cubemap_normal_wld)",
        "vec4 get_cubemap_refract(samplerCube cubetex, vec3 cubemap_normal_wld, float eta)",
        "vec3 get_normalmap(sampler2D normalmap, vec2 uv)",
        "vec2 get_parallaxmap(sampler2D heightmap, vec2 texcoords, float scale, bool recip)",
        "vec2 get_parallaxocculsionmap(sampler2D heightmap, vec2 texcoords, float scale, bool "
        "recip, int min_samples,int max_samples)",
        "vec3 get_causticmap(sampler2D caustictex,vec4 light_vert)",
    };
    std::string all;
    for (const auto& group : glsl_library_groups()) {
        all += group.text;
    }
    // Positions may never decrease, so the signatures must appear in the listed order across all
    // groups, with each Material2D overload before its Material3D one.
    std::size_t previous = 0;
    for (const char* signature : signatures) {
        const std::size_t at = all.find(signature);
        ASSERT_NE(at, std::string::npos) << signature;
        EXPECT_GE(at, previous) << "out of order: " << signature;
        // A signature must start its line, so a match inside a longer declaration does not count.
        EXPECT_TRUE(at == 0 || all[at - 1] == '\n') << "not at a line start: " << signature;
        previous = at;
    }
}

}  // namespace
