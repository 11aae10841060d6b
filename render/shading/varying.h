#pragma once

#include <string>
#include <vector>

namespace Vantor::Shading {

// Which stage a shader section is written for.
enum class Stage { VERTEX, FRAGMENT };

// The sections of a generated shader that every varying contributes to.
enum class VaryingMode {
    DECLARATION,  // attributes, locals and outputs (vertex) or inputs and locals (fragment)
    COMPUTATION,  // the expression of one space (vertex only)
    OUTPUT,       // copies of the locals into the outputs (vertex only)
    INPUT,        // copies of the inputs into the locals (fragment only)
};

enum class Space { NONE, OBJECT, WORLD, EYE };

// One standard per-vertex value that every generated shader carries from its vertex
// attribute through object, world and eye space into the fragment shader.
struct Varying {
    Varying(int value_components, int attribute_components, std::string name,
            std::string object_expression, std::string world_expression, std::string eye_expression,
            bool has_spaces, bool normalized_in_fragment);

    // The text this value contributes to one section; `suffix` is the stage suffix of the
    // interface names ("_vf" or empty).
    std::string text(Stage stage, VaryingMode mode, Space space, const std::string& suffix) const;

    int value_components;
    int attribute_components;
    std::string name;
    std::string object_expression;
    std::string world_expression;
    std::string eye_expression;
    std::string value_type;
    std::string attribute_type;
    bool has_spaces;
    bool normalized_in_fragment;
};

// "float", "vec2", "vec3" or "vec4" for 1 to 4 components; empty otherwise.
std::string type_name(int components);

// The eight standard values, in the order of every generated section.
std::vector<Varying> standard_varyings();

}  // namespace Vantor::Shading
