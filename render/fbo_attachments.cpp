/*
 * Creates and attaches the renderbuffers behind FBO attachments. The precision functions pick an
 * internal format, and each renderbuffer's storage is allocated at construction from the owning
 * FBO's size and sample count, so that FBO must already hold its clamped samples. Attach and
 * detach then put the renderbuffer, or 0, at the attachment point.
 */
#include "render/fbo_attachments.h"

#include "render/gl_api.h"

#include "math/precondition.h"
#include "render/fbo.h"

using IkMath::check_precondition;

namespace Vantor::FBO {

// Precision 8 gives a normalized fixed-point format; 16 and 32 give half and full floating-point
// formats.
int color_internal_format(int precision) {
    switch (precision) {
        case 8:
            return GL_RGBA8;
        case 16:
            return GL_RGBA16F;
        case 32:
            return GL_RGBA32F;
        default:
            check_precondition(false, "Unrecognized color precision %d requested!", precision);
            return -1;
    }
}

int depth_internal_format(int precision) {
    switch (precision) {
        case 16:
            return GL_DEPTH_COMPONENT16;
        case 24:
            return GL_DEPTH_COMPONENT24;
        case 32:
#ifdef __EMSCRIPTEN__
            // OpenGL ES has 32-bit depth only as floating point.
            return GL_DEPTH_COMPONENT32F;
#else
            // Desktop OpenGL's 32-bit depth here is the fixed-point format, unlike the
            // floating-point one of the web build.
            return GL_DEPTH_COMPONENT32;
#endif
        default:
            check_precondition(false, "Unrecognized depth precision %d requested!", precision);
            return -1;
    }
}

AttachmentBase::AttachmentBase(FBOBase* fbo, int kind, unsigned attachment_point, unsigned buffer)
    : fbo(fbo), kind(kind), attachment_point(attachment_point), buffer(buffer) {}

AttachmentRenderbufferBase::AttachmentRenderbufferBase(FBOBase* fbo, unsigned attachment_point,
                                                       unsigned buffer, int internal_format)
    : AttachmentBase(fbo, 1, attachment_point, buffer) {
    // The renderbuffer is bound only while its storage is given, and unbound at the end so later
    // renderbuffer calls do not touch it.
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    const GLenum format = static_cast<GLenum>(internal_format);
    const int width = fbo->size(0);
    const int height = fbo->size(1);
    // One sample takes the plain storage call; any other count, already clamped by FBOBase, takes
    // the multisample call with that count.
    if (fbo->samples == 1) {
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    } else {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, fbo->samples, format, width, height);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

AttachmentRenderbufferBase::~AttachmentRenderbufferBase() {
    // FBOBase's destructor detaches the attachment before this runs, so only the name is left to
    // delete.
    glDeleteRenderbuffers(1, &renderbuffer);
}

void AttachmentRenderbufferBase::attach() {
    attach_renderbuffer(renderbuffer);
}

void AttachmentRenderbufferBase::detach() {
    // Attaching name 0 removes the renderbuffer from the attachment point without deleting it.
    attach_renderbuffer(0);
}

void AttachmentRenderbufferBase::attach_renderbuffer(unsigned name) {
    // GL_FRAMEBUFFER binds both the read and the draw target, so both end at 0 after the
    // attachment changes.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo->framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment_point, GL_RENDERBUFFER, name);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

AttachmentRenderbufferRGBA::AttachmentRenderbufferRGBA(FBOBase* fbo, int precision, int index)
    : AttachmentRenderbufferBase(fbo, GL_COLOR_ATTACHMENT0 + index, GL_COLOR_ATTACHMENT0 + index,
                                 color_internal_format(precision)),
      precision(precision),
      index(index) {}

AttachmentRenderbufferDepth::AttachmentRenderbufferDepth(FBOBase* fbo, int precision)
    : AttachmentRenderbufferBase(fbo, GL_DEPTH_ATTACHMENT, GL_NONE,
                                 depth_internal_format(precision)),
      precision(precision) {}

}  // namespace Vantor::FBO
