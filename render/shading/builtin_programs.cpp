/*
 * Keeps built-in shader programs in a registry keyed by name that owns them: init_builtin_programs
 * must run before any lookup, and free_builtin_programs deletes every program and then the
 * registry.
 */
#include "render/shading/builtin_programs.h"

#include <cstdio>
#include <map>
#include <string>

#include "render/shading/shader_program.h"
#include "render/shading/shader_vertex.h"

namespace Vantor::Shading {

namespace {

std::map<std::string, ShaderProgram*>* registry = nullptr;

}  // namespace

void init_builtin_programs() {
    registry = new std::map<std::string, ShaderProgram*>();
}

void free_builtin_programs() {
    for (auto& entry : *registry) {
        delete entry.second;
    }
    delete registry;
    registry = nullptr;
}

ShaderProgram* builtin_nop_program(Zeph::Context* context) {
    // Once the first call has built and stored "nop", later calls return that same program and do
    // not use their context argument.
    const auto found = registry->find("nop");
    if (found != registry->end()) {
        return found->second;
    }
    auto* program = new ShaderProgram();
    program->attach_vertex(new ShaderVertex(context, "", "", ""));
    program->generate_shaders();
    program->compile_shaders();
    std::printf("Builtin shader compile:\n%s\n", program->compile_log().c_str());
    program->link();
    std::printf("Builtin shader link:\n%s\n", program->link_log().c_str());
    (*registry)["nop"] = program;
    return program;
}

}  // namespace Vantor::Shading
