#include "harness/gl_test_context.h"

#include "platform/flags.h"
#include "platform/registry.h"
#include "render/vantor.h"

#include <GL/glew.h>

GlTestContext::GlTestContext(int width, int height, bool debug) : width_(width), height_(height) {
    Zeph::initialize();
    context_ = std::make_unique<Zeph::Context>(4, 0, debug);
    Vantor::initialize();
    frame_ = std::make_unique<Zeph::Frame::FrameBase>(
        nullptr, Zeph::Flags::STYLE_BORDER | Zeph::Flags::STYLE_TITLEBAR,
        Zeph::Flags::BUTTON_CLOSE);
    frame_->set_size(width, height);
    frame_->set_show_state(Zeph::Frame::SHOW_NORMAL, 0);
    context_->set_current_frame(frame_.get());
    // The viewport starts as the size of the first drawable the context was current on, the
    // context's 10 x 10 private window; tests expect the whole frame.
    glViewport(0, 0, width, height);
}

GlTestContext::~GlTestContext() {
    // Off the frame before it goes, so that the library's shutdown runs on a live drawable.
    context_->set_current_frame(nullptr);
    frame_.reset();
    Vantor::deinitialize();
    context_.reset();
    Zeph::deinitialize();
}

void GlTestContext::swap_buffers() {
    frame_->swap_buffers();
}
