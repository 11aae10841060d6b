#include <GL/glew.h>

#include <cstdio>
#include <string>

#include "app/cli/command_line.h"
#include "app/frame/my_frame.h"
#include "app/pictures/picture_file.h"
#include "app/pictures/window_picture.h"
#include "app/scene/demo_arm.h"
#include "app/scene/demo_state.h"
#include "app/scene/shown_arm.h"
#include "app/solving/solver_race.h"
#include "app/solving/solving.h"
#include "platform/frame_rate_limiter.h"
#include "platform/registry.h"
#include "platform/window_procedure.h"
#include "render/context.h"
#include "render/vantor.h"

// The test build also makes a variant on a debug context, whose debug callback ends the
// process on any OpenGL error; the demo itself runs without debug output.
#ifdef IK_DEMO_DEBUG_CONTEXT
constexpr bool DEBUG_CONTEXT = true;
#else
constexpr bool DEBUG_CONTEXT = false;
#endif

int main(int argc, char** argv) {
    const ParsedCommandLine command_line = parse_command_line(argc, argv);
    if (const std::optional<int> status = answer_without_window(command_line, stdout, stderr)) {
        return *status;
    }
    // With --screenshot the loop ends after that many frames, once the last one is saved; a
    // target that cannot take the picture is refused before them.
    const std::string& screenshot = command_line.options.screenshot_path;
    const std::string screenshot_target = absolute_path(screenshot);
    if (!screenshot.empty()) {
        if (const std::string problem = picture_target_problem(screenshot_target);
            !problem.empty()) {
            std::fprintf(stderr, "ik_demo: cannot save the window's picture to %s: %s\n",
                         screenshot_target.c_str(), problem.c_str());
            return 1;
        }
    }

    build_demo_arm();
    demo_skeleton->solver_settings.method = command_line.options.method;
    DemoSolving solving;
    demo_shown_arm.set_package_paths(command_line.options.package_paths);
    // A robot arm that cannot be read ends the start-up before any window exists.
    if (!command_line.options.arm_path.empty()) {
        const std::string problem = solving.load_arm(
            command_line.options.arm_path, command_line.options.tips, command_line.options.up);
        if (!problem.empty()) {
            std::fprintf(stderr, "ik_demo: %s\n", problem.c_str());
            demo_shown_arm.delete_arm();
            return 1;
        }
    }
    if (command_line.options.race) {
        solving.race.start();
    }
    Zeph::initialize();
    demo_context = new Zeph::Context(4, 0, DEBUG_CONTEXT);
    Vantor::initialize();
    glClearColor(0, 0, 0, 1);
    glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);

    MyFrame* frame = new MyFrame(solving);
    // The race's legend is in the panel.
    frame->show_panel(command_line.options.overlay || command_line.options.race);
    demo_context->set_current_frame(frame);
    demo_context->set_vsync(false);
    int frames_to_run = command_line.options.screenshot_frames;
    int status = 0;
    // Shader programs that did not build would draw nothing: the start-up ends here.
    if (!frame->drawing_failure().empty()) {
        std::fprintf(stderr, "ik_demo: %s\n", frame->drawing_failure().c_str());
        status = 1;
        demo_running = false;
    }
    {
        Zeph::FrameRateLimiter limiter(10);
        frame->set_frame_times(&limiter);
        while (demo_running) {
            Zeph::Input::process_messages();
            solving.control.solve_frame();
            const bool last_frame = !screenshot.empty() && --frames_to_run == 0;
            if (last_frame) {
                frame->request_picture(screenshot_target);
            }
            frame->redraw(true);
            if (last_frame) {
                status = frame->picture_saved() ? 0 : 1;
                demo_running = false;
            }
            limiter.wait_for_rate(60);
        }
        // Escape, the close box or a signal came first.
        if (!screenshot.empty() && frames_to_run > 0) {
            const int frames = command_line.options.screenshot_frames;
            std::fprintf(stderr,
                         "ik_demo: the demo ended after %d of %d frames; no picture saved to %s\n",
                         frames - frames_to_run, frames, screenshot_target.c_str());
            status = 1;
        }

        delete frame;
        Vantor::deinitialize();
        delete demo_context;
        demo_context = nullptr;
    }  // the limiter goes here, after the context and before the platform layer
    Zeph::deinitialize();
    solving.race.stop();
    demo_shown_arm.delete_arm();
    return status;
}
