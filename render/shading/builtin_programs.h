#pragma once

namespace Zeph {
class Context;
}

namespace Vantor::Shading {

class ShaderProgram;

// The registry of ready-made programs, each built on its first request (with its compile and
// link logs printed once) and owned by the registry until the library shuts down.
void init_builtin_programs();
// Destroys every registered program, then the registry; needs the context current.
void free_builtin_programs();

// "nop": the generated vertex shader with no user code and no fragment shader, so drawing
// with it writes depth only. The context is used for the first request's build only; the
// caller does not own the program.
ShaderProgram* builtin_nop_program(Zeph::Context* context);

}  // namespace Vantor::Shading
