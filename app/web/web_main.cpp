// The demo in a web page: the same frame as on the desktop, on the page's canvas, with the
// browser's requestAnimationFrame as the loop. The page hands robot files over through
// ik_web_open_robot after writing them into the in-memory file system.

#include <emscripten.h>

#include <cstdio>

#include "app/frame/my_frame.h"
#include "app/scene/demo_arm.h"
#include "app/scene/demo_state.h"
#include "app/scene/shown_arm.h"
#include "app/solving/solving.h"
#include "platform/frame_rate_limiter.h"
#include "platform/registry.h"
#include "platform/window_procedure.h"
#include "render/context.h"
#include "render/gl_api.h"
#include "render/vantor.h"

namespace {

// What lives as long as the page: the loop never returns to main.
struct WebDemo {
    DemoSolving solving;
    MyFrame* frame = nullptr;
    Zeph::FrameRateLimiter limiter{10};
    bool first_frame_drawn = false;
};

WebDemo* web_demo = nullptr;

// One frame of the desktop's loop, without its wait: the browser calls it once per display
// refresh. Escape ends the loop as the close box does on the desktop.
void run_frame() {
    Zeph::Input::process_messages();
    web_demo->solving.control.solve_frame();
    web_demo->frame->redraw(true);
    // A rate of zero records the frame's time without waiting.
    web_demo->limiter.wait_for_rate(0);
    if (!web_demo->first_frame_drawn) {
        web_demo->first_frame_drawn = true;
        // The page's tests and its start-time measurement wait for this mark.
        emscripten_run_script("document.body.dataset.firstFrame = performance.now()");
    }
    if (!demo_running) {
        emscripten_cancel_main_loop();
        emscripten_run_script("document.body.dataset.ended = '1'");
    }
}

}  // namespace

// Called by the page with the path of a robot file it wrote: the panel opens and loads it as its
// Load button does, and says there why not when it cannot.
extern "C" EMSCRIPTEN_KEEPALIVE void ik_web_open_robot(const char* path) {
    if (web_demo != nullptr) {
        web_demo->frame->open_arm_file(path);
    }
}

int main() {
    build_demo_arm();
    web_demo = new WebDemo;
    Zeph::initialize();
    // WebGL2 is OpenGL ES 3.0 whatever is asked for.
    demo_context = new Zeph::Context(3, 0, false);
    Vantor::initialize();
    glClearColor(0, 0, 0, 1);

    web_demo->frame = new MyFrame(web_demo->solving);
    demo_context->set_current_frame(web_demo->frame);
    web_demo->frame->set_frame_times(&web_demo->limiter);
    if (!web_demo->frame->drawing_failure().empty()) {
        std::fprintf(stderr, "ik_demo: %s\n", web_demo->frame->drawing_failure().c_str());
        return 1;
    }
    emscripten_set_main_loop(run_frame, 0, false);
    return 0;
}
