#pragma once

// Whether a shader program the demo built can draw, checked once after building: the library
// itself goes on past a shader that did not compile or a program that did not link.

#include <string>

namespace Vantor::Shading {
class ShaderProgram;
}

// Empty when the program compiled, linked and validated; otherwise one line naming it, with the
// first line of what OpenGL reported (the compiler's for a shader that failed, else the
// linker's).
std::string program_failure(const Vantor::Shading::ShaderProgram& program, const char* name);
