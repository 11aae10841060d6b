/*
 * Manages off-screen framebuffers built from renderbuffer attachments. A multisampled FBO, with
 * two or more samples after clamping to GL_MAX_SAMPLES, owns a single-sample resolve FBO of the
 * same size. Every attachment added to it is mirrored there, completeness is checked on both, and
 * resolving copies the samples across with a blit. Attachments live in an ordered map keyed by
 * colour index, with negative keys for depth, so draw-buffer lists follow index order. Binding
 * changes go through the shared records of fbo_binding, which lets check_complete restore the
 * caller's draw binding.
 */
#include "render/fbo.h"

#include "render/gl_api.h"

#include <vector>

#include "math/precondition.h"
#include "render/fbo_binding.h"

using IkMath::check_precondition;
using IkMath::Vec4i;

namespace Vantor::FBO {

namespace {

// Negative keys sort before every colour index in the map, so loops that want colours only skip
// keys below 0.
constexpr int DEPTH_KEY = -1;
constexpr int DEPTH_STENCIL_KEY = -2;

// Renderbuffers with more samples than GL_MAX_SAMPLES cannot be made, which would leave the FBO
// incomplete and its picture black; the largest supported count is used instead.
int supported_samples(int requested) {
    GLint max_samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    // For example, asking for 16 where the driver reports 8 gives 8, while asking for 4 keeps 4.
    return requested > max_samples ? max_samples : requested;
}

}  // namespace

FBOBase::FBOBase(int width, int height, int samples)
    : dimensions(2), size(width, height, -1), samples(samples) {
    check_precondition(width >= 1 && height >= 1,
                       "Each framebuffer dimension must be greater than zero (got %dx%d).", width,
                       height);
    check_precondition(samples >= 1, "Samples must be at least 1 (got %d)!", samples);
    // The member first holds the request and is overwritten here with the clamped count, which
    // every attachment later uses for its storage.
    this->samples = supported_samples(samples);
    glGenFramebuffers(1, &framebuffer);
    // The resolve FBO is built with one sample, so it has no resolve FBO of its own and the chain
    // is only one level deep.
    if (this->samples >= 2) {
        resolve_fbo = std::make_unique<FBOBase>(width, height, 1);
    }
}

FBOBase::~FBOBase() {
    // The resolve FBO goes first, running this same destructor on its own attachments; then each
    // attachment is detached before its renderbuffer is deleted.
    resolve_fbo.reset();
    for (auto& [key, attachment] : attachments) {
        attachment->detach();
        attachment.reset();
    }
    attachments.clear();
    // The binding records drop every reference to this FBO before its name is deleted, so no saved
    // binding can later rebind a deleted framebuffer.
    forget_fbo(this);
    glDeleteFramebuffers(1, &framebuffer);
}

bool FBOBase::attach_color(int precision, int index) {
    check_precondition(index >= 0, "Color attachment target index must be nonnegative!");
    check_precondition(attachments.count(index) == 0,
                       "A color attachment has already been attached to index %d!", index);
    auto attachment = std::make_unique<AttachmentRenderbufferRGBA>(this, precision, index);
    attachment->attach();
    attachments[index] = std::move(attachment);
    // Mirroring the colour at the same index and precision keeps the resolve FBO a matching blit
    // destination for it.
    if (samples >= 2) {
        resolve_fbo->attach_color(precision, index);
    }
    return check_complete();
}

bool FBOBase::attach_depth(int precision) {
    check_precondition(attachments.count(DEPTH_KEY) == 0,
                       "A depth attachment has already been attached!");
    check_precondition(attachments.count(DEPTH_STENCIL_KEY) == 0,
                       "A depth-stencil attachment has already been attached!  FBOs cannot have "
                       "both a depth and a depth-stencil attachment!");
    auto attachment = std::make_unique<AttachmentRenderbufferDepth>(this, precision);
    attachment->attach();
    attachments[DEPTH_KEY] = std::move(attachment);
    if (samples >= 2) {
        resolve_fbo->attach_depth(precision);
    }
    return check_complete();
}

bool FBOBase::check_complete() {
    // The caller's draw binding is saved and restored around the check, because bind_draw_all
    // rebinds the draw framebuffer and replaces the recorded draw buffers.
    push_draw_binding();
    bind_draw_all();
    bool complete = false;
    if (dimensions == 2) {
        // The status of GL_FRAMEBUFFER is that of the draw framebuffer binding, which
        // bind_draw_all has just set to this FBO.
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    } else {
        // Only two-dimensional FBOs exist; any other count is reported as incomplete.
        check_precondition(dimensions != 3, "Implementation error: not implemented!");
        check_precondition(false, "Implementation error!");
    }
    pop_draw_binding();
    if (!complete) {
        return false;
    }
    if (samples < 2) {
        return true;
    }
    // A multisampled FBO counts as complete only when its resolve FBO is complete too.
    return resolve_fbo->check_complete();
}

AttachmentBase* FBOBase::color_attachment(int index) {
    check_precondition(index >= 0, "Color attachment target index must be nonnegative!");
    if (attachments.count(index) == 0) {
        return nullptr;
    }
    // Readers get the single-sample copy at the same index in the resolve FBO, which holds the
    // picture only after resolve or resolve_color.
    if (samples >= 2) {
        const auto found = resolve_fbo->attachments.find(index);
        return found == resolve_fbo->attachments.end() ? nullptr : found->second.get();
    }
    return attachments[index].get();
}

void FBOBase::bind_draw_all() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    std::vector<unsigned> buffers;
    // Map order is ascending, so with colours at 0 and 2 the list is GL_COLOR_ATTACHMENT0,
    // GL_COLOR_ATTACHMENT2; the depth keys are skipped.
    for (const auto& [key, attachment] : attachments) {
        if (key >= 0) {
            buffers.push_back(attachment->buffer);
        }
    }
    glDrawBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    // The recorded binding is what pop_draw_binding saves and restores and what forget_fbo clears.
    set_current_write_binding(FBOBinding{this, buffers});
}

