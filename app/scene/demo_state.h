#pragma once

// Process-wide state of the demo that the program entry and the demo frame share.

#include <cstdint>

namespace Zeph {
class Context;
}
namespace Vantor::Shading {
class ShaderProgram;
}

// The loop runs while it is true; the close box and Escape clear it.
extern bool demo_running;
// The rendering context, owned by the program entry.
extern Zeph::Context* demo_context;
// The size of the window's client area and of the off-screen framebuffer.
extern std::int32_t demo_width;
extern std::int32_t demo_height;
// Flat per-vertex colour, and circular point sprites sized by their distance from the eye;
// owned by the demo frame, which creates and deletes them.
extern Vantor::Shading::ShaderProgram* demo_color_program;
extern Vantor::Shading::ShaderProgram* demo_point_program;
