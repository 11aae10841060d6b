#include "render/vantor.h"

#include "render/fbo_binding.h"
#include "render/opencl_platforms.h"
#include "render/shading/builtin_programs.h"

#include <GL/glew.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace Vantor {

namespace {

FT_Library freetype = nullptr;

}  // namespace

void initialize() {
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    glEnable(GL_DEPTH_TEST);
    // Blending stays off; whoever enables it gets ordinary alpha blending.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    FT_Init_FreeType(&freetype);
    Shading::init_builtin_programs();
    probe_opencl_platforms();
    FBO::create_binding_state();
}

void deinitialize() {
    FBO::delete_binding_state();
    release_opencl_platforms();
    Shading::free_builtin_programs();
    FT_Done_FreeType(freetype);
    freetype = nullptr;
}

}  // namespace Vantor
