#include <GL/glew.h>

#include "app/command_line.h"
#include "app/demo_arm.h"
#include "app/demo_state.h"
#include "app/my_frame.h"
#include "app/solve_step.h"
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

    build_demo_arm();
    Zeph::initialize();
    demo_context = new Zeph::Context(4, 0, DEBUG_CONTEXT);
    Vantor::initialize();
    glClearColor(0, 0, 0, 1);
    glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);

    MyFrame* frame = new MyFrame();
    demo_context->set_current_frame(frame);
    demo_context->set_vsync(false);
    {
        Zeph::FrameRateLimiter limiter(10);
        while (demo_running) {
            Zeph::Input::process_messages();
            solve_step();
            frame->redraw(true);
            limiter.wait_for_rate(60);
        }

        delete frame;
        Vantor::deinitialize();
        delete demo_context;
        demo_context = nullptr;
    }  // the limiter goes here, after the context and before the platform layer
    Zeph::deinitialize();
    delete demo_skeleton;
    return 0;
}
