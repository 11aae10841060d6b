/*
 * Describes the standard per-vertex values and writes each value's share of the generated shader
 * text. A Varying holds a value's component counts, its name and one GLSL expression per space.
 * text picks the fragment of that value for one stage, section and space. standard_varyings gives
 * the eight values in a fixed order, and type_name maps a component count to its GLSL type name.
 */
#include "render/shading/varying.h"

#include <utility>

#include "math/precondition.h"

using IkMath::check_precondition;

namespace Vantor::Shading {

// Both type names are derived once here. An attribute count of 0 means the value has no vertex
// attribute of its own, and its attribute type stays empty.
Varying::Varying(int value_components, int attribute_components, std::string name,
                 std::string object_expression, std::string world_expression,
                 std::string eye_expression, bool has_spaces, bool normalized_in_fragment)
    : value_components(value_components),
      attribute_components(attribute_components),
      name(std::move(name)),
      object_expression(std::move(object_expression)),
      world_expression(std::move(world_expression)),
      eye_expression(std::move(eye_expression)),
      value_type(type_name(value_components)),
      attribute_type(attribute_components > 0 ? type_name(attribute_components) : ""),
      has_spaces(has_spaces),
      normalized_in_fragment(normalized_in_fragment) {}

std::string type_name(int components) {
    static const char* const names[] = {"float", "vec2", "vec3", "vec4"};
    // 3 components give names[2], "vec3". Outside 1 to 4 the check reports the error, and should
    // it return, the empty name is given instead of reading outside the table.
    const bool known = components >= 1 && components <= 4;
    check_precondition(known, "Implementation error!");
    return known ? names[components - 1] : "";
}

// Example for color (vec4, attribute of 4, no spaces) with suffix "_vf" in the vertex declaration:
// "ATTR vec4 _color_a;vec4 color;out vec4 _color_vf;".
std::string Varying::text(Stage stage, VaryingMode mode, Space space,
                          const std::string& suffix) const {
    const std::string& N = name;
    const std::string& T = value_type;
    const std::string& S = suffix;
    std::string out;
    switch (mode) {
        case VaryingMode::DECLARATION:
            if (stage == Stage::VERTEX) {
                if (attribute_components > 0) {
                    out += "ATTR " + attribute_type + " _" + N + "_a;";
                }
                // A value with spaces becomes three locals and three outputs, one per space,
                // marked _obj, _wld and _eye.
                if (has_spaces) {
                    out += T + " " + N + "_obj," + N + "_wld," + N + "_eye;";
                    out += "out " + T + " _" + N + "_obj" + S + ",_" + N + "_wld" + S + ",_" + N +
                           "_eye" + S + ";";
                } else {
                    out += T + " " + N + ";out " + T + " _" + N + S + ";";
                }
            } else if (has_spaces) {
                // The fragment side mirrors the vertex outputs, with the same underscore prefix
                // and suffix, then declares the plain locals that INPUT fills.
                out += "in " + T + " _" + N + "_obj" + S + ",_" + N + "_wld" + S + ",_" + N +
                       "_eye" + S + ";";
                out += T + " " + N + "_obj," + N + "_wld," + N + "_eye;";
            } else {
                out += "in " + T + " _" + N + S + ";" + T + " " + N + ";";
            }
            break;
        case VaryingMode::COMPUTATION:
            // Only the asked space's expression is written. Space::NONE gives empty text, and so
            // do world and eye for the values without spaces, whose expressions are empty.
            if (space == Space::OBJECT) {
                out += object_expression;
            } else if (space == Space::WORLD) {
                out += world_expression;
            } else if (space == Space::EYE) {
                out += eye_expression;
            }
            break;
        case VaryingMode::OUTPUT:
            if (has_spaces) {
                // For vec_vert with suffix "_vf" this writes "_vec_vert_obj_vf=vec_vert_obj;" and
                // the same for _wld and _eye.
                for (const char* space_suffix : {"_obj", "_wld", "_eye"}) {
                    const std::string M = N + space_suffix;
                    out += "_" + M + S + "=" + M + ";";
                }
            } else {
                out += "_" + N + S + "=" + N + ";";
            }
            break;
        case VaryingMode::INPUT: {
            std::vector<std::string> names;
            if (has_spaces) {
                names = {N + "_obj", N + "_wld", N + "_eye"};
            } else {
                names = {N};
            }
            for (const std::string& M : names) {
                // Interpolated unit vectors come out shorter than 1, so the direction values are
                // normalised again here.
                if (normalized_in_fragment) {
                    out += M + "=normalize(_" + M + S + ");";
                } else {
                    out += M + "=_" + M + S + ";";
                }
            }
            break;
        }
    }
    return out;
}

// vec_btng has no attribute of its own: it is built from the normal and tangent attributes, with
// the tangent's w as the sign. point_size is set to 1.0 in the object expressions, before the
// shader's object code runs.
std::vector<Varying> standard_varyings() {
    // The eye-space normal, tangent and bitangent are directions: they are transformed with
    // w = 0.0 so that the view's translation does not bend them.
    return {
        {4, 4, "vec_vert", "vec_vert_obj=_vec_vert_a;", "vec_vert_wld=mat_M*vec_vert_obj;",
         "vec_vert_eye=mat_V*vec_vert_wld;", true, false},
        {3, 3, "vec_norm", "vec_norm_obj=_vec_norm_a;", "vec_norm_wld=mat_N*vec_norm_obj;",
         "vec_norm_eye=(mat_V*vec4(vec_norm_wld,0.0)).xyz;", true, true},
        {3, 4, "vec_tang", "vec_tang_obj=_vec_tang_a.xyz;", "vec_tang_wld= mat_N*vec_tang_obj;",
         "vec_tang_eye=(mat_V*vec4(vec_tang_wld,0.0)).xyz;", true, true},
        {3, 0, "vec_btng", "vec_btng_obj=cross(_vec_norm_a,_vec_tang_a.xyz)*_vec_tang_a.w;",
         "vec_btng_wld= mat_N*vec_btng_obj;", "vec_btng_eye=(mat_V*vec4(vec_btng_wld,0.0)).xyz;",
         true, true},
        {4, 4, "color", "color=_color_a;", "", "", false, false},
        {3, 0, "camera_pos", "camera_pos=(mat_Vinv*vec4(0.0,0.0,0.0,1.0)).xyz;", "", "", false,
         false},
        {4, 4, "texcoord", "texcoord=_texcoord_a;", "", "", false, false},
        {1, 0, "point_size", "point_size=1.0;", "", "", false, false},
    };
}

}  // namespace Vantor::Shading
