// Cost of drawing on the real context: one immediate-mode face (one buffer upload and draw
// call per triangle) and the demo's ground grid (one indexed draw from stored buffers).
// glFinish in the loop makes the GPU's share part of the measured time.

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "math/transforms.h"
#include "render/immediate.h"
#include "render/objects.h"
#include "render/shading/shader_program.h"
#include "tests/render/demo_programs.h"
#include "tests/support/gl_test_context.h"

namespace {

using Vantor::Shading::ShaderProgram;

struct Scene {
    Scene() : gl(1024, 768), program(build_color_program(gl.context())) {
        ShaderProgram::use(program.get());
        program->pass_matrices(projection(false, -0.055f, 0.055f, -0.041f, 0.041f, 0.1f, 100),
                               look_at(Vec3(8, 6, 8), Vec3(0, 0, 0), Vec3(0, 1, 0)), identity());
    }
    ~Scene() { ShaderProgram::use(nullptr); }

    GlTestContext gl;
    std::unique_ptr<ShaderProgram> program;
};

// One context for the whole run, made on first use.
Scene& scene() {
    static Scene instance;
    return instance;
}

std::unique_ptr<Vantor::Objects::ObjectRaw> build_grid() {
    auto grid = std::make_unique<Vantor::Objects::ObjectRaw>(44, 22, 2, false);
    Vantor::Vertex vertex;
    vertex.set_color(0.2f, 0.2f, 0.2f, 1);
    std::uint32_t counter = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = -5; i <= 5; ++i) {
            const float f = static_cast<float>(i);
            vertex.set_position(pass == 0 ? -5 : f, 0, pass == 0 ? f : -5, 1);
            grid->add_vertex(vertex);
            vertex.set_position(pass == 0 ? 5 : f, 0, pass == 0 ? f : 5, 1);
            grid->add_vertex(vertex);
            grid->add_index(counter++);
            grid->add_index(counter++);
        }
    }
    grid->update_vertex_buffer();
    grid->update_index_buffers();
    return grid;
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

void BM_ImmediateQuad(benchmark::State& state) {
    scene();
    for (auto _ : state) {
        Vantor::begin(4, false);
        Vantor::vertex(-5, 0, -5, 1);
        Vantor::vertex(5, 0, -5, 1);
        Vantor::vertex(5, 0, 5, 1);
        Vantor::vertex(-5, 0, 5, 1);
        Vantor::end();
        glFinish();
    }
}
BENCHMARK(BM_ImmediateQuad)->Unit(benchmark::kMicrosecond);

void BM_GridDraw(benchmark::State& state) {
    scene();
    auto grid = build_grid();
    for (auto _ : state) {
        grid->draw(1, false);
        glFinish();
    }
}
BENCHMARK(BM_GridDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
