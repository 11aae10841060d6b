#include "render/vantor.h"

#include "render/fbo_binding.h"
#include "render/gl_api.h"
#include "render/shading/builtin_programs.h"

// The browser has neither OpenCL nor FreeType's fonts, and seamless cube maps are WebGL2's only
// kind.
#ifndef __EMSCRIPTEN__
#include <ft2build.h>
#include FT_FREETYPE_H

#include "render/opencl_platforms.h"
#endif

namespace Vantor {

#ifndef __EMSCRIPTEN__
namespace {

FT_Library freetype = nullptr;

}  // namespace
#endif

void initialize() {
#ifndef __EMSCRIPTEN__
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
#endif
    glEnable(GL_DEPTH_TEST);
    // Blending stays off; whoever enables it gets ordinary alpha blending.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
#ifndef __EMSCRIPTEN__
    FT_Init_FreeType(&freetype);
#endif
    Shading::init_builtin_programs();
#ifndef __EMSCRIPTEN__
    probe_opencl_platforms();
#endif
    FBO::create_binding_state();
}

void deinitialize() {
    FBO::delete_binding_state();
#ifndef __EMSCRIPTEN__
    release_opencl_platforms();
#endif
    Shading::free_builtin_programs();
#ifndef __EMSCRIPTEN__
    FT_Done_FreeType(freetype);
    freetype = nullptr;
#endif
}

}  // namespace Vantor
