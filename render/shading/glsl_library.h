#pragma once

#include <string>
#include <vector>

namespace Vantor::Shading {

// One group of prebuilt GLSL functions that fragment code may call without declaring them;
// the whole group is included when the code names any of its triggers.
struct GlslLibraryGroup {
    const char* name;
    std::vector<const char*> triggers;
    const char* text;
};

// The groups in the order they are emitted: lighting, shadow map, cube maps, normal map,
// parallax, caustic map.
const std::vector<GlslLibraryGroup>& glsl_library_groups();

// The texts of every group whose trigger names occur anywhere in the code (calls,
// identifiers or comments), each once, in group order.
std::string glsl_library_functions(const std::string& main_code);

}  // namespace Vantor::Shading
