/*
 * Tests the standard varying table and its helpers. Every combination of stage, mode and space,
 * joined over all standard varyings, must match its golden section. type_name gives GLSL type
 * names for counts 1 to 4 and reports any other count. A Varying whose second count is 0 gets no
 * attribute type.
 */
#include "render/shading/varying.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/render/shading/golden_texts.h"
#include "tests/support/precondition_recorder.h"

namespace {

using Vantor::Shading::Space;
using Vantor::Shading::Stage;
using Vantor::Shading::VaryingMode;

// Joins the text of every standard varying in table order; the suffix marks vertex-to-fragment
// names and is empty when there is no vertex shader.
std::string section(Stage stage, VaryingMode mode, Space space, const std::string& suffix) {
    std::string text;
    for (const Vantor::Shading::Varying& varying : Vantor::Shading::standard_varyings()) {
        text += varying.text(stage, mode, space, suffix);
    }
    return text;
}

TEST(VaryingTest, EverySectionOfTheStandardTableHasItsExactText) {
    struct Case {
        const char* section;
        Stage stage;
        VaryingMode mode;
        Space space;
        const char* suffix;
        const char* expected;
    };
    const Case cases[] = {
        {"vertex declarations", Stage::VERTEX, VaryingMode::DECLARATION, Space::NONE, "_vf",
         golden::VERTEX_DECLARATIONS},
        {"object space", Stage::VERTEX, VaryingMode::COMPUTATION, Space::OBJECT, "_vf",
         golden::OBJECT_COMPUTATIONS},
        {"world space", Stage::VERTEX, VaryingMode::COMPUTATION, Space::WORLD, "_vf",
         golden::WORLD_COMPUTATIONS},
        {"eye space", Stage::VERTEX, VaryingMode::COMPUTATION, Space::EYE, "_vf",
         golden::EYE_COMPUTATIONS},
        {"vertex outputs", Stage::VERTEX, VaryingMode::OUTPUT, Space::NONE, "_vf",
         golden::VERTEX_OUTPUTS},
        {"fragment declarations", Stage::FRAGMENT, VaryingMode::DECLARATION, Space::NONE, "_vf",
         golden::FRAGMENT_DECLARATIONS},
        {"fragment declarations, no vertex shader", Stage::FRAGMENT, VaryingMode::DECLARATION,
         Space::NONE, "", golden::FRAGMENT_DECLARATIONS_UNSUFFIXED},
        {"fragment inputs", Stage::FRAGMENT, VaryingMode::INPUT, Space::NONE, "_vf",
         golden::FRAGMENT_INPUTS},
        {"fragment inputs, no vertex shader", Stage::FRAGMENT, VaryingMode::INPUT, Space::NONE, "",
         golden::FRAGMENT_INPUTS_UNSUFFIXED},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(section(c.stage, c.mode, c.space, c.suffix), c.expected) << c.section;
    }
}

TEST(VaryingTest, TypeNamesFollowTheComponentCount) {
    PreconditionRecorder recorder;
    EXPECT_EQ(Vantor::Shading::type_name(1), "float");
    EXPECT_EQ(Vantor::Shading::type_name(2), "vec2");
    EXPECT_EQ(Vantor::Shading::type_name(3), "vec3");
    EXPECT_EQ(Vantor::Shading::type_name(4), "vec4");
    EXPECT_TRUE(recorder.messages().empty());
    // Counts 0 and 5 are out of range: each gives the empty string and one "Implementation error!"
    // message.
    EXPECT_EQ(Vantor::Shading::type_name(0), "");
    EXPECT_EQ(Vantor::Shading::type_name(5), "");
    EXPECT_EQ(recorder.messages(),
              (std::vector<std::string>{"Implementation error!", "Implementation error!"}));
}

TEST(VaryingTest, ARecordWithoutAttributeHasNoAttributeType) {
    PreconditionRecorder recorder;
    // Three components give "vec3" as the value type; the second count of 0 leaves the attribute
    // type empty without any report.
    const Vantor::Shading::Varying varying(3, 0, "camera_pos", "", "", "", false, false);
    EXPECT_EQ(varying.value_type, "vec3");
    EXPECT_EQ(varying.attribute_type, "");
    EXPECT_TRUE(recorder.messages().empty());
}

}  // namespace
