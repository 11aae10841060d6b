#include "render/fbo_binding.h"

#include "render/gl_api.h"

#include <cstdlib>
#include <utility>

#include "math/precondition.h"
#include "render/fbo.h"
#include "render/view.h"

using IkMath::check_precondition;
using IkMath::Vec4i;

namespace Vantor::FBO {

namespace {

struct BindingState {
    FBOBinding read;
    FBOBinding write;
    // No operation pushes to or pops from the read stack; it exists for symmetry and is
    // emptied with the rest.
    std::vector<FBOBinding> read_stack;
    std::vector<FBOBinding> write_stack;
};

BindingState state;

// The window's framebuffer (GL_BACK) or none (GL_NONE) as the one to draw into. OpenGL ES
// names the buffers to draw into only as a list.
void draw_into(GLenum buffer) {
#ifdef __EMSCRIPTEN__
    glDrawBuffers(1, &buffer);
#else
    glDrawBuffer(buffer);
#endif
}

}  // namespace

void create_binding_state() {
    state = BindingState();
}

void delete_binding_state() {
    state = BindingState();
}

const FBOBinding& current_read_binding() {
    return state.read;
}

const FBOBinding& current_write_binding() {
    return state.write;
}

const std::vector<FBOBinding>& write_binding_stack() {
    return state.write_stack;
}

void set_current_write_binding(FBOBinding binding) {
    state.write = std::move(binding);
}

void bind_read(FBOBase* fbo) {
    state.read.buffers.clear();
    if (fbo == nullptr) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo->framebuffer);
        glReadBuffer(GL_NONE);
    }
    state.read.buffers.push_back(0);
    state.read.fbo = fbo;
}

void bind_read(FBOBase* fbo, int index) {
    check_precondition(fbo != nullptr,
                       "Use the single-argument overload to choose the default framebuffer.");
    check_precondition(index >= 0,
                       "Color index must be nonnegative!  Use the single-argument overload if no "
                       "colorbuffers are needed.");
    // Without an FBO there is nothing to bind.
    if (fbo == nullptr) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo->framebuffer);
    AttachmentBase* attachment = fbo->color_attachment(index);
    check_precondition(attachment != nullptr, "No color attachment exists for index %d!", index);
    // Without the attachment the FBO is read with no colour buffer, as bind_read(fbo) does.
    const unsigned buffer = attachment != nullptr ? attachment->buffer : GL_NONE;
    glReadBuffer(buffer);
    state.read = FBOBinding{fbo, {buffer}};
}

void bind_draw(FBOBase* fbo) {
    state.write.buffers.clear();
    if (fbo == nullptr) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        draw_into(GL_BACK);
        state.write.buffers.push_back(GL_BACK);
    } else {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo->framebuffer);
        draw_into(GL_NONE);
        state.write.buffers.push_back(0);
    }
    state.write.fbo = fbo;
}

void bind_draw(FBOBase* fbo, const int* indices, int count) {
    check_precondition(fbo != nullptr,
                       "Use the single-argument overload to choose the default framebuffer.");
    check_precondition(count >= 1, "Must have at least one color target for this overload.");
    // Without an FBO there is nothing to bind.
    if (fbo == nullptr) {
        return;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo->framebuffer);
    std::vector<unsigned> buffers;
    for (int i = 0; i < count; ++i) {
        const int index = indices[i];
        const auto found = fbo->attachments.find(index);
        const bool exists = found != fbo->attachments.end();
        check_precondition(exists, "Color index %d does not exist in FBO!", index);
        check_precondition(index >= 0, "Color attachment target index must be nonnegative!");
        // An index without a colour attachment draws nowhere, in its own slot: the outputs
        // after it stay where the caller listed them.
        buffers.push_back(exists && index >= 0 ? found->second->buffer : GL_NONE);
    }
    glDrawBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    state.write = FBOBinding{fbo, std::move(buffers)};
}

void bind_draw(FBOBase* fbo, int index) {
    bind_draw(fbo, &index, 1);
}

void forget_fbo(const FBOBase* fbo) {
    // OpenGL falls back to the window's framebuffer for a deleted bound one; the records do
    // the same, and the window's framebuffer draws to its back buffer again.
    if (state.write.fbo == fbo) {
        bind_draw(nullptr);
    }
    if (state.read.fbo == fbo) {
        bind_read(nullptr);
    }
    for (FBOBinding& saved : state.write_stack) {
        if (saved.fbo == fbo) {
            saved = FBOBinding{nullptr, {GL_BACK}};
        }
    }
}

void push_draw_binding() {
    state.write_stack.push_back(state.write);
}

void pop_draw_binding() {
    check_precondition(!state.write_stack.empty(), "Cannot pop FBO write stack; underflow!");
    // Nothing saved: the current binding stays.
    if (state.write_stack.empty()) {
        return;
    }
    FBOBinding binding = std::move(state.write_stack.back());
    state.write_stack.pop_back();
    if (binding.fbo != nullptr) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, binding.fbo->framebuffer);
        glDrawBuffers(static_cast<GLsizei>(binding.buffers.size()), binding.buffers.data());
    } else {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        draw_into(GL_BACK);
    }
    state.write = std::move(binding);
}

void blit(const Vec4i& read, const Vec4i& write, unsigned mask, int filter) {
    check_precondition(
        std::abs(read(2)) == std::abs(write(2)) && std::abs(read(3)) == std::abs(write(3)),
        "Absolute value of dimensions do not match (got read (%d,%d) write (%d,%d))!", read(2),
        read(3), write(2), write(3));
    check_precondition(filter == FILTER_NEAREST || filter == FILTER_LINEAR,
                       "Invalid framebuffer copy filter!");
    glBlitFramebuffer(read(0), read(1), read(0) + read(2), read(1) + read(3), write(0), write(1),
                      write(0) + write(2), write(1) + write(3), mask,
                      filter == FILTER_NEAREST ? GL_NEAREST : GL_LINEAR);
}

void blit(unsigned mask, int filter) {
    const Vec4i& view = current_view_rect();
    blit(view, view, mask, filter);
}

}  // namespace Vantor::FBO
