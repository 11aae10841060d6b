// Cost of drawing on the real context: one immediate-mode face (one buffer upload and draw
// call per triangle), the demo's drag surface as its goal picking draws it, and the demo's
// ground grid (one indexed draw from stored buffers).
// glFinish in the loop makes the GPU's share part of the measured time.

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "app/frame/demo_programs.h"
#include "app/frame/drag_surface.h"
#include "app/frame/ground_grid.h"
#include "harness/gl_test_context.h"
#include "math/transforms.h"
#include "render/immediate.h"
#include "render/objects.h"
#include "render/shading/builtin_programs.h"
#include "render/shading/shader_program.h"

using IkMath::identity;
using IkMath::look_at;
using IkMath::Mat4;
using IkMath::projection;
using IkMath::Vec3;

namespace {

using Vantor::Shading::ShaderProgram;

struct Scene {
    Scene() : gl(1024, 768), program(build_color_program(gl.context())) {
        ShaderProgram::use(program.get());
        program->pass_matrices(P, V, identity());
    }
    ~Scene() { ShaderProgram::use(nullptr); }

    GlTestContext gl;
    std::unique_ptr<ShaderProgram> program;
    const Vec3 eye = Vec3(8, 6, 8);
    const Mat4 P = projection(false, -0.055f, 0.055f, -0.041f, 0.041f, 0.1f, 100);
    const Mat4 V = look_at(eye, Vec3(0, 0, 0), Vec3(0, 1, 0));
};

// One context for the whole run, made on first use.
Scene& scene() {
    static Scene instance;
    return instance;
}

void BM_ImmediateTriangle(benchmark::State& state) {
    scene();
    for (auto _ : state) {
        Vantor::begin(3, false);
        Vantor::vertex(-5, 0, -5, 1);
        Vantor::vertex(5, 0, -5, 1);
        Vantor::vertex(5, 0, 5, 1);
        Vantor::end();
        glFinish();
    }
}
BENCHMARK(BM_ImmediateTriangle)->Unit(benchmark::kMicrosecond);

// The demo's own drag surface, as its goal picking draws it: the ground square, or the vertical
// square facing the eye. Picking draws it with the program that writes only depth.
void BM_DragSurface(benchmark::State& state) {
    Scene& s = scene();
    ShaderProgram* program = Vantor::Shading::builtin_nop_program(&s.gl.context());
    ShaderProgram::use(program);
    program->pass_matrices(s.P, s.V, identity());
    const bool vertical = state.range(0) != 0;
    state.SetLabel(vertical ? "vertical" : "ground");
    for (auto _ : state) {
        draw_drag_surface(*program, Vec3(0, 0, 1), s.eye, vertical);
        glFinish();
    }
    ShaderProgram::use(s.program.get());
}
BENCHMARK(BM_DragSurface)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GridDraw(benchmark::State& state) {
    scene();
    const auto grid = build_ground_grid();
    for (auto _ : state) {
        grid->draw(1, false);
        glFinish();
    }
}
BENCHMARK(BM_GridDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
