#pragma once

// The demo's programs, built on the context: flat per-vertex colour, circular point sprites
// whose size in pixels is 100 divided by the distance from the eye, and the robot's link
// visuals, shaded by how squarely each faces the eye.

#include <memory>

#include "render/context.h"
#include "render/shading/shader_program.h"

std::unique_ptr<Vantor::Shading::ShaderProgram> build_color_program(Zeph::Context& context);
std::unique_ptr<Vantor::Shading::ShaderProgram> build_point_program(Zeph::Context& context);
std::unique_ptr<Vantor::Shading::ShaderProgram> build_shaded_program(Zeph::Context& context);