void FBOBase::resolve(int index) {
    // A single-sample FBO has nothing to resolve into.
    if (resolve_fbo == nullptr) {
        return;
    }
    unsigned mask = 0;
    if (attachments.count(DEPTH_KEY) == 0) {
        mask = GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    } else if (attachments.count(DEPTH_STENCIL_KEY) == 0) {
        mask = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    } else {
        check_precondition(index >= 0, "Color attachment target index must be nonnegative!");
        check_precondition(attachments.count(index) != 0,
                           "There is no color attachment attached to index %d!", index);
        mask = GL_COLOR_BUFFER_BIT;
    }
    copy_to_resolve(index, mask);
}

void FBOBase::resolve_color(int index) {
    check_precondition(index >= 0, "Color attachment target index must be nonnegative!");
    check_precondition(attachments.count(index) != 0,
                       "There is no color attachment attached to index %d!", index);
    // Nothing to copy without a resolve FBO or without that colour (key -1 is the depth).
    if (resolve_fbo == nullptr || index < 0 || attachments.count(index) == 0) {
        return;
    }
    copy_to_resolve(index, GL_COLOR_BUFFER_BIT);
}

void FBOBase::copy_to_resolve(int index, unsigned mask) {
    // Index -1 reads with GL_NONE as the read buffer, so no colour is copied by the blit.
    if (index == -1) {
        bind_read(this);
    } else {
        bind_read(this, index);
    }
    // The destination has every colour attachment as a draw buffer, so the one colour that is read
    // is written to all of them.
    resolve_fbo->bind_draw_all();
    const Vec4i whole(0, 0, size(0), size(1));
    // Source and destination cover the whole FBO at the same size; nearest filtering is what
    // OpenGL accepts whenever depth or stencil bits are in the mask.
    blit(whole, whole, mask, FILTER_NEAREST);
    // Both reads and draws are left on the window's framebuffer afterwards, not on whatever the
    // caller had bound before.
    bind_draw(nullptr);
    bind_read(nullptr);
}

// FBO2D adds nothing of its own; FBOBase already sets dimensions to 2 and the depth of size to -1.
FBO2D::FBO2D(int width, int height, int samples) : FBOBase(width, height, samples) {}

}  // namespace Vantor::FBO
