// Cost of one loop iteration of the demo at 1024 x 768 (process messages, solve step, draw,
// resolve, copy to the window, swap) against the 1/60 s period, and the rate the loop achieves
// with the frame-rate limiter, each with the panel closed (as the demo starts) and open; then
// dart-doc's WAM and Atlas drawn as skeletons, as meshes and as both. Needs a display; the swap
// waits for the drawing (glFinish), so the renderer's share is part of the time.

#include <GL/glew.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "app/frame/my_frame.h"
#include "app/scene/demo_arm.h"
#include "app/scene/demo_state.h"
#include "app/scene/robot_look.h"
#include "app/scene/shown_arm.h"
#include "app/solving/solve_step.h"
#include "app/solving/solving.h"
#include "platform/frame_rate_limiter.h"
#include "platform/registry.h"
#include "platform/window_procedure.h"
#include "render/context.h"
#include "render/vantor.h"

namespace {

// The program's start-up, once for the whole run.
struct Demo {
    Demo() {
        build_demo_arm();
        Zeph::initialize();
        demo_context = new Zeph::Context(4, 0, false);
        Vantor::initialize();
        glClearColor(0, 0, 0, 1);
        glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
        frame = new MyFrame(solving);
        demo_context->set_current_frame(frame);
        demo_context->set_vsync(false);
    }

    void iterate() {
        Zeph::Input::process_messages();
        solve_step();
        frame->redraw(true);
    }

    // The left button held over a ground point off the arm's plane: every frame picks the
    // goal and runs ten solver iterations, as during a drag the arm cannot follow.
    void drag(bool held) {
        Zeph::Input::InputState& input = frame->input_state();
        input.left_down = held;
        input.x = 300;
        input.y = 500;
    }

    DemoSolving solving;
    MyFrame* frame = nullptr;
};

// CPU time of the whole process, the renderer's threads included, in seconds.
double process_cpu_seconds() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

Demo& demo() {
    static Demo instance;
    return instance;
}

void BM_Frame(benchmark::State& state, bool dragging, bool panel) {
    Demo& d = demo();
    d.frame->show_panel(panel);
    d.drag(dragging);
    for (int i = 0; i < 30; ++i) {
        d.iterate();  // settle the arm (or start the drag) before measuring
    }
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = process_cpu_seconds();
    for (auto _ : state) {
        d.iterate();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double frames = static_cast<double>(state.iterations());
    d.drag(false);
    d.frame->show_panel(false);
    // The share of the 1/60 s period that one frame takes; on a busy machine the wall time
    // includes waiting for a core, so the process's CPU time (renderer threads included) is
    // reported beside it.
    state.counters["share_of_period"] = elapsed.count() / frames * 60;
    state.counters["process_cpu_ms"] = (process_cpu_seconds() - cpu_start) / frames * 1000;
}
BENCHMARK_CAPTURE(BM_Frame, arm_at_rest, false, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Frame, arm_at_rest_panel_open, false, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Frame, dragging_out_of_reach, true, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Frame, dragging_out_of_reach_panel_open, true, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The real loop with the limiter at 60 per second for ten seconds.
void BM_LimitedLoop(benchmark::State& state) {
    Demo& d = demo();
    std::vector<double> periods;
    std::vector<double> last_history;
    for (auto _ : state) {
        Zeph::FrameRateLimiter limiter(10);
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            d.iterate();
            limiter.wait_for_rate(60);
            periods.push_back(limiter.history()[0]);
        }
        last_history.assign(limiter.history(), limiter.history() + limiter.length());
    }
    double sum = 0;
    for (double p : periods) {
        sum += p;
    }
    const double mean = sum / static_cast<double>(periods.size());
    double squares = 0;
    for (double p : periods) {
        squares += (p - mean) * (p - mean);
    }
    state.counters["frames"] = static_cast<double>(periods.size());
    state.counters["mean_period_ms"] = 1000 * mean;
    state.counters["rate_per_s"] = 1 / mean;
    state.counters["stddev_ms"] = 1000 * std::sqrt(squares / static_cast<double>(periods.size()));
    state.counters["min_ms"] = 1000 * *std::min_element(periods.begin(), periods.end());
    state.counters["max_ms"] = 1000 * *std::max_element(periods.begin(), periods.end());
    state.counters["history_spread_ms"] =
        1000 * (*std::max_element(last_history.begin(), last_history.end()) -
                *std::min_element(last_history.begin(), last_history.end()));
}
BENCHMARK(BM_LimitedLoop)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A robot at rest in one look. Registered last: the robot then stays in the demo arm's place.
// Atlas's default tip has nine movable joints above it, one more than the solver takes; its
// left forearm has eight, and every other link is drawn as well, riding on the pelvis.
void BM_RobotFrame(benchmark::State& state, const char* file, const char* tip, RobotLook look) {
    Demo& d = demo();
    const std::string path = std::string(IK_DART_DATA_DIR) + "/" + file;
    const LoadedArm* arm = demo_shown_arm.loaded();
    if (arm == nullptr || arm->path != path) {
        const std::string error = d.solving.load_arm(path, {tip});
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    demo_robot_look = look;
    BM_Frame(state, false, false);
}
BENCHMARK_CAPTURE(BM_RobotFrame, wam_skeleton, "urdf/wam/wam.urdf", "/wam7", RobotLook::SKELETON)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RobotFrame, wam_meshes, "urdf/wam/wam.urdf", "/wam7", RobotLook::VISUALS)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RobotFrame, wam_both, "urdf/wam/wam.urdf", "/wam7",
                  RobotLook::SKELETON_AND_VISUALS)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RobotFrame, atlas_skeleton, "sdf/atlas/atlas_v3_no_head.urdf", "l_farm",
                  RobotLook::SKELETON)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RobotFrame, atlas_meshes, "sdf/atlas/atlas_v3_no_head.urdf", "l_farm",
                  RobotLook::VISUALS)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RobotFrame, atlas_both, "sdf/atlas/atlas_v3_no_head.urdf", "l_farm",
                  RobotLook::SKELETON_AND_VISUALS)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
